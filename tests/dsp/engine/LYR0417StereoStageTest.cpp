/*
 * Checks trims, polarity, width and channel exchange by feeding constant input, so that an output
 * sample shows the gains directly. The rigs use the balancer law, which keeps the level pan from
 * adding a gain of its own. Settings made before the first run are in force at once, which the
 * steady tests depend on. The glide tests therefore run one steady stretch first, change a
 * parameter, and then read the output at indices counted from the engine's latency.
 */
#include "EngineRig.h"

#include <gtest/gtest.h>

namespace P = LYR0417Param;

namespace
{
constexpr double fs = 48000.0;
// 0.150 * 48000; it has to change along with fs.
constexpr unsigned int glide150ms = 7200; // samples at 48 kHz

/** A rig on the balancer law, so that the level pan leaves the signal exactly
    as it is at the centre. */
EngineRig balancedRig (int blockSize = 256)
{
    EngineRig rig (fs, blockSize);
    rig.set (P::LevelPanLaw, 0.0f);
    return rig;
}

/** The last output sample for constant input. */
std::pair<float, float> steadyOutput (EngineRig& rig, float left, float right, std::size_t n = 512)
{
    // n must exceed the latency, or the last sample would not yet show the input. The glide tests
    // call this only to get the rig past its first block.
    const auto out = rig.runConstant (left, right, n);
    return { out.left.back(), out.right.back() };
}
}

TEST (StereoStage, TrimsAndPolarity)
{
    // The gains are 10^(dB / 20), negated when the polarity is inverted: 12 dB inverted gives
    // -3.9810717.
    struct Case
    {
        float leftDb, rightDb;
        bool invertLeft, invertRight;
        float leftGain, rightGain;
    };
    // clang-format off
    const Case cases[] = {
        { 0.0f, 0.0f, false, false, 1.0f, 1.0f },
        { 0.0f, 0.0f, true, false, -1.0f, 1.0f },   // exactly -1
        { -24.0f, 0.0f, false, true, 0.0630957f, -1.0f },
        { 12.0f, -6.0f, true, false, -3.9810717f, 0.5011872f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.leftDb << " dB / " << c.rightDb << " dB");
        auto rig = balancedRig();
        rig.set (P::LeftTrim, c.leftDb);
        rig.set (P::RightTrim, c.rightDb);
        rig.set (P::LeftPolarity, c.invertLeft ? 1.0f : 0.0f);
        rig.set (P::RightPolarity, c.invertRight ? 1.0f : 0.0f);
        // The default 512 samples are far shorter than a 7200-sample glide, so the expected values
        // hold only because the settings precede the first block. Unequal inputs make an exchange
        // of channels visible.
        const auto [left, right] = steadyOutput (rig, 0.5f, 0.25f);
        EXPECT_NEAR (left, 0.5f * c.leftGain, 1e-6f);
        EXPECT_NEAR (right, 0.25f * c.rightGain, 1e-6f);
    }
}

TEST (StereoStage, PolarityInversionGlidesThroughZero)
{
    auto rig = balancedRig();
    steadyOutput (rig, 1.0f, 1.0f);
    rig.set (P::LeftPolarity, 1.0f);
    // from +1 to -1: a range of 2 at 150 ms per unit
    const auto out = rig.runConstant (1.0f, 1.0f, 2 * glide150ms + 256);
    // The first output sample that the change reaches. Sample start + k has gain 1 - (k + 1) /
    // 7200, so zero falls at k = 7199 and -1 at k = 14399. At k = 14300 the gain is still about
    // -0.986.
    const std::size_t start = (std::size_t) rig.latency();
    EXPECT_GT (out.left[start], 0.99f);
    EXPECT_NEAR (out.left[start + glide150ms - 1], 0.0f, 1e-6f);
    EXPECT_GT (out.left[start + 2 * glide150ms - 100], -1.0f);
    // Compared exactly: the glide must land on its target, not just near it.
    EXPECT_EQ (out.left[start + 2 * glide150ms - 1], -1.0f);
}

TEST (StereoStage, WidthScalesTheSideSignal)
{
    struct Case
    {
        float percent;
        double sideGain;
    };
    // clang-format off
    const Case cases[] = {
        { 0.0f, 0.0 },          // mono: both channels carry (L + R) / 2
        { 50.0f, 0.70710677 },
        { 100.0f, 1.0 },        // unchanged
        { 150.0f, 1.4125375 },  // +3 dB
        { 200.0f, 1.9952623 },  // +6 dB
    };
    // clang-format on
    constexpr float left = 0.8f, right = -0.2f;
    // Here mid is 0.3 and side is 0.5, so 0 % gives 0.3 on both channels, and 200 % gives about
    // 1.2976 and -0.6976.
    const double mid = (left + right) / 2.0, side = (left - right) / 2.0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.percent);
        auto rig = balancedRig();
        rig.set (P::StereoWidth, c.percent);
        const auto [outLeft, outRight] = steadyOutput (rig, left, right);
        EXPECT_NEAR (outLeft, mid + c.sideGain * side, 1e-6);
        EXPECT_NEAR (outRight, mid - c.sideGain * side, 1e-6);
    }
}

TEST (StereoStage, WidthIsLeftAloneWithOneOutputChannel)
{
    EngineRig rig (fs, 256, 2, 1);
    rig.set (P::LevelPanLaw, 0.0f);
    rig.set (P::StereoWidth, 0.0f);
    const auto out = rig.runConstant (0.8f, -0.2f, 256);
    // Were the width applied, 0 % would turn the output into the mid, 0.3.
    EXPECT_FLOAT_EQ (out.left.back(), 0.8f) << "the output is the left channel, not the mid";
}

TEST (StereoStage, FlipExchangesTheChannelsThroughA150msCrossfade)
{
    auto rig = balancedRig();
    steadyOutput (rig, 1.0f, 0.0f);
    rig.set (P::FlipLR, 1.0f);
    const auto out = rig.runConstant (1.0f, 0.0f, glide150ms + 256);
    // Sample start + k carries 1 - (k + 1) / 7200 of the left input: 0.5 at k = 3599, 1/7200 at k
    // = 7198 and exactly 0 at k = 7199.
    const std::size_t start = (std::size_t) rig.latency();

    EXPECT_GT (out.left[start], 0.999f);
    EXPECT_NEAR (out.left[start + glide150ms / 2 - 1], 0.5f, 1e-6f) << "half way: both carry (L + R) / 2";
    EXPECT_NEAR (out.right[start + glide150ms / 2 - 1], 0.5f, 1e-6f);
    EXPECT_GT (out.left[start + glide150ms - 2], 0.0f);
    EXPECT_EQ (out.left[start + glide150ms - 1], 0.0f) << "exchanged at the end";
    EXPECT_EQ (out.right[start + glide150ms - 1], 1.0f);
    for (std::size_t k = start + 1; k < start + glide150ms; ++k)
        ASSERT_NEAR (out.left[k] + out.right[k], 1.0f, 1e-6f) << "a linear crossfade keeps the sum, sample " << k;
}

TEST (StereoStage, FlipSetBeforeTheFirstBlockIsInForceAtOnce)
{
    auto rig = balancedRig();
    rig.set (P::FlipLR, 1.0f);
    const auto out = rig.runConstant (1.0f, 0.25f, 64);
    // Checks the very first sample that carries input, so even a short glide would fail. The 64
    // samples of the run must exceed the latency.
    const auto start = (std::size_t) rig.latency();
    EXPECT_EQ (out.left[start], 0.25f);
    EXPECT_EQ (out.right[start], 1.0f);
}
