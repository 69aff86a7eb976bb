#include "MethodTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

using namespace MethodTest;

namespace
{
constexpr int delayPanLookahead = 3;

/** Break frequency k (1 .. 4) in Hz at angle a in degrees. */
double breakFrequency (int k, double a)
{
    switch (k)
    {
        case 1: return 45.4015973226435 * std::exp (-0.00529196851684759 * a) - 6.92842397926151 * std::exp (0.00515704151466791 * a);
        case 2: return 305.938809942955 * std::exp (-0.00529718840150787 * a) - 0.827082300965094 * std::exp (0.00740043447658395 * a);
        case 3: return 2048.53078275491 * std::exp (-0.00527063595555952 * a) + 15.7857459403904 * std::exp (-0.0137940069751989 * a);
        default: return 16261.4119447209 * std::exp (-0.00639063868184977 * a) + 314.983157175378 * std::exp (-0.0352867258812725 * a);
    }
}

/** First-order all-pass at f Hz, bilinear without pre-warping. */
std::complex<double> firstOrderAllPass (double f, double omega, double fs)
{
    const double c = fs / (2.0 * pi * f);
    const std::complex<double> zInverse = std::polar (1.0, -omega);
    return ((1.0 - 2.0 * c) + (1.0 + 2.0 * c) * zInverse) / ((1.0 + 2.0 * c) + (1.0 - 2.0 * c) * zInverse);
}

/** A section of the all-passes at p and q; a frequency below 0.01 Hz is
    absent and the section then is the other one negated (or 1). */
std::complex<double> section (double p, double q, double omega, double fs)
{
    const bool hasP = p >= 0.01, hasQ = q >= 0.01;
    if (hasP && hasQ)
        return firstOrderAllPass (p, omega, fs) * firstOrderAllPass (q, omega, fs);
    if (hasP || hasQ)
        return -firstOrderAllPass (hasP ? p : q, omega, fs);
    return 1.0;
}

/** The phase pan's filter at angle a (degrees). */
std::complex<double> allPassAt (double a, double omega, double fs)
{
    return section (breakFrequency (1, a), breakFrequency (2, a), omega, fs)
           * section (breakFrequency (3, a), breakFrequency (4, a), omega, fs);
}

void setPhase (EngineRig& rig, float pan, float amount, float multiplier, float flip = 0.0f)
{
    levelPanNeutral (rig);
    rig.set (P::MasterPan, pan);
    rig.set (P::PhasePanAmt, amount);
    rig.set (P::PhasePanMult, multiplier);
    rig.set (P::PhasePanFlip, flip);
}

EngineRig::Signal noise (std::size_t n, unsigned int seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    EngineRig::Signal s { std::vector<float> (n), std::vector<float> (n) };
    for (std::size_t k = 0; k < n; ++k)
    {
        s.left[k] = distribution (generator);
        s.right[k] = distribution (generator);
    }
    return s;
}

void expectDelayed (const std::vector<float>& in, const std::vector<float>& out, std::size_t delay, std::size_t from,
                    const char* what)
{
    for (std::size_t k = std::max (from, delay); k < out.size(); ++k)
        ASSERT_EQ (out[k], in[k - delay]) << what << " sample " << k;
}
}

//==============================================================================
TEST (PhasePan, FiltersKeepTheMagnitudeAndGiveEachChannelItsDesignedPhase)
{
    struct Case
    {
        float pan, amount, multiplier, flip;
        double angle; // left channel; the right one gets -angle
    };
    const Case cases[] = {
        { 100.0f, 100.0f, 0.0f, 0.0f, 90.0 },
        { 100.0f, 100.0f, 1.0f, 0.0f, 180.0 }, // f1 absent on the left: its first section is -P(f2)
        { 100.0f, 100.0f, 0.0f, 1.0f, -90.0 },
        { -37.0f, 60.0f, 0.0f, 0.0f, -0.37 * 0.6 * 90.0 },
    };
    ASSERT_LT (breakFrequency (1, 180.0), 0.01);
    ASSERT_NEAR (breakFrequency (2, 180.0), 114.77, 0.01);

    for (double fs : { 44100.0, 48000.0, 192000.0 })
    {
        const auto length = (std::size_t) (0.4 * fs);
        for (const auto& c : cases)
        {
            for (double hz : { 20.0, 150.0, 1000.0, 5000.0, 16000.0, 20000.0 })
            {
                SCOPED_TRACE (testing::Message() << fs << " Hz, angle " << c.angle << ", at " << hz << " Hz");
                EngineRig rig (fs, 512);
                setPhase (rig, c.pan, c.amount, c.multiplier, c.flip);
                const double omega = 2.0 * pi * hz / fs;
                const auto out = rig.run (sine (length, omega));

                const auto delay = delayOf (omega, delayPanLookahead);
                const auto left = fitSine (out.left, omega, length / 2);
                const auto right = fitSine (out.right, omega, length / 2);
                EXPECT_NEAR (std::abs (left), 1.0, 1e-5);
                EXPECT_NEAR (std::abs (right), 1.0, 1e-5);
                EXPECT_NEAR (phaseDifference (left, allPassAt (c.angle, omega, fs) * delay), 0.0, 1e-5);
                EXPECT_NEAR (phaseDifference (right, allPassAt (-c.angle, omega, fs) * delay), 0.0, 1e-5);
            }
        }
    }
}

TEST (PhasePan, CentredPanPassesTheSignalThroughWithoutTheDryLookahead)
{
    // The angle is exactly 0: both filters pass through and the dry weight is
    // 0, so only the delay pan's 3 samples remain. At amount 0 the dry signal
    // is heard, L samples later.
    struct Case
    {
        float pan, amount, multiplier;
        bool dry;
    };
    const Case cases[] = {
        { 0.0f, 100.0f, 0.0f, false },
        { 0.0f, 35.0f, 1.0f, false },
        { 100.0f, 0.0f, 0.0f, true },
    };
    for (double fs : { 44100.0, 96000.0 })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << fs << " Hz, pan " << c.pan << ", amount " << c.amount);
            EngineRig rig (fs, 256);
            setPhase (rig, c.pan, c.amount, c.multiplier);
            const auto in = noise (1500, 21);
            const auto out = rig.run (in, 100);
            const std::size_t delay = (std::size_t) delayPanLookahead + (c.dry ? rig.dsp().getPhasePan().getLookahead() : 0);
            EXPECT_EQ (rig.latency(), delayPanLookahead + rig.dsp().getPhasePan().getLookahead());
            expectDelayed (in.left, out.left, delay, 0, "left");
            expectDelayed (in.right, out.right, delay, 0, "right");
        }
    }
}

TEST (PhasePan, SwitchingOffCrossfadesToTheDelayedDrySignalIn50ms)
{
    constexpr double fs = 48000.0;
    constexpr unsigned int block = 240;
    EngineRig rig (fs, (int) block);
    setPhase (rig, 100.0f, 100.0f, 0.0f);
    const auto in = noise (block * 20, 5);
    rig.run (in);

    rig.set (P::PhasePanOnOff, 0.0f);
    const auto out = rig.run (in);
    const std::size_t dryDelay = (std::size_t) rig.latency();
    const std::size_t fadeEnd = 2400; // 50 ms

    // Still partly filtered before the end of the fade, dry from its end on.
    double differenceBefore = 0.0;
    for (std::size_t k = fadeEnd - block; k < fadeEnd - 1; ++k)
        differenceBefore = std::max (differenceBefore, (double) std::abs (out.left[k] - in.left[k - dryDelay]));
    EXPECT_GT (differenceBefore, 1e-4);
    expectDelayed (in.left, out.left, dryDelay, fadeEnd, "left");
    expectDelayed (in.right, out.right, dryDelay, fadeEnd, "right");
    EXPECT_EQ (rig.dsp().getPhasePan().getDryMix().getOutput(), 1.0);
}

TEST (PhasePan, WhileThePanGlidesANewDesignWaitsUntilTheLastCrossfadeHasEnded)
{
    // Blocks of one update interval S: each block designs once. A crossfade
    // to a new design lasts S - 1 samples, ends inside the block it started
    // in, and still counts as running through the next block, whose design
    // therefore waits: the filters take a new design every other block.
    constexpr double fs = 48000.0;
    EngineRig rig (fs, 512);
    ASSERT_EQ (rig.dsp().getPhasePan().getPhaseInterval(), 512u);
    setPhase (rig, -100.0f, 100.0f, 0.0f);
    rig.runConstant (0.1f, 0.1f, 512 * 4);
    ASSERT_FALSE (rig.dsp().getPhasePan().getFilterLeft().isCrossfading());

    rig.set (P::PanGlideTime, 2500.0f);
    rig.set (P::MasterPan, 100.0f);
    std::vector<bool> crossfading;
    for (int block = 0; block < 12; ++block)
    {
        rig.runConstant (0.1f, 0.1f, 512);
        crossfading.push_back (rig.dsp().getPhasePan().getFilterLeft().isCrossfading());
        EXPECT_EQ (rig.dsp().getPhasePan().getFilterRight().isCrossfading(), crossfading.back());
        EXPECT_EQ (rig.dsp().getPhasePan().getFilterLeft().coefficientsChanged, ! crossfading.back()) << block;
    }
    for (std::size_t block = 0; block < crossfading.size(); ++block)
        EXPECT_EQ (crossfading[block], block % 2 == 0) << block;
}

TEST (PhasePan, AfterAGlideTheFiltersTakeTheDesignOfItsEnd)
{
    // Blocks of one update interval: every other design waits for the last
    // crossfade to end. Whether the glide's last design waited or not, the
    // filters end up with the design at the pan's target.
    constexpr double fs = 48000.0;
    constexpr unsigned int block = 512;
    bool someLastDesignWaited = false;
    for (const float target : { -40.0f, -30.0f, -20.0f, -10.0f })
    {
        EngineRig rig (fs, (int) block);
        setPhase (rig, -100.0f, 100.0f, 0.0f);
        rig.runConstant (0.1f, 0.1f, block * 4);

        rig.set (P::MasterPan, target);
        bool lastDesignWaits = false;
        for (rig.runConstant (0.1f, 0.1f, block); rig.dsp().getMasterPan().isEasing();
             rig.runConstant (0.1f, 0.1f, block))
            lastDesignWaits = rig.dsp().getPhasePan().getFilterLeft().coefficientsChanged;
        someLastDesignWaited = someLastDesignWaited || lastDesignWaits;
        rig.runConstant (0.1f, 0.1f, block * 2);

        const double angle = (double) target * 0.01 * 1.0 * 90.0;
        const auto& phase = rig.dsp().getPhasePan();
        for (const auto& [filter, filterAngle] : { std::pair { &phase.getFilterLeft(), angle },
                                                   std::pair { &phase.getFilterRight(), -angle } })
        {
            ASSERT_FALSE (filter->isCrossfading()) << target;
            double expected[10];
            LYR0417PhasePan::designAllPass (filterAngle, fs, expected);
            const auto& taken = filter->activeFilter.mCoefficients;
            for (unsigned int s = 0; s < 2; ++s)
            {
                const double got[5] = { taken[6 * s], taken[6 * s + 1], taken[6 * s + 2], taken[6 * s + 4],
                                        taken[6 * s + 5] };
                for (unsigned int i = 0; i < 5; ++i)
                    EXPECT_EQ (got[i], expected[5 * s + i]) << "target " << target << " section " << s << " " << i;
            }
        }
    }
    EXPECT_TRUE (someLastDesignWaited) << "no glide ended with its design waiting";
}
