#include "vector/LYRCPUDetect.h"

#include <cpuid.h>

namespace LYRCPUDetect
{
namespace
{
constexpr uint32_t bit (int n) { return uint32_t (1) << n; }

// Leaf 1 EDX: x87 FPU, CMOV, MMX, FXSAVE and SSE, all needed for level 1.
constexpr uint32_t baseFeatureMask = 0x03808001u;

// XCR0 components that must be enabled before AVX-512 code may run:
// SSE (1), AVX (2), opmask (5), ZMM_Hi256 (6), Hi16_ZMM (7).
constexpr uint64_t avx512StateMask = 0xE6u;

bool hasLeaf (const CPUFeatureReader& reader, uint32_t leaf)
{
    return reader.cpuid (leaf & 0x80000000u, 0).eax >= leaf;
}

// Level 9 needs the AVX512F feature, the processor's support of the opmask
// and upper ZMM state, and the operating system having enabled that state:
// a hypervisor may hide the state while the feature bits remain.
bool supportsAVX512 (const CPUFeatureReader& reader, const CPUIDRegisters& leaf7, uint64_t xcr0)
{
    const bool hasFeature = (leaf7.ebx & bit (16)) != 0;
    const bool processorState = hasLeaf (reader, 0x0D)
                                && (reader.cpuid (0x0D, 0).eax & (bit (5) | bit (6))) == (bit (5) | bit (6));
    const bool osState = (xcr0 & avx512StateMask) == avx512StateMask;
    return hasFeature && processorState && osState;
}

HardwareFeatureReader hardware;
LevelCache processLevel;

int leaf80000001Bit (int ecxBit)
{
    if (instrset_detect() < 7 || ! hasLeaf (hardware, 0x80000001u))
        return 0;
    return (hardware.cpuid (0x80000001u, 0).ecx & bit (ecxBit)) != 0 ? 1 : 0;
}
}

CPUIDRegisters HardwareFeatureReader::cpuid (uint32_t leaf, uint32_t subleaf) const
{
    CPUIDRegisters r;
    __cpuid_count (leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
    return r;
}

uint64_t HardwareFeatureReader::xgetbv0() const
{
    uint32_t lo = 0, hi = 0;
    __asm__ volatile("xgetbv"
                     : "=a"(lo), "=d"(hi)
                     : "c"(0));
    return (uint64_t (hi) << 32) | lo;
}

int instructionSetLevel (const CPUFeatureReader& reader)
{
    if (reader.cpuid (0, 0).eax == 0)
        return 0;

    const CPUIDRegisters leaf1 = reader.cpuid (1, 0);
    if ((leaf1.edx & baseFeatureMask) != baseFeatureMask) return 0;
    if ((leaf1.edx & bit (26)) == 0) return 1;
    if ((leaf1.ecx & bit (0)) == 0) return 2;
    if ((leaf1.ecx & bit (9)) == 0) return 3;
    if ((leaf1.ecx & bit (19)) == 0) return 4;
    if ((leaf1.ecx & bit (20)) == 0 || (leaf1.ecx & bit (23)) == 0) return 5;
    if ((leaf1.ecx & bit (27)) == 0) return 6;

    const uint64_t xcr0 = reader.xgetbv0();
    if ((xcr0 & 0x6) != 0x6) return 6;
    if ((leaf1.ecx & bit (28)) == 0) return 6;

    if (! hasLeaf (reader, 7))
        return 7;
    const CPUIDRegisters leaf7 = reader.cpuid (7, 0);
    if ((leaf7.ebx & bit (5)) == 0) return 7;

    return supportsAVX512 (reader, leaf7, xcr0) ? 9 : 8;
}

bool hasFMA3Feature (const CPUFeatureReader& reader, int level)
{
    return level >= 7 && (reader.cpuid (1, 0).ecx & bit (12)) != 0;
}

int LevelCache::get (const CPUFeatureReader& reader)
{
    if (cachedLevel < 0)
        cachedLevel = instructionSetLevel (reader);
    return cachedLevel;
}

int instrset_detect() { return processLevel.get (hardware); }
int hasFMA3() { return hasFMA3Feature (hardware, instrset_detect()) ? 1 : 0; }
int hasFMA4() { return leaf80000001Bit (16); }
int hasXOP() { return leaf80000001Bit (11); }
}
