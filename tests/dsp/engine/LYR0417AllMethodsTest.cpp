#include "MethodTestSupport.h"

#include "vector/LYRDenormals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace MethodTest;

namespace
{
constexpr unsigned int preparedBlock = 512;

/** All four methods on at full amounts and large factors, then every 100 ms a
    new target for the master pan (which never comes to rest at the default
    250 ms glide) and, in turn, for the amounts, the factors, the flips, the
    trims and the width. */
void startAllMethods (EngineRig& rig)
{
    rig.set (P::LevelPanAmt, 100.0f);
    rig.set (P::DelayPanAmt, 100.0f);
    rig.set (P::DelayPanMult, 5.0f);
    rig.set (P::SpectralPanAmt, 100.0f);
    rig.set (P::PhasePanAmt, 100.0f);
    rig.set (P::PhasePanMult, 1.0f);
    rig.set (P::MasterPan, -100.0f);
}

void changeSomething (EngineRig& rig, unsigned int step)
{
    rig.set (P::MasterPan, step % 2 == 0 ? 100.0f : -100.0f);
    switch (step % 6)
    {
        case 0: rig.set (P::DelayPanAmt, step % 4 == 0 ? 30.0f : 100.0f); break;
        case 1: rig.set (P::DelayPanMult, step % 4 == 1 ? 2.0f : 5.0f); break;
        case 2: rig.set (P::SpectralPanAmt, step % 4 == 2 ? 20.0f : 100.0f); break;
        case 3: rig.set (P::PhasePanAmt, step % 4 == 3 ? 40.0f : 100.0f); break;
        case 4:
            rig.set (P::LevelPanAmt, step % 4 == 0 ? 50.0f : 100.0f);
            rig.set (P::StereoWidth, step % 4 == 0 ? 150.0f : 80.0f);
            break;
        default:
            rig.set (P::LeftTrim, step % 4 == 1 ? -6.0f : 3.0f);
            rig.set (P::PhasePanFlip, step % 4 == 1 ? 1.0f : 0.0f);
            break;
    }
}

struct Run
{
    std::vector<float> left, right;
};

/** seconds of a 100 Hz sine pair through the engine under changeSomething,
    in blocks of `block` samples (0: random lengths 1 .. the prepared size),
    with denormals flushed as the DSP host does. */
Run runGliding (EngineRig& rig, double fs, double seconds, unsigned int block)
{
    const vLYR_dazftzSentry flushDenormals;
    std::mt19937 generator (7);
    std::uniform_int_distribution<unsigned int> lengths (1, preparedBlock);

    const auto total = (std::size_t) (seconds * fs);
    const auto changeEvery = (std::size_t) (0.1 * fs);
    const double omega = 2.0 * pi * 100.0 / fs;
    Run result;
    startAllMethods (rig);

    std::size_t nextChange = changeEvery;
    unsigned int step = 0;
    for (std::size_t start = 0; start < total;)
    {
        const unsigned int n = (unsigned int) std::min<std::size_t> (block == 0 ? lengths (generator) : block, total - start);
        if (start >= nextChange)
        {
            changeSomething (rig, step++);
            nextChange += changeEvery;
        }
        EngineRig::Signal piece { std::vector<float> (n), std::vector<float> (n) };
        for (unsigned int k = 0; k < n; ++k)
        {
            piece.left[k] = (float) (0.2 * std::sin (omega * (double) (start + k)));
            piece.right[k] = (float) (0.2 * std::cos (omega * (double) (start + k)));
        }
        const auto out = rig.run (piece);
        result.left.insert (result.left.end(), out.left.begin(), out.left.end());
        result.right.insert (result.right.end(), out.right.begin(), out.right.end());
        start += n;
    }
    return result;
}

/** The largest |y[k+1] - 2 y[k] + y[k-1]| from sample `from` on: tiny for a
    smooth 100 Hz signal, about the size of any jump. */
double largestKink (const std::vector<float>& y, std::size_t from)
{
    double largest = 0.0;
    for (std::size_t k = std::max<std::size_t> (from, 1); k + 1 < y.size(); ++k)
        largest = std::max (largest, std::abs ((double) y[k + 1] - 2.0 * y[k] + y[k - 1]));
    return largest;
}

double peak (const std::vector<float>& y)
{
    double largest = 0.0;
    for (float v : y)
        largest = std::max (largest, (double) std::abs (v));
    return largest;
}

bool isNormalOrZero (double v)
{
    return v == 0.0 || std::fpclassify (v) == FP_NORMAL;
}
}

//==============================================================================
TEST (AllMethods, GlidingTogetherAtEveryRateAndBlockSizeStaysFiniteAndSmooth)
{
    struct Length
    {
        unsigned int block;
        double seconds;
    };
    const Length lengths[] = { { 1, 0.15 }, { 0, 0.8 }, { preparedBlock, 0.8 } };

    for (double fs : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const auto& length : lengths)
        {
            SCOPED_TRACE (testing::Message() << fs << " Hz, blocks of " << (length.block == 0 ? "random length" : std::to_string (length.block).c_str()));
            EngineRig rig (fs, (int) preparedBlock);
            const auto out = runGliding (rig, fs, length.seconds, length.block);

            for (std::size_t k = 0; k < out.left.size(); ++k)
                ASSERT_TRUE (std::isfinite (out.left[k]) && std::isfinite (out.right[k])) << k;

            // A whole-sample step of the delay is the largest jump the methods
            // allow (the static path resumes at the whole delay after a glide
            // of the pan alone); every other change is crossfaded.
            // (The first 10 ms hold the filters' response to the sine being
            // switched on.)
            const double omega = 2.0 * pi * 100.0 / fs;
            const auto onset = (std::size_t) (0.01 * fs);
            for (const auto* channel : { &out.left, &out.right })
            {
                const double allowed = omega * peak (*channel) + 4.0 * omega * omega * peak (*channel);
                EXPECT_LT (largestKink (*channel, onset), allowed);
            }
            EXPECT_TRUE (rig.dsp().getMasterPan().isEasing()) << "the pan never rested";
        }
    }
}

TEST (AllMethods, SilenceAfterSignalLeavesNoSubnormalsWhileFlushed)
{
    EngineRig rig (48000.0, (int) preparedBlock);
    runGliding (rig, 48000.0, 0.5, preparedBlock);

    const vLYR_dazftzSentry flushDenormals;
    const auto out = rig.runConstant (0.0f, 0.0f, 48000 * 3);
    for (std::size_t k = 0; k < out.left.size(); ++k)
        ASSERT_TRUE (isNormalOrZero (out.left[k]) && isNormalOrZero (out.right[k])) << k;

    const auto& phase = rig.dsp().getPhasePan();
    for (const auto* filter : { &phase.getFilterLeft(), &phase.getFilterRight() })
        for (unsigned int i = 0; i < filter->activeFilter.mDelays.size(); ++i)
            EXPECT_TRUE (isNormalOrZero (filter->activeFilter.mDelays[i])) << i;
    EXPECT_EQ (out.left.back(), 0.0f);
    EXPECT_EQ (out.right.back(), 0.0f);
}
