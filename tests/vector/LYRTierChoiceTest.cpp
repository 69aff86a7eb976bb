/*
 * Checks which kernel tier is chosen for an instruction-set level and FMA3 flag, and how that tier
 * becomes the active one. A fixed table pins the chooser; further tests build tier objects, then
 * compare the load-time choice with the chooser on fake processors and on this one. The active
 * tier, vLYR_simd, is shared by the whole process. Tests that replace it must restore it, since
 * others expect to find the load-time tier there.
 */
#include "support/FakeProcessor.h"
#include "vector/LYRCPUDetect.h"
#include "vector/LYRTierChoice.h"
#include "vector/LYRTiers.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

namespace
{
// One row of the choice table. Without FMA, levels 7, 8 and 9 all give the plain avx tier; with
// it, they give avxFma, avx2Fma and avx512f. Levels 5 and 6 give sse41 whatever the flag, and the
// lower levels listed give none.
struct ChoiceCase
{
    int level;
    bool fma;
    LYRTierKind expected;
};

// clang-format off
const ChoiceCase choiceTable[] = {
    { 10, true, LYRTierKind::avx512f }, { 9, true, LYRTierKind::avx512f }, { 9, false, LYRTierKind::avx },
    { 8, true, LYRTierKind::avx2Fma },  { 8, false, LYRTierKind::avx },    { 7, true, LYRTierKind::avxFma },
    { 7, false, LYRTierKind::avx },     { 6, true, LYRTierKind::sse41 },   { 6, false, LYRTierKind::sse41 },
    { 5, true, LYRTierKind::sse41 },    { 5, false, LYRTierKind::sse41 },  { 4, true, LYRTierKind::none },
    { 3, false, LYRTierKind::none },    { 0, false, LYRTierKind::none },
};
// clang-format on

struct TierFacts
{
    // Alignment is in bytes and equals the vector width, so the lanes follow from it: 64 bytes
    // hold 16 floats or 8 doubles.
    unsigned alignment, floatLanes, doubleLanes;
};

// The default branch serves the three 32-byte tiers, but would also answer for none. Callers must
// deal with none first.
TierFacts factsOf (LYRTierKind kind)
{
    switch (kind)
    {
        case LYRTierKind::sse41: return { 16, 4, 2 };
        case LYRTierKind::avx512f: return { 64, 16, 8 };
        default: return { 32, 8, 4 };
    }
}

// What the library installs at load time, by level and FMA3 flag: the
// choice table's tier.
LYRTierKind loadTimeKind (int level, bool fma)
{
    // The expected value comes from the chooser itself, so tests using it show only that the
    // load-time path agrees with the chooser. Whether the chooser is right rests on choiceTable.
    return LYRChooseTier (level, fma);
}

// Tells whether a tier may be installed on this processor. It goes by the tier, not the level
// asked for: level 9 without FMA means avx, which needs only level 7.
bool canRunHere (LYRTierKind kind)
{
    const int level = LYRCPUDetect::instrset_detect();
    const bool fma = LYRCPUDetect::hasFMA3() != 0;
    switch (kind)
    {
        case LYRTierKind::sse41: return level >= 5;
        case LYRTierKind::avx: return level >= 7;
        case LYRTierKind::avxFma: return level >= 7 && fma;
        case LYRTierKind::avx2Fma: return level >= 8 && fma;
        case LYRTierKind::avx512f: return level >= 9 && fma;
        case LYRTierKind::none: break;
    }
    return false;
}

// Restores the tier the processor merits after a test replaced it.
struct RestoreActiveTier
{
    ~RestoreActiveTier() { vLYR_wrapperReset(); }
};
}

TEST (TierChoice, TableForEveryLevelAndFmaFlag)
{
    for (const auto& c : choiceTable)
        EXPECT_EQ (LYRChooseTier (c.level, c.fma), c.expected) << "level " << c.level << " fma " << c.fma;
}

TEST (TierChoice, GetSIMDForBuildsTheTableTierWithItsQueries)
{
    for (const auto& c : choiceTable)
    {
        // The unique_ptr takes ownership of the new object. Only queries are called on it, no
        // kernels, because the table also builds tiers this processor may lack.
        std::unique_ptr<LYRSIMD> tier (GetSIMDFor (c.level, c.fma));
        if (c.expected == LYRTierKind::none)
        {
            EXPECT_EQ (tier, nullptr);
            continue;
        }
        ASSERT_NE (tier, nullptr);
        const auto expectedType = LYRMakeTier (c.expected);
        // typeid of the dereferenced pointers compares the dynamic types, so two separate objects
        // of the same tier class match.
        EXPECT_EQ (typeid (*tier), typeid (*expectedType));

        const TierFacts facts = factsOf (c.expected);
        EXPECT_EQ (tier->getAlignment(), facts.alignment);
        // The null pointer is there for its type, which picks the float or the double overload.
        EXPECT_EQ (tier->getNumParallel (static_cast<const float*> (nullptr)), facts.floatLanes);
        EXPECT_EQ (tier->getNumParallel (static_cast<const double*> (nullptr)), facts.doubleLanes);
        EXPECT_TRUE (tier->getIsAligned (static_cast<const float*> (nullptr))) << "a null pointer is aligned";
        EXPECT_TRUE (tier->getIsAligned (static_cast<const double*> (nullptr)));
    }
}

TEST (TierChoice, AlignmentTestUsesTheTiersOwnWidth)
{
    alignas (64) static float buffer[64];
    const float* at32Not64 = buffer + 8; // 32 bytes past a 64-byte boundary
    std::unique_ptr<LYRSIMD> avx (GetSIMDFor (7, false));
    std::unique_ptr<LYRSIMD> wide (GetSIMDFor (9, true));
    std::unique_ptr<LYRSIMD> sse (GetSIMDFor (5, false));
    EXPECT_TRUE (avx->getIsAligned (at32Not64));
    EXPECT_FALSE (wide->getIsAligned (at32Not64));
    // buffer + 4 is 16 bytes past the boundary, enough for SSE and not for AVX; buffer + 1 is 4
    // bytes past it and fails even the 16-byte test.
    EXPECT_TRUE (sse->getIsAligned (buffer + 4));
    EXPECT_FALSE (avx->getIsAligned (buffer + 4));
    EXPECT_FALSE (sse->getIsAligned (buffer + 1));
}

TEST (TierChoice, LibraryLoadedWithATier)
{
    EXPECT_EQ (vLYR_loadFailure(), nullptr);
    ASSERT_NE (vLYR_simd, nullptr);
    EXPECT_EQ (vLYR_alignment(), vLYR_simd->getAlignment());
    vLYR_vInit(); // does nothing
    EXPECT_NE (vLYR_simd, nullptr);
}

TEST (TierChoice, LoadTimeChoiceOnInjectedProcessors)
{
    // LYRLoadTimeTier only names a tier and installs nothing, so levels above this processor's can
    // be tried as well.
    for (int level = 0; level <= 9; ++level)
        for (bool fma : { false, true })
        {
            const auto processor = swivel_test::processorAtLevel (level, fma);
            EXPECT_EQ (LYRLoadTimeTier (processor), loadTimeKind (level, fma)) << "level " << level << " fma " << fma;
        }

    auto hiddenZmmState = swivel_test::processorAtLevel (9, true);
    hiddenZmmState.xcr0 = 0x7; // the operating system saves no AVX-512 state
    // The level falls from 9 to 8 while FMA remains, so the choice becomes avx2Fma.
    EXPECT_EQ (LYRLoadTimeTier (hiddenZmmState), loadTimeKind (8, true));
}

TEST (TierChoice, WrapperResetInstallsTheLoadTimeTierOfAnInjectedProcessor)
{
    RestoreActiveTier restore;
    // The reset refuses a processor above this one's level, whichever tier
    // that processor would get.
    const int levelHere = LYRCPUDetect::instrset_detect();
    // Starts at 5 because lower levels choose no tier at all.
    for (int level = 5; level <= levelHere && level <= 9; ++level)
        for (bool fma : { false, true })
        {
            const auto expected = loadTimeKind (level, fma);
            // The level limit is not enough: a processor of level 7 or more without FMA3 must
            // still skip the fused tiers.
            if (! canRunHere (expected))
                continue;
            ASSERT_TRUE (vLYR_wrapperResetFor (swivel_test::processorAtLevel (level, fma))) << "level " << level << " fma " << fma;
            EXPECT_EQ (typeid (*vLYR_simd), typeid (*LYRMakeTier (expected))) << "level " << level << " fma " << fma;
        }
}

TEST (TierChoice, LoadTimeTierSuitsThisProcessor)
{
    const int level = LYRCPUDetect::instrset_detect();
    const auto expected = LYRMakeTier (loadTimeKind (level, LYRCPUDetect::hasFMA3() != 0));
    // Relies on the active tier being the one installed at load time, or an equal one put back by
    // RestoreActiveTier in the tests that ran before.
    EXPECT_EQ (typeid (*vLYR_simd), typeid (*expected));
    EXPECT_EQ (LYRLoadTimeTier (LYRCPUDetect::HardwareFeatureReader {}), loadTimeKind (level, LYRCPUDetect::hasFMA3() != 0));
}

TEST (TierChoice, TestInitReplacesOnlyWhatTheProcessorCanRun)
{
    RestoreActiveTier restore;
    const int level = LYRCPUDetect::instrset_detect();

    ASSERT_TRUE (vLYR_vSSETestInit (5, false));
    EXPECT_EQ (typeid (*vLYR_simd), typeid (LYRSSE41));

    // Asking for more than the processor has changes nothing.
    const LYRSIMD* before = vLYR_simd.get();
    // The refusal goes by the level, not by the tier that would result. On a level 8 processor
    // this asks for level 9 without FMA, which means avx, a tier it could run, and is still
    // refused.
    EXPECT_FALSE (vLYR_vSSETestInit (level + 1, false));
    EXPECT_EQ (vLYR_simd.get(), before);
    if (LYRCPUDetect::hasFMA3() == 0)
    {
        EXPECT_FALSE (vLYR_vSSETestInit (level, true));
    }

    // A level below 5 would leave no tier: refused, the tier stays.
    EXPECT_FALSE (vLYR_vSSETestInit (3, false));
    // The same pointer shows that the refused calls did not even rebuild the active object.
    EXPECT_EQ (vLYR_simd.get(), before);

    // The reset may replace the active object, so the pointer in before must not be used from here
    // on.
    EXPECT_TRUE (vLYR_wrapperReset());
    EXPECT_EQ (vLYR_loadFailure(), nullptr);
}
