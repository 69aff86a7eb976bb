#include "MethodTestSupport.h"

#include "dsp/engine/LYR0417DelayPan.h"
#include "dsp/engine/LYR0417Sizes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace MethodTest;

namespace
{
constexpr double headSeconds = 0.00025436046511627907; // 0.0875 m / 344 m/s
constexpr int lookaheadOfTheInterpolator = 3;

/** The interaural delay in samples: (theta + sin theta) a/c fs m, theta =
    pan x amount x pi/2; rounded halves away from zero. */
int wholeHeadDelay (double pan, double amount, int factor, double fs)
{
    const double theta = pan * amount * pi / 2.0;
    return (int) std::round ((theta + std::sin (theta)) * headSeconds * fs * factor);
}

struct StaticCase
{
    double fs;
    float multiplier; // DelayPanMult value, factor 2^value
    float pan;        // %
    float amount;     // %
    float flip;
    int expectedDelay; // signed; 0 means "from the formula"
};

/** Output positions of an impulse sent into both channels, less the
    engine's latency: the delays of channel 0 and channel 1. */
std::pair<int, int> measureImpulseDelays (EngineRig& rig, int largestDelay)
{
    constexpr std::size_t at = 10;
    const auto n = at + (std::size_t) (rig.latency() + largestDelay + 20);
    const auto out = rig.run (EngineRig::impulse (n, at, 1.0f, 1.0f));

    auto peak = [&] (const std::vector<float>& y) {
        const auto it = std::max_element (y.begin(), y.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); });
        EXPECT_EQ (*it, 1.0f) << "the static path copies whole samples";
        EXPECT_EQ (std::count_if (y.begin(), y.end(), [] (float v) { return v != 0.0f; }), 1);
        return (int) (it - y.begin()) - (int) at - rig.latency();
    };
    return { peak (out.left), peak (out.right) };
}
}

//==============================================================================
TEST (DelayPan, StaticDelayFollowsTheHeadFormulaForEveryFactorAndRate)
{
    // clang-format off
    std::vector<StaticCase> cases = {
        { 44100.0, 0.0f, 100.0f, 100.0f, 0.0f, 29 },   // 28.84
        { 44100.0, 5.0f, 100.0f, 100.0f, 0.0f, 923 },  // 922.80, within D = 928
        { 48000.0, 0.0f, 100.0f, 100.0f, 0.0f, 31 },
        { 48000.0, 1.0f, 100.0f, 100.0f, 0.0f, 63 },
        { 48000.0, 2.0f, 100.0f, 100.0f, 0.0f, 126 },
        { 48000.0, 3.0f, 100.0f, 100.0f, 0.0f, 251 },
        { 48000.0, 4.0f, 100.0f, 100.0f, 0.0f, 502 },
        { 48000.0, 5.0f, 100.0f, 100.0f, 0.0f, 1004 },
        { 48000.0, 0.0f, 50.0f, 100.0f, 0.0f, 18 },    // half pan: 18.22
        { 48000.0, 0.0f, -100.0f, 100.0f, 0.0f, -31 }, // opposite pan delays channel 1
        { 48000.0, 0.0f, 100.0f, 100.0f, 1.0f, -31 },  // so does flip
        { 48000.0, 0.0f, -100.0f, 100.0f, 1.0f, 31 },  // both: back to channel 0
    };
    // clang-format on
    for (double fs : { 44100.0, 88200.0, 96000.0, 176400.0, 192000.0 })
        for (float multiplier : { 0.0f, 2.0f, 5.0f })
            for (float pan : { 100.0f, -37.0f })
                cases.push_back ({ fs, multiplier, pan, 80.0f, 0.0f, 0 });

    for (const auto& c : cases)
    {
        const int factor = 1 << (int) c.multiplier;
        const int expected = c.expectedDelay != 0 ? c.expectedDelay
                                                  : wholeHeadDelay (c.pan * 0.01, c.amount * 0.01, factor, c.fs);
        SCOPED_TRACE (testing::Message() << c.fs << " Hz, " << factor << "x, pan " << c.pan << ", amount "
                                         << c.amount << ", flip " << c.flip << ": delay " << expected);
        if (c.expectedDelay != 0 && c.flip == 0.0f)
        {
            EXPECT_EQ (wholeHeadDelay (c.pan * 0.01, c.amount * 0.01, factor, c.fs), expected);
        }

        EngineRig rig (c.fs, 512);
        levelPanNeutral (rig);
        rig.set (P::MasterPan, c.pan);
        rig.set (P::DelayPanAmt, c.amount);
        rig.set (P::DelayPanFlip, c.flip);
        rig.set (P::DelayPanMult, c.multiplier);
        rig.runConstant (0.0f, 0.0f, 512);

        const auto [delay0, delay1] = measureImpulseDelays (rig, std::abs (expected));
        EXPECT_EQ (delay0, std::max (expected, 0)) << "channel 0";
        EXPECT_EQ (delay1, std::max (-expected, 0)) << "channel 1";
        EXPECT_TRUE (rig.dsp().getDelayPan().isStaticDelayValid());
        EXPECT_EQ (rig.dsp().getDelayPan().getStaticDelay(), expected);
    }
}

namespace
{
/** Runs a 300 Hz sine through the engine in blocks of `block` with the delay
    pan at `amount` % and `multiplier`, the pan first at `fromPan` % and then,
    from the third block on, gliding to `toPan` %. Returns the largest
    difference of channel 0 from the input read at the delay of the head
    formula, sample by sample (whole samples once the static path has taken
    over), and checks channel 1 is only late by the engine's latency. */
double largestGlideError (double fs, unsigned int block, float amount, float multiplier, float fromPan, float toPan,
                          std::size_t blocks, int expectedFinalDelay)
{
    const double omega = 2.0 * pi * 300.0 / fs;
    const double factor = std::exp2 (multiplier);

    EngineRig rig (fs, (int) block);
    levelPanNeutral (rig);
    rig.set (P::MasterPan, fromPan);
    rig.set (P::DelayPanAmt, amount);
    rig.set (P::DelayPanMult, multiplier);

    const double fromDelay = wholeHeadDelay (fromPan * 0.01, amount * 0.01, (int) factor, fs);
    const double fromTheta = fromPan * 0.01 * amount * 0.01 * pi / 2.0;
    const double fraction = fromDelay - (fromTheta + std::sin (fromTheta)) * headSeconds * fs * factor;

    const auto in = sine (block * blocks, omega);
    const int late = rig.dsp().getPhasePan().getLookahead(); // the dry look-ahead after this stage
    std::vector<double> delayAt (in.size(), 0.0);            // of channel 0, by engine sample
    std::vector<float> left (in.size()), right (in.size());
    bool staticReached = false;

    for (std::size_t start = 0; start < in.size(); start += block)
    {
        if (start == 2 * block)
            rig.set (P::MasterPan, toPan);

        EngineRig::Signal piece { { in.left.begin() + (long) start, in.left.begin() + (long) (start + block) },
                                  { in.right.begin() + (long) start, in.right.begin() + (long) (start + block) } };
        const auto out = rig.run (piece);
        std::copy (out.left.begin(), out.left.end(), left.begin() + (long) start);
        std::copy (out.right.begin(), out.right.end(), right.begin() + (long) start);

        // The master pan this block (it drives the delay pan, not tested here).
        const auto& pan = rig.dsp().getMasterPan();
        const bool isStatic = rig.dsp().getDelayPan().isStaticDelayValid();
        staticReached = staticReached || (start > 2 * block && isStatic);
        for (unsigned int k = 0; k < block; ++k)
        {
            const double position = pan.isEasing() ? pan.getBuffer()[k] : pan.getOutput();
            const double theta = position * amount * 0.01 * pi / 2.0;
            const double exact = (theta + std::sin (theta)) * headSeconds * fs * factor;
            delayAt[start + k] = isStatic ? std::round (exact) : exact + (start >= 2 * block ? fraction : 0.0);
        }
    }
    EXPECT_TRUE (staticReached);
    EXPECT_EQ (rig.dsp().getDelayPan().getStaticDelay(), expectedFinalDelay);

    double largestError = 0.0;
    for (std::size_t k = (std::size_t) late + 2 * block; k < in.size(); ++k)
    {
        const double delay = delayAt[k - (std::size_t) late] + lookaheadOfTheInterpolator + late;
        if ((double) k < delay + 3.0)
            continue; // the sine has not reached this channel yet
        const double expected = std::sin (omega * ((double) k - delay));
        largestError = std::max (largestError, std::abs (left[k] - expected));
        EXPECT_NEAR (right[k], std::sin (omega * ((double) k - lookaheadOfTheInterpolator - late)), 1e-6) << k;
    }
    return largestError;
}
}

TEST (DelayPan, GlidingPanMovesTheDelayContinuously)
{
    // 8x at 48 kHz, the pan gliding from the centre to +100 %: channel 0's
    // delay grows from 0 to 251.10 samples along the glide; the output must be
    // the input read at that fractional delay, sample by sample, until the
    // static path takes over with the whole delay, 251. A delay off by a
    // thousandth of a sample would show as 4e-5 here.
    EXPECT_LT (largestGlideError (48000.0, 160, 100.0f, 3.0f, 0.0f, 100.0f, 60, 251), 1e-6);
}

TEST (DelayPan, LargestDelaysStayInsideTheHistoryAtEveryRate)
{
    // At 29 kHz the quarter turn at 32x is 606.83 samples and D = 608. With
    // the fraction left at +0.499 from a pan of 87.4 % (d = 555.501), a glide
    // of the pan alone to +100 % reaches 607.33 samples, which the
    // interpolator reads with two samples behind it: the history must reach
    // that far back.
    constexpr double fs = 29000.0;
    ASSERT_EQ (LYR0417Sizes::delayLimit (fs), 608);
    ASSERT_EQ (wholeHeadDelay (0.874, 1.0, 32, fs), 556);
    EXPECT_LT (largestGlideError (fs, 256, 100.0f, 5.0f, 87.4f, 100.0f, 40, 607), 1e-6);
}

TEST (DelayPan, ChangesGlideToTheWholeDelayOfTheStaticPath)
{
    // pan +100 %, amount 100 %, 48 kHz. Times: 150 ms per unit of the amount
    // and of the factor; the static path resumes two blocks after the last
    // glide sample (the glide still counts as running in the block it ends).
    constexpr double fs = 48000.0;
    constexpr unsigned int block = 480;
    struct Case
    {
        const char* what;
        unsigned int index;
        float value;
        double glideSamples;
        int finalDelay;
    };
    const Case cases[] = {
        { "factor 1x to 32x", P::DelayPanMult, 5.0f, 31.0 * fs / 6.666666666666667, 1004 },
        { "delay pan off", P::DelayPanOnOff, 0.0f, fs / 6.666666666666667, 0 },
        { "amount to 50 %", P::DelayPanAmt, 50.0f, 0.5 * fs / 6.666666666666667, wholeHeadDelay (1.0, 0.5, 1, fs) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EngineRig rig (fs, (int) block);
        levelPanNeutral (rig);
        rig.set (P::MasterPan, 100.0f);
        rig.set (P::DelayPanAmt, 100.0f);
        rig.runConstant (0.0f, 0.0f, block * 2);
        ASSERT_EQ (rig.dsp().getDelayPan().getStaticDelay(), 31);

        rig.set (c.index, c.value);
        unsigned int blocks = 0;
        do
        {
            rig.runConstant (0.25f, -0.25f, block);
            ++blocks;
        } while (! rig.dsp().getDelayPan().isStaticDelayValid() && blocks < 1000000 / block);

        const double expectedBlocks = std::ceil (c.glideSamples / block) + 1.0;
        EXPECT_NEAR (blocks, expectedBlocks, 1.0);
        EXPECT_EQ (rig.dsp().getDelayPan().getStaticDelay(), c.finalDelay);
        rig.runConstant (0.0f, 0.0f, (std::size_t) c.finalDelay + block);
        const auto [delay0, delay1] = measureImpulseDelays (rig, c.finalDelay);
        EXPECT_EQ (delay0, c.finalDelay);
        EXPECT_EQ (delay1, 0);
    }
}
