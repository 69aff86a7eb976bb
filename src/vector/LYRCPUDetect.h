#pragma once

#include <cstdint>

/** Processor detection for the choice of the kernel tier.

    The instruction-set level is an int from 0 to 9:
    0 none, 1 SSE, 2 SSE2, 3 SSE3, 4 SSSE3, 5 SSE4.1, 6 SSE4.2 + POPCNT,
    7 AVX enabled by the operating system, 8 AVX2, 9 AVX-512F with its register
    state enabled by the operating system.

    The detection reads the processor through a CPUFeatureReader so that the
    rules can be exercised for any processor; the process-wide functions below
    use the real CPUID and XGETBV instructions.
*/
namespace LYRCPUDetect
{
struct CPUIDRegisters
{
    uint32_t eax = 0, ebx = 0, ecx = 0, edx = 0;
};

/** Source of CPUID leaves and of the XCR0 register. */
class CPUFeatureReader
{
public:
    virtual ~CPUFeatureReader() = default;
    virtual CPUIDRegisters cpuid (uint32_t leaf, uint32_t subleaf) const = 0;
    /** XCR0; only asked when CPUID reports OSXSAVE. */
    virtual uint64_t xgetbv0() const = 0;
};

/** The processor this code runs on. */
class HardwareFeatureReader final : public CPUFeatureReader
{
public:
    CPUIDRegisters cpuid (uint32_t leaf, uint32_t subleaf) const override;
    uint64_t xgetbv0() const override;
};

/** The level of the processor that reader describes (no caching). */
int instructionSetLevel (const CPUFeatureReader& reader);

/** FMA3 (leaf 1 ECX bit 12), asked only at level 7 or more; else false. */
bool hasFMA3Feature (const CPUFeatureReader& reader, int level);

/** A level computed once and then remembered. */
class LevelCache
{
public:
    int get (const CPUFeatureReader& reader);

private:
    int cachedLevel = -1;
};

//==============================================================================
// Process-wide queries of the processor this code runs on.

/** The instruction-set level, computed on the first call and cached. */
int instrset_detect();
/** 1 when the level is 7 or more and the processor has FMA3, else 0. */
int hasFMA3();
/** 1 when the level is 7 or more and the processor has FMA4, else 0. */
int hasFMA4();
/** 1 when the level is 7 or more and the processor has XOP, else 0. */
int hasXOP();
}
