#include "dsp/blocks/LYRBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double fs = 48000.0;
constexpr unsigned crossfadeSamples = 7200; // ceil(0.15 * 48000)

LYRAudioBase::Config config (int blockSize)
{
    return { blockSize, fs, nullptr, 1 };
}

// A filter that is a plain gain, so the crossfade is visible on a constant.
void setGain (LYRBiquad<double>& b, double g)
{
    b.sections[0] = { g, 0, 0, 1, 0, 0 };
    b.loadSections (1);
}

std::vector<double> runOnes (LYRBiquad<double>& b, unsigned total, unsigned block)
{
    std::vector<double> out;
    std::vector<double> x (block);
    for (unsigned done = 0; done < total; done += block)
    {
        std::fill (x.begin(), x.end(), 1.0);
        b.process (x.data(), block);
        out.insert (out.end(), x.begin(), x.end());
    }
    return out;
}
}

TEST (BiquadBlock, FirstChangeAfterResetIsTakenAtOnce)
{
    LYRBiquad<double> b (config (256), 2, true);
    setGain (b, 0.5);
    const auto out = runOnes (b, 256, 256);
    EXPECT_EQ (out.front(), 0.5);
    EXPECT_FALSE (b.isCrossfading());
}

TEST (BiquadBlock, ChangeCrossfadesOver150Milliseconds)
{
    LYRBiquad<double> b (config (480), 2, true);
    setGain (b, 0.0);
    runOnes (b, 480, 480);

    setGain (b, 1.0);
    const auto out = runOnes (b, 480 * 17, 480);
    // weight follows the easing's smoothstep from 0 (old) to 1 (new)
    EXPECT_NEAR (out[0], 0.0, 1e-6) << "first sample";
    EXPECT_NEAR (out[crossfadeSamples / 2 - 1], 0.5, 1e-3) << "middle";
    EXPECT_EQ (out[crossfadeSamples - 1], 1.0) << "last sample of the fade";
    EXPECT_EQ (out[crossfadeSamples - 2] < 1.0, true);
    EXPECT_FALSE (b.isCrossfading());
}

TEST (BiquadBlock, ChangeDuringACrossfadeWaitsForItsEnd)
{
    LYRBiquad<double> b (config (480), 2, true);
    setGain (b, 0.0);
    runOnes (b, 480, 480);
    setGain (b, 1.0);
    runOnes (b, 960, 480);
    setGain (b, 3.0); // arrives mid-fade
    const auto out = runOnes (b, 480 * 30, 480);
    const unsigned firstFadeEnds = crossfadeSamples - 960;
    EXPECT_EQ (out[firstFadeEnds - 1], 1.0) << "the first fade completes towards 1";
    EXPECT_GT (out.back(), 2.999);
    EXPECT_EQ (out.back(), 3.0);
}

TEST (BiquadBlock, ResetZeroesStateAndSurvivesPendingChange)
{
    LYRBiquad<double> b (config (64), 2, true);
    b.sections[0] = { 0.1, 0, 0, 1, -0.9, 0 }; // a leaky integrator with state
    b.loadSections (1);
    runOnes (b, 640, 64);
    EXPECT_NE (b.activeFilter.mDelays[0], 0.0);

    setGain (b, 2.0); // pending
    b.reset();
    EXPECT_EQ (b.activeFilter.mDelays[0], 0.0);
    EXPECT_TRUE (b.coefficientsChanged);
    const auto out = runOnes (b, 64, 64);
    EXPECT_EQ (out.front(), 2.0) << "taken over within the next block, no fade";
}
