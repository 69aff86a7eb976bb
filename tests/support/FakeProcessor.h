#pragma once

// A processor described by its CPUID leaves and XCR0, for the detection and
// the tier choice to be exercised for any processor.
//
//   auto p = swivel_test::processorAtLevel (7, true); // AVX with FMA3
//   p.xcr0 = 0x3;                                    // the system saves no AVX state

#include "vector/LYRCPUDetect.h"

#include <cstdint>
#include <map>

namespace swivel_test
{
class FakeProcessor final : public LYRCPUDetect::CPUFeatureReader
{
public:
    std::map<uint32_t, LYRCPUDetect::CPUIDRegisters> leaves;
    uint64_t xcr0 = 0;
    mutable int cpuidCalls = 0;

    LYRCPUDetect::CPUIDRegisters cpuid (uint32_t leaf, uint32_t) const override
    {
        ++cpuidCalls;
        auto it = leaves.find (leaf);
        return it != leaves.end() ? it->second : LYRCPUDetect::CPUIDRegisters {};
    }

    uint64_t xgetbv0() const override { return xcr0; }
};

/** A processor that has every feature up to `level` (0 to 9), FMA3 when asked. */
inline FakeProcessor processorAtLevel (int level, bool fma = false)
{
    auto bit = [] (int n) { return uint32_t (1) << n; };
    FakeProcessor p;
    p.leaves[0].eax = 0x0D;
    p.leaves[0x80000000u].eax = 0x80000001u;
    auto& leaf1 = p.leaves[1];
    if (level >= 1) leaf1.edx |= 0x03808001u;
    if (level >= 2) leaf1.edx |= bit (26);
    if (level >= 3) leaf1.ecx |= bit (0);
    if (level >= 4) leaf1.ecx |= bit (9);
    if (level >= 5) leaf1.ecx |= bit (19);
    if (level >= 6) leaf1.ecx |= bit (20) | bit (23);
    if (level >= 7)
    {
        leaf1.ecx |= bit (27) | bit (28);
        p.xcr0 = 0x7;
    }
    if (level >= 8) p.leaves[7].ebx |= bit (5);
    if (level >= 9)
    {
        p.leaves[7].ebx |= bit (16);
        p.leaves[0x0D].eax |= bit (5) | bit (6);
        p.xcr0 = 0xE7;
    }
    if (fma) leaf1.ecx |= bit (12);
    return p;
}
} // namespace swivel_test
