/*
 * Measures the spectral pan's gain on each side by running signals through the whole engine and
 * comparing the result with known entries of the weight table. setSpectral first takes the level
 * pan out of the way, so that only the filter and the engine's delay remain. A Nyquist signal
 * reads a weight directly because the low band is silent there, a constant must pass unchanged,
 * and sines in between check the mix of weight and low band in gain and phase. The stationary
 * tests build a new rig for each measurement, so no filter state carries over. The last test
 * instead follows a moving pan, matching each output sample with the master pan position that was
 * in force for it.
 */
#include "MethodTestSupport.h"

#include "dsp/engine/LYR0417SpectralPan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

using namespace MethodTest;

namespace
{
// Entries of the weight table used below, by index (position x 100 + 100).
constexpr double w0 = 0.0442602577892055;
constexpr double w50 = 0.224039130312828;
// 87 and 88, 99 to 101, and 112 and 113 are neighbouring entries; they enclose the positions that
// fall between table entries in the interpolation test.
constexpr double w87 = 0.746626068874275;
constexpr double w88 = 0.765934115413554;
constexpr double w99 = 0.981235613406558;
constexpr double w100 = 1.0;
constexpr double w101 = 1.01845629688755;
constexpr double w112 = 1.19847432058554;
constexpr double w113 = 1.21253932209092;
constexpr double w150 = 1.65621314744162;
constexpr double w200 = 2.18930089173193;

/** The first-order 900 Hz low band at omega: (1 - K)/2 (1 + z^-1) / (1 - K z^-1)
    with K = (1 - F) / (1 + F), F = tan(pi 900 / fs). */
std::complex<double> lowBand (double omega, double fs)
{
    // The tangent places the corner at exactly 900 Hz in the digital filter; at 48 kHz f is
    // 0.05897 and k is 0.8886. The response is 1 at DC, where z^-1 = 1, and 0 at Nyquist, where
    // z^-1 = -1. fs must be above 1800 Hz for the tangent to stay finite and positive.
    const double f = std::tan (pi * 900.0 / fs);
    const double k = (1.0 - f) / (1.0 + f);
    const std::complex<double> zInverse = std::polar (1.0, -omega);
    return (1.0 - k) / 2.0 * (1.0 + zInverse) / (1.0 - k * zInverse);
}

/** (-1)^k x amplitude: a signal at Nyquist, where the low band is silent. */
EngineRig::Signal nyquist (std::size_t n, float amplitude)
{
    // Each call starts at +amplitude, so consecutive runs join into one unbroken alternation only
    // if their lengths are even.
    EngineRig::Signal s { std::vector<float> (n), std::vector<float> (n) };
    for (std::size_t k = 0; k < n; ++k)
        s.left[k] = s.right[k] = k % 2 == 0 ? amplitude : -amplitude;
    return s;
}

// Leaves the amounts of the other methods as the rig has them; only the level pan is neutralised.
void setSpectral (EngineRig& rig, float pan, float amount, float flip = 0.0f)
{
    levelPanNeutral (rig);
    rig.set (P::MasterPan, pan);
    rig.set (P::SpectralPanAmt, amount);
    rig.set (P::SpectralPanFlip, flip);
}

/** |y[k]| / amplitude at the end of a Nyquist run. */
double nyquistGain (const std::vector<float>& y, float amplitude)
{
    // Takes the last sample, when the filter has settled. The sign is dropped because it depends
    // on whether the delay is odd or even. y must not be empty.
    return std::abs (y.back()) / amplitude;
}
}

//==============================================================================
TEST (SpectralPan, FullAmountGivesTheTableGainsAboveTheLowBandAndUnityAtDC)
{
    // Without flip, a pan of p takes table index 100 + p on the right and 100 - p on the left: 50
    // gives w150 and w50. Flip exchanges the two.
    struct Case
    {
        float pan, flip;
        double weightLeft, weightRight;
    };
    // clang-format off
    const Case cases[] = {
        { 100.0f, 0.0f, w0, w200 },  // source right: the left side is shadowed
        { -100.0f, 0.0f, w200, w0 },
        { 100.0f, 1.0f, w200, w0 },  // flip exchanges the roles
        { 50.0f, 0.0f, w50, w150 },
    };
    // clang-format on
    for (double fs : { 44100.0, 48000.0, 96000.0 })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << fs << " Hz, pan " << c.pan << ", flip " << c.flip);

            {
                EngineRig rig (fs, 512);
                setSpectral (rig, c.pan, 100.0f, c.flip);
                // At DC the low band is 1, so the output is w + (1 - w) = 1 times the input
                // whatever the weight. Opposite signs on the two channels would show up any
                // exchange or mixing of them.
                const auto out = rig.runConstant (0.5f, -0.5f, 8192);
                EXPECT_NEAR (out.left.back(), 0.5f, 1e-6f) << "DC";
                EXPECT_NEAR (out.right.back(), -0.5f, 1e-6f) << "DC";
            }
            {
                EngineRig rig (fs, 512);
                setSpectral (rig, c.pan, 100.0f, c.flip);
                const auto out = rig.run (nyquist (4096, 0.25f));
                EXPECT_NEAR (nyquistGain (out.left, 0.25f), c.weightLeft, 1e-6) << "Nyquist";
                EXPECT_NEAR (nyquistGain (out.right, 0.25f), c.weightRight, 1e-6) << "Nyquist";
            }
            for (double hz : { 60.0, 900.0, 4000.0, 15000.0 })
            {
                EngineRig rig (fs, 512);
                setSpectral (rig, c.pan, 100.0f, c.flip);
                const double omega = 2.0 * pi * hz / fs;
                // The fit below starts at sample 4096, past the latency and the filter's start-up,
                // so only the steady sine is measured.
                const auto out = rig.run (sine (16384, omega));
                const auto delay = delayOf (omega, rig.latency());
                const auto low = lowBand (omega, fs);
                // The part outside the low band is scaled by the weight, the low band itself is
                // kept. At 900 Hz low is 0.5 - 0.5j, so w200 gives 1.5947 + 0.5947j before the
                // delay turns its phase.
                const auto expectedLeft = (c.weightLeft + (1.0 - c.weightLeft) * low) * delay;
                const auto expectedRight = (c.weightRight + (1.0 - c.weightRight) * low) * delay;
                // The distance between complex values catches an error in gain and one in phase
                // with a single limit.
                EXPECT_LT (std::abs (fitSine (out.left, omega, 4096) - expectedLeft), 2e-6) << hz << " Hz left";
                EXPECT_LT (std::abs (fitSine (out.right, omega, 4096) - expectedRight), 2e-6) << hz << " Hz right";
            }
        }
    }
}

TEST (SpectralPan, PositionsBetweenTableEntriesInterpolateLinearly)
{
    // The amount scales the pan before the lookup: -100 at 50 % is position -0.5, so the left side
    // takes entry 150 and the right side entry 50. For 12.34 the right weight is 1.19847 + 0.34 *
    // 0.01407 = 1.20326.
    struct Case
    {
        float pan, amount;
        double weightLeft, weightRight;
    };
    // clang-format off
    const Case cases[] = {
        { 0.5f, 100.0f, (w99 + w100) / 2.0, (w100 + w101) / 2.0 }, // u = 99.5 and 100.5
        { 12.34f, 100.0f, w87 + 0.66 * (w88 - w87), w112 + 0.34 * (w113 - w112) }, // u = 87.66 and 112.34
        { -100.0f, 50.0f, w150, w50 },
        { 0.0f, 100.0f, w100, w100 },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "pan " << c.pan << ", amount " << c.amount);
        EngineRig rig (48000.0, 256);
        setSpectral (rig, c.pan, c.amount);
        const auto out = rig.run (nyquist (2048, 0.5f));
        EXPECT_NEAR (nyquistGain (out.left, 0.5f), c.weightLeft, 1e-6);
        EXPECT_NEAR (nyquistGain (out.right, 0.5f), c.weightRight, 1e-6);
    }
}

TEST (SpectralPan, WeightsFollowAGlidingPanSampleBySample)
{
    // Nyquist input, amount 100 %, the pan gliding from the centre to +100 %:
    // the right channel's gain rises with the position through the table, the
    // left one's falls, every sample at the weight of that sample's position.
    constexpr double fs = 48000.0;
    // Even, so the alternating input runs on without a break from one call to the next.
    constexpr unsigned int block = 200;
    constexpr float amplitude = 0.5f;
    EngineRig rig (fs, (int) block);
    setSpectral (rig, 0.0f, 100.0f);
    // Puts a block at the centre behind the rig, so that the pan set next glides from there.
    rig.run (nyquist (block, amplitude));
    rig.set (P::MasterPan, 100.0f);

    std::vector<double> positions;
    std::vector<float> left, right;
    // 40 blocks of 200 are 8000 samples, enough for the glide to reach its end, which the last two
    // checks rely on.
    for (unsigned int b = 0; b < 40; ++b)
    {
        const auto out = rig.run (nyquist (block, amplitude));
        left.insert (left.end(), out.left.begin(), out.left.end());
        right.insert (right.end(), out.right.begin(), out.right.end());
        // Read after each run and before the next, while the buffer still belongs to the block
        // just rendered. Outside a glide one output value stands for the whole block, so positions
        // gets exactly one entry per output sample.
        const auto& pan = rig.dsp().getMasterPan();
        for (unsigned int k = 0; k < block; ++k)
            positions.push_back (pan.isEasing() ? pan.getBuffer()[k] : pan.getOutput());
    }

    // The weights apply after the delay pan's 3 samples, before the phase
    // pan's dry look-ahead of L.
    const auto late = (std::size_t) rig.latency();
    const auto weightLate = (std::size_t) rig.dsp().getPhasePan().getLookahead();
    // Starting at the full latency skips output that stems from the block before the loop, and
    // keeps k - weightLate from going below zero.
    for (std::size_t k = late; k < positions.size(); ++k)
    {
        const double position = positions[k - weightLate];
        ASSERT_NEAR (std::abs (right[k]) / amplitude, LYR0417SpectralPan::weightAt (position), 1e-6) << k;
        ASSERT_NEAR (std::abs (left[k]) / amplitude, LYR0417SpectralPan::weightAt (-position), 1e-6) << k;
        // The first compared sample has no checked predecessor. Equality is allowed because the
        // gains stand still once the glide has ended.
        if (k > late)
        {
            ASSERT_GE (std::abs (right[k]), std::abs (right[k - 1])) << k;
            ASSERT_LE (std::abs (left[k]), std::abs (left[k - 1])) << k;
        }
    }
    EXPECT_NEAR (std::abs (right.back()) / amplitude, w200, 1e-6);
    EXPECT_NEAR (std::abs (left.back()) / amplitude, w0, 1e-6);
}
