/*
 * Checks how an instruction-set level from 0 to 9 is derived from CPUID leaves and the XCR0
 * register. Most tests take a fake processor of a given level, spoil one fact about it and look at
 * the level that remains. The last test compares the real processor's level with a direct reading
 * of its features.
 */
#include "support/FakeProcessor.h"
#include "vector/LYRCPUDetect.h"

#include <gtest/gtest.h>

using namespace LYRCPUDetect;

namespace
{
using swivel_test::FakeProcessor;
using swivel_test::processorAtLevel;

constexpr uint32_t bit (int n) { return uint32_t (1) << n; }
}

TEST (CPUDetect, LevelFollowsTheFeatureLadder)
{
    for (int level = 0; level <= 9; ++level)
        EXPECT_EQ (instructionSetLevel (processorAtLevel (level)), level) << "level " << level;
}

TEST (CPUDetect, NoBasicLeafMeansLevelZero)
{
    FakeProcessor p = processorAtLevel (9);
    // Leaf 0 reports the highest basic leaf in eax. With 0 there, the feature leaves count for
    // nothing, although they still describe a level 9 processor.
    p.leaves[0].eax = 0;
    EXPECT_EQ (instructionSetLevel (p), 0);
}

TEST (CPUDetect, AvxNeedsTheOperatingSystemToSaveItsState)
{
    FakeProcessor p = processorAtLevel (8);
    // 0x3 sets the x87 and SSE bits but not bit 2, the AVX one, so a level 8 processor drops to 6,
    // below both AVX levels.
    p.xcr0 = 0x3; // AVX state not enabled
    EXPECT_EQ (instructionSetLevel (p), 6);

    p = processorAtLevel (8);
    p.leaves[1].ecx &= ~bit (27); // no OSXSAVE
    EXPECT_EQ (instructionSetLevel (p), 6);
}

TEST (CPUDetect, Avx512NeedsFeatureProcessorStateAndOperatingSystemState)
{
    struct Case
    {
        const char* what;
        void (*change) (FakeProcessor&);
    };
    // Each change breaks one condition of level 9 and leaves AVX2 intact, so the result is 8 and
    // not lower. 0x7 lacks bits 5 to 7; 0xC7 has 6 and 7 but lacks bit 5, the opmask state. A
    // highest leaf of 7 puts leaf 0Dh out of reach.
    const Case cases[] = {
        { "XCR0 without ZMM state (hypervisor hides it)", [] (FakeProcessor& p) { p.xcr0 = 0x7; } },
        { "XCR0 without opmask state", [] (FakeProcessor& p) { p.xcr0 = 0xC7; } },
        { "no AVX512F feature bit", [] (FakeProcessor& p) { p.leaves[7].ebx &= ~bit (16); } },
        { "processor reports no ZMM state", [] (FakeProcessor& p) { p.leaves[0x0D].eax = 0; } },
        { "leaf 0Dh not available", [] (FakeProcessor& p) { p.leaves[0].eax = 7; } },
    };

    for (const auto& c : cases)
    {
        FakeProcessor p = processorAtLevel (9, true);
        c.change (p);
        EXPECT_EQ (instructionSetLevel (p), 8) << c.what;
    }
}

TEST (CPUDetect, Fma3IsAskedOnlyFromLevelSeven)
{
    EXPECT_TRUE (hasFMA3Feature (processorAtLevel (7, true), 7));
    EXPECT_FALSE (hasFMA3Feature (processorAtLevel (7, false), 7));
    // The feature flag is set here, yet level 6 alone makes the answer false.
    EXPECT_FALSE (hasFMA3Feature (processorAtLevel (6, true), 6));
}

TEST (CPUDetect, CacheAsksTheProcessorOnce)
{
    FakeProcessor p = processorAtLevel (8);
    LevelCache cache;
    EXPECT_EQ (cache.get (p), 8);
    const int callsAfterFirst = p.cpuidCalls;
    p.leaves[7].ebx = 0; // a later change is not seen
    EXPECT_EQ (cache.get (p), 8);
    // The unchanged call count shows that the second get() executed no CPUID query, beyond
    // returning the old level.
    EXPECT_EQ (p.cpuidCalls, callsAfterFirst);
}

TEST (CPUDetect, ThisMachineIsAtLeastSse41AndStable)
{
    const int level = instrset_detect();
    EXPECT_GE (level, 5);
    EXPECT_LE (level, 9);
    EXPECT_EQ (instrset_detect(), level);
    EXPECT_EQ (instructionSetLevel (HardwareFeatureReader {}), level);
    EXPECT_EQ (hasFMA3(), hasFMA3Feature (HardwareFeatureReader {}, level) ? 1 : 0);
    if (level < 7)
    {
        EXPECT_EQ (hasFMA4(), 0);
        EXPECT_EQ (hasXOP(), 0);
    }
}
