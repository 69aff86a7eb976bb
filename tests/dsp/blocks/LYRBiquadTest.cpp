/*
 * Runs a biquad filter block on simple signals and checks how it takes over new coefficients. Each
 * test writes to sections, announces them with loadSections and then calls process, which adopts
 * the change at once after a reset and otherwise fades from the old filter to the new one. A
 * change that arrives during a fade waits for its end, and a reset cuts the fade short. The last
 * test holds processPair to the exact output of two filters processed separately.
 */
#include "dsp/blocks/LYRBiquad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double biquadRate = 48000.0;
constexpr unsigned crossfadeSamples = 7200; // ceil(0.15 * 48000)

LYRAudioBase::Config biquadConfig (int blockSize)
{
    return { blockSize, biquadRate, nullptr, 1 };
}

// A filter that is a plain gain, so the crossfade is visible on a constant.
void setGain (LYRBiquad<double>& b, double g)
{
    // Only b0 and a0 are non-zero, so the output is g times the input with no memory. On an input
    // of ones, each output sample is therefore the effective gain itself.
    b.sections[0] = { g, 0, 0, 1, 0, 0 };
    b.loadSections (1);
}

// Collects the output for a constant input of one. It works in whole blocks, so a total that is
// not a multiple of block is rounded up: 100 with blocks of 64 returns 128 samples. The block
// length must not be zero, or the loop would never end.
std::vector<double> runOnes (LYRBiquad<double>& b, unsigned total, unsigned block)
{
    std::vector<double> out;
    std::vector<double> x (block);
    for (unsigned done = 0; done < total; done += block)
    {
        // Processing is in place, so the previous output has to be replaced by ones before each
        // pass.
        std::fill (x.begin(), x.end(), 1.0);
        b.process (x.data(), block);
        out.insert (out.end(), x.begin(), x.end());
    }
    return out;
}
}

TEST (BiquadBlock, FirstChangeAfterResetIsTakenAtOnce)
{
    // No reset is called here: a newly built filter must behave like a reset one and take its
    // first design without a fade.
    LYRBiquad<double> b (biquadConfig (256), 2, true);
    setGain (b, 0.5);
    const auto out = runOnes (b, 256, 256);
    EXPECT_EQ (out.front(), 0.5);
    EXPECT_FALSE (b.isCrossfading());
}

TEST (BiquadBlock, ChangeCrossfadesOver150Milliseconds)
{
    LYRBiquad<double> b (biquadConfig (480), 2, true);
    setGain (b, 0.0);
    // This run uses up the immediate first change. Without it the next setGain would also be taken
    // at once and there would be no fade to measure.
    runOnes (b, 480, 480);

    setGain (b, 1.0);
    // The fade fills 7200 / 480 = 15 blocks; two more make sure it is over when isCrossfading is
    // asked. Going from gain 0 to 1 makes the output equal to the fade weight. The first sample is
    // at t = 1/7200, where 3t² is about 6e-8, within the 1e-6 allowed.
    const auto out = runOnes (b, 480 * 17, 480);
    // weight follows the easing's smoothstep from 0 (old) to 1 (new)
    EXPECT_NEAR (out[0], 0.0, 1e-6) << "first sample";
    // Index 3599 is the 3600th sample, so t = 0.5 and the weight is 3 · 0.25 - 2 · 0.125 = 0.5.
    EXPECT_NEAR (out[crossfadeSamples / 2 - 1], 0.5, 1e-3) << "middle";
    EXPECT_EQ (out[crossfadeSamples - 1], 1.0) << "last sample of the fade";
    EXPECT_EQ (out[crossfadeSamples - 2] < 1.0, true);
    EXPECT_FALSE (b.isCrossfading());
}

TEST (BiquadBlock, ChangeDuringACrossfadeWaitsForItsEnd)
{
    LYRBiquad<double> b (biquadConfig (480), 2, true);
    setGain (b, 0.0);
    runOnes (b, 480, 480);
    setGain (b, 1.0);
    runOnes (b, 960, 480);
    setGain (b, 3.0); // arrives mid-fade
    // The first fade has 6240 samples left and the second needs 7200, together 13440. The 14400
    // run here leave two blocks at the final gain.
    const auto out = runOnes (b, 480 * 30, 480);
    // Counted within out, which starts after the 960 samples of the fade already played: 7200 -
    // 960 = 6240.
    const unsigned firstFadeEnds = crossfadeSamples - 960;
    EXPECT_EQ (out[firstFadeEnds - 1], 1.0) << "the first fade completes towards 1";
    EXPECT_GT (out.back(), 2.999);
    EXPECT_EQ (out.back(), 3.0);
}

TEST (BiquadBlock, ResetZeroesStateAndSurvivesPendingChange)
{
    LYRBiquad<double> b (biquadConfig (64), 2, true);
    // Computes y = 0.1 x + 0.9 y[-1], which climbs towards 0.1 / (1 - 0.9) = 1 on ones and so
    // leaves a non-zero delay for the reset to clear.
    b.sections[0] = { 0.1, 0, 0, 1, -0.9, 0 }; // a leaky integrator with state
    b.loadSections (1);
    runOnes (b, 640, 64);
    EXPECT_NE (b.activeFilter.mDelays[0], 0.0);

    setGain (b, 2.0); // pending
    // The reset falls between loadSections and the next process call. It must clear the delays yet
    // keep the flag, or the new gain would be lost.
    b.reset();
    EXPECT_EQ (b.activeFilter.mDelays[0], 0.0);
    EXPECT_TRUE (b.coefficientsChanged);
    const auto out = runOnes (b, 64, 64);
    EXPECT_EQ (out.front(), 2.0) << "taken over within the next block, no fade";
}

// A reset during a crossfade ends it in the new filter: what follows is what
// a filter built with the new coefficients gives.
TEST (BiquadBlock, ResetDuringACrossfadeEndsItInTheNewFilter)
{
    LYRBiquad<double> crossfading (biquadConfig (64), 1, true), built (biquadConfig (64), 1, true);
    crossfading.reset();
    setGain (crossfading, 1.0);
    runOnes (crossfading, 640, 64);
    setGain (crossfading, 3.0);
    // Only 128 of the fade's 7200 samples are played, so the reset comes while the output is still
    // close to the old gain of 1.
    runOnes (crossfading, 128, 64);
    ASSERT_TRUE (crossfading.isCrossfading());

    crossfading.reset();
    EXPECT_FALSE (crossfading.isCrossfading());
    built.reset();
    setGain (built, 3.0);
    EXPECT_EQ (runOnes (crossfading, 256, 64), runOnes (built, 256, 64));
}

// Two filters run as a pair give, bit for bit, what each gives on its own,
// through changes taken at once, crossfades, changes in one filter only and
// different section counts.
TEST (BiquadBlock, PairGivesWhatEachFilterGivesAlone)
{
    struct Step
    {
        const char* what;
        bool changeFirst, changeSecond;
        unsigned firstSections, secondSections;
    };
    // The order matters, because each step starts from the state the previous one left. Only the
    // first change comes right after a reset.
    const Step steps[] = {
        { "first designs, taken at once", true, true, 2, 2 },
        { "held", false, false, 2, 2 },
        { "both change: crossfades", true, true, 2, 2 },
        { "during the crossfades", false, false, 2, 2 },
        { "one changes", true, false, 2, 2 },
        { "section counts differ", true, true, 2, 1 },
        { "both change again", true, true, 2, 2 },
    };

    for (const bool glide : { true, false })
    {
        constexpr int block = 512;
        LYRBiquad<double> pairFirst (biquadConfig (block), 2, glide), pairSecond (biquadConfig (block), 2, glide);
        LYRBiquad<double> aloneFirst (biquadConfig (block), 2, glide), aloneSecond (biquadConfig (block), 2, glide);
        for (auto* filter : { &pairFirst, &pairSecond, &aloneFirst, &aloneSecond })
            filter->reset();

        std::vector<double> first (block), second (block);
        unsigned step = 0;
        for (const Step& s : steps)
        {
            ++step;
            // The step number is captured by value and goes into the coefficients, so every change
            // brings new ones: the first b0 is 0.31 in step 1 and 0.32 in step 2. The sign of pole
            // gives the two filters of a pair different denominators, so mixing them up would
            // show. The poles stay inside the unit circle, with radii of about 0.45 and 0.32.
            auto design = [step] (LYRBiquad<double>& filter, unsigned sections, double pole) {
                filter.sections[0] = { 0.3 + 0.01 * step, -0.2, 0.1, 1, -0.5 * pole, 0.2 };
                filter.sections[1] = { 0.9, 0.4 - 0.02 * step, 0.05, 1, 0.3 * pole, 0.1 };
                filter.loadSections (sections);
            };
            if (s.changeFirst)
                design (pairFirst, s.firstSections, 1.0), design (aloneFirst, s.firstSections, 1.0);
            if (s.changeSecond)
                design (pairSecond, s.secondSections, -1.0), design (aloneSecond, s.secondSections, -1.0);

            // The lengths add up to 2385 samples per step, less than a 7200-sample fade, so a fade
            // begun in one step is still running when the next begins. They also mix short and odd
            // lengths with the full configured block of 512.
            for (const unsigned n : { 300u, 37u, 512u, 512u, 512u, 512u }) // a crossfade ends within three steps
            {
                for (unsigned k = 0; k < n; ++k)
                {
                    first[k] = std::sin (0.01 * (k + 100 * step));
                    second[k] = std::cos (0.023 * (k + 50 * step));
                }
                // Copied before any processing, since both paths overwrite their input.
                std::vector<double> wantFirst = first, wantSecond = second;
                aloneFirst.process (wantFirst.data(), n);
                aloneSecond.process (wantSecond.data(), n);
                LYRBiquad<double>::processPair (pairFirst, first.data(), pairSecond, second.data(), n);

                for (unsigned k = 0; k < n; ++k)
                {
                    ASSERT_EQ (first[k], wantFirst[k]) << s.what << ", glide " << glide << ", sample " << k;
                    ASSERT_EQ (second[k], wantSecond[k]) << s.what << ", glide " << glide << ", sample " << k;
                }
            }
        }
    }
}
