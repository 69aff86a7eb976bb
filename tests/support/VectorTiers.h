#pragma once

// The five kernel tiers as the vector suites know them, and a fixture that
// runs a test once per tier and skips, by name, the tiers this processor
// cannot run.
//
//   class MyKernels : public swivel_test::TierTest {};
//   TEST_P (MyKernels, Something) { kernels().vAdd (...); }
//   INSTANTIATE_TEST_SUITE_P (Tiers, MyKernels, ::testing::ValuesIn (swivel_test::vectorTiers),
//                             swivel_test::tierTestName);

#include "vector/LYRCPUDetect.h"
#include "vector/LYRTierChoice.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace swivel_test
{
/** One tier: the arguments that make it, and its widths. */
struct VectorTier
{
    const char* name;             // the tier's name in test names and messages
    int level;                    // instruction-set level it needs (GetSIMDFor's level)
    bool fused;                   // multiply-adds rounded once; also GetSIMDFor's FMA flag
    unsigned alignment;           // getAlignment()
    unsigned narrowBytes;         // vector bytes of the kernels that run at most 256 bits wide
    unsigned wideBytes;           // vector bytes of the tier's widest kernels
    LYRSIMD* (*make)() = nullptr; // a test-only tier object; null: GetSIMDFor (level, fused)

    template <typename T> unsigned narrowLanes() const { return narrowBytes / unsigned (sizeof (T)); }
    template <typename T> unsigned wideLanes() const { return wideBytes / unsigned (sizeof (T)); }
};

// clang-format off
inline constexpr VectorTier vectorTiers[] = {
    //  name        level  fused  alignment  narrow  wide
    { "SSE41",      5,     false, 16,        16,     16 },
    { "AVX",        7,     false, 32,        32,     32 },
    { "AVXFMA",     7,     true,  32,        32,     32 },
    { "AVX2FMA",    8,     true,  32,        32,     32 },
    { "AVX512F",    9,     true,  64,        32,     64 },
};
// clang-format on

/** Whether this processor has what the tier needs. */
inline bool processorRuns (const VectorTier& tier)
{
    return LYRCPUDetect::instrset_detect() >= tier.level && (! tier.fused || LYRCPUDetect::hasFMA3() == 1);
}

inline void PrintTo (const VectorTier& tier, std::ostream* os)
{
    *os << tier.name;
}

inline std::string tierTestName (const ::testing::TestParamInfo<VectorTier>& info)
{
    return info.param.name;
}

/** Fixture parameterised by tier: a fresh tier object per test, or a skip
    that names the tier when the processor lacks it. */
class TierTest : public ::testing::TestWithParam<VectorTier>
{
protected:
    void SetUp() override
    {
        if (! processorRuns (GetParam()))
            GTEST_SKIP() << GetParam().name << " is not supported by this processor";
        tierObject.reset (GetParam().make != nullptr ? GetParam().make() : GetSIMDFor (GetParam().level, GetParam().fused));
        ASSERT_NE (tierObject, nullptr);
    }

    const VectorTier& tier() const { return GetParam(); }
    const LYRSIMD& kernels() const { return *tierObject; }

private:
    std::unique_ptr<LYRSIMD> tierObject;
};
} // namespace swivel_test
