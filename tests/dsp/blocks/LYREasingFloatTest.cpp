#include "dsp/blocks/LYREasingFloat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr double fs = 48000.0;

LYRAudioBase::Config config (int blockSize = 512)
{
    return { blockSize, fs, nullptr, 1 };
}

// The easing configured as the DSP host's gains: 12 dB range, 50 ms per 12 dB.
template <typename T>
LYREasingFloat<T> gainEasing()
{
    LYREasingFloat<T> e (config());
    e.range = T (12);
    e.maximumStep = T (240.0 / fs);
    return e;
}

// Advances until the glide has ended; returns every produced sample.
template <typename T>
std::vector<T> runGlide (LYREasingFloat<T>& e, unsigned block = 512)
{
    std::vector<T> out;
    for (int guard = 0; guard < 10000; ++guard)
    {
        e.advance (block);
        if (! e.isEasing())
            break;
        out.insert (out.end(), e.getBuffer(), e.getBuffer() + block);
    }
    return out;
}

// Index of the first sample equal to the target, counting from the glide start.
template <typename T>
size_t glideLength (const std::vector<T>& samples, T target)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] == target)
            return i + 1;
    return samples.size();
}
}

TEST (EasingFloat, GlideLengthsFollowSpeedAndMinimum)
{
    struct Case
    {
        const char* what;
        double from, to;
        size_t samples;
    };
    const Case cases[] = {
        { "a small move takes the minimum: ceil(12 / 0.005 * 0.25)", 0.0, 0.001, 600 },
        { "60 dB at 240 dB/s over 12 dB per 50 ms", -30.0, 30.0, 12000 },
        { "12 dB", 0.0, 12.0, 2400 },
    };
    for (const auto& c : cases)
    {
        auto e = gainEasing<double>();
        e.snapNext = true;
        e.setTarget (c.from, 0.25);
        e.advance (512);
        e.setTarget (c.to, 0.25);
        const auto samples = runGlide (e);
        EXPECT_EQ (glideLength (samples, c.to), c.samples) << c.what;
        EXPECT_EQ (samples.back(), c.to) << c.what << ": a finished glide sits exactly on its target";
    }
}

TEST (EasingFloat, FollowsTheSmoothstepFromRest)
{
    auto e = gainEasing<double>();
    e.setTarget (12.0, 0.25); // 2400 samples from 0
    const auto samples = runGlide (e, 100);
    for (size_t k : { size_t (0), size_t (599), size_t (1199), size_t (1799), size_t (2398) })
    {
        const double t = double (k + 1) / 2400.0;
        const double expected = 12.0 * (3 * t * t - 2 * t * t * t);
        EXPECT_NEAR (samples[k], expected, 1e-9) << "sample " << k;
    }
}

template <typename T>
class EasingFloatValues : public testing::Test
{
};
using SampleTypes = testing::Types<float, double>;
TYPED_TEST_SUITE (EasingFloatValues, SampleTypes);

// Every value of a glide from rest is the cubic c0 + c1 u + c2 u^2 + c3 u^3 of
// the ramp position u = (k + 1) / N, the powers' products rounded before they
// are added in that order, u held at 1 after the end, then clipped to the
// limits; bit for bit, in blocks of any length.
TYPED_TEST (EasingFloatValues, GlideValuesAreTheRoundedCubicOfTheRamp)
{
    using T = TypeParam;
    for (const bool limited : { false, true })
    {
        auto e = gainEasing<T>();
        e.snapNext = true;
        e.setTarget (T (-3), T (0.25));
        e.advance (512);
        if (limited)
        {
            e.lowerLimit = { T (-2), true };
            e.upperLimit = { T (7), true };
        }
        e.setTarget (T (9), T (0.25)); // 12 dB: N = 2400 samples

        const T c0 = T (-3), c1 = T (0), c2 = T (3) * (T (9) - c0), c3 = T (2) * (c0 - T (9));
        const unsigned int steps = 2400;
        unsigned int produced = 0;
        for (const unsigned int block : { 100u, 512u, 1u, 511u, 512u, 512u, 300u })
        {
            e.advance (block);
            for (unsigned int k = 0; k < block; ++k, ++produced)
            {
                if (produced + 1 >= steps)
                    break; // the glide's last sample is its target
                const T u = T (1 + produced - k) / T (steps) + T (k) * (T (1) / T (steps));
                T power = u, sum = power * c1 + c0;
                power = power * u;
                sum = power * c2 + sum;
                power = power * u;
                sum = power * c3 + sum;
                if (limited)
                    sum = std::min (std::max (sum, T (-2)), T (7));
                ASSERT_EQ (e.getBuffer()[k], sum) << "sample " << produced << (limited ? ", limited" : "");
            }
        }
    }
}

TEST (EasingFloat, GlideEndingInsideABlockHoldsTheTargetAfterwards)
{
    auto e = gainEasing<float>();
    e.setTarget (1.0f, 0.25f); // 600 samples: ends inside the second 512-sample block
    e.advance (512);
    e.advance (512);
    EXPECT_TRUE (e.isEasing()) << "still reported as running in the block where it ends";
    for (unsigned k = 88; k < 512; ++k)
        ASSERT_EQ (e.getBuffer()[k], 1.0f) << k;
    e.advance (512);
    EXPECT_FALSE (e.isEasing());
    EXPECT_EQ (e.getOutput(), 1.0f);
}

// Wherever a glide ends inside a block, the samples from its last one to the
// block's end are the target exactly (the cubic alone lands an ulp or so off).
TEST (EasingFloat, AGlideEndingInsideABlockSitsExactlyOnItsTarget)
{
    struct Case
    {
        float from, to;
        bool decibels;
    };
    const Case cases[] = {
        { 0.0f, 0.01f, false },
        { 0.0f, 0.37f, false },
        { 1.0f, 0.123f, false },
        { -0.25f, 0.61f, false },
        { 0.0f, -30.0f, true },
        { -6.0f, 4.5f, true },
    };
    for (const auto& c : cases)
    {
        auto e = c.decibels ? gainEasing<float>() : LYREasingFloat<float> (config());
        if (! c.decibels)
            e.maximumStep = float (6.666666666666667 / fs);
        else
            e.addTransform (LYREasingFloat<float>::decibelsToGain);
        e.snapNext = true;
        e.setTarget (c.from, 0.25f);
        e.advance (512);
        e.setTarget (c.to, 0.25f);

        // The glide's length as the easing counts it (see GlideLengthsFollowSpeedAndMinimum).
        const float distance = c.to - c.from;
        const auto minimum = size_t (std::ceil (e.range / e.maximumStep * 0.25f));
        const auto atFullSpeed = size_t (std::ceil (distance / std::clamp (distance, -e.maximumStep, e.maximumStep)));
        const size_t length = std::max (minimum, atFullSpeed);
        ASSERT_NE (length % 512, 0u) << "the case must end inside a block";

        const float expected = c.decibels ? std::exp (c.to * 0.115129255f) : c.to;
        size_t produced = 0;
        while (produced + 512 < length)
        {
            e.advance (512);
            produced += 512;
        }
        e.advance (512);
        for (size_t k = length - 1 - produced; k < 512; ++k)
            ASSERT_EQ (e.getBuffer()[k], expected) << c.from << " to " << c.to << ", sample " << k;
        EXPECT_EQ (e.getCurrent(), c.to);
    }
}

TEST (EasingFloat, RetargetingRespectsTheOldTargetOnTheSideItCameFrom)
{
    // A falling glide turned upwards never drops below its old target.
    auto e = gainEasing<double>();
    e.snapNext = true;
    e.setTarget (12.0, 0.25);
    e.advance (512);
    e.setTarget (0.0, 0.25);
    e.advance (512);
    const double reached = e.getCurrent();
    ASSERT_GT (reached, 0.0);
    e.setTarget (6.0, 0.25);
    const auto samples = runGlide (e, 64);
    for (double v : samples)
        ASSERT_GE (v, 0.0);
    EXPECT_EQ (e.getCurrent(), 6.0);

    // A rising glide turned down never rises above its old target.
    auto r = gainEasing<double>();
    r.setTarget (1.0, 0.25);
    r.advance (300);
    r.setTarget (-1.0, 0.25);
    for (double v : runGlide (r, 32))
        ASSERT_LE (v, 1.0);
}

TEST (EasingFloat, RetargetContinuesWithTheRunningSlope)
{
    LYREasingFloat<double> e (config (2048));
    e.range = 12.0;
    e.maximumStep = 240.0 / fs;
    e.setTarget (12.0, 0.25);
    e.advance (1200); // halfway, at full speed
    const double before = e.getCurrent();
    const double slopeBefore = before - e.getPrevious();
    e.setTarget (24.0, 0.25);
    e.advance (1);
    EXPECT_GT (e.getCurrent() - before, 0.5 * slopeBefore) << "no restart from rest";
}

TEST (EasingFloat, BlocksLongerThanTheBufferAreCutToIt)
{
    LYREasingFloat<double> e (config (64));
    e.setTarget (1.0, 0.25);
    e.advance (100000); // more than the buffer holds: produces 64
    EXPECT_TRUE (e.isEasing());
    EXPECT_LT (e.getCurrent(), 1.0);
}

TEST (EasingFloat, TargetEqualToCurrentStopsTheGlideThere)
{
    auto e = gainEasing<double>();
    e.setTarget (12.0, 0.25);
    e.advance (500);
    const double here = e.getCurrent();
    e.setTarget (here, 0.25);
    e.advance (512);
    EXPECT_FALSE (e.isEasing());
    EXPECT_EQ (e.getOutput(), here);
}

TEST (EasingFloat, SnappingCases)
{
    auto e = gainEasing<double>();
    e.maximumStep = std::numeric_limits<double>::infinity();
    e.changed = false;
    e.setTarget (3.0, 0.25);
    EXPECT_TRUE (e.changed);
    EXPECT_EQ (e.getCurrent(), 3.0);
    EXPECT_FALSE (e.isEasing());
    e.changed = false;
    e.setTarget (3.0, 0.25);
    EXPECT_FALSE (e.changed) << "same value: no change";

    auto r = gainEasing<double>();
    r.reset();
    r.setTarget (5.0, 0.25);
    EXPECT_EQ (r.getCurrent(), 5.0) << "after reset the next target jumps";
    r.reset();
    r.advance (64); // a block without a target disarms the snap
    r.setTarget (7.0, 0.25);
    EXPECT_TRUE (r.isEasing());
}

// A reset ends a running glide at its target at once: the output (after its
// transforms) holds the target from the next block on, and owners see the
// value changed, as in a newly built one's first block.
TEST (EasingFloat, ResetEndsARunningGlideAtItsTarget)
{
    auto e = gainEasing<float>();
    e.addTransform (LYREasingFloat<float>::decibelsToGain);
    e.snapNext = true;
    e.setTarget (-12.0f, 0.25f);
    e.advance (512);
    e.setTarget (0.0f, 0.25f);
    e.advance (512);
    ASSERT_TRUE (e.isEasing());
    e.setTarget (6.0f, 0.25f); // a reversal: the glide is bounded on both sides
    e.advance (64);
    ASSERT_TRUE (e.isEasing());
    e.changed = false;

    e.reset();
    EXPECT_FALSE (e.isEasing());
    EXPECT_TRUE (e.changed);
    EXPECT_EQ (e.getCurrent(), 6.0f);
    EXPECT_EQ (e.getPrevious(), 6.0f);
    const float gain = std::exp (6.0f * 0.115129255f);
    EXPECT_EQ (e.getOutput(), gain) << "before the next block";
    e.advance (512);
    EXPECT_FALSE (e.isEasing());
    for (unsigned k = 0; k < 512; ++k)
        ASSERT_EQ (e.getBuffer()[k], gain) << k;

    e.changed = false;
    e.reset(); // at rest: nothing moves
    EXPECT_EQ (e.getCurrent(), 6.0f);
    EXPECT_TRUE (e.changed);
    e.setTarget (-6.0f, 0.25f);
    EXPECT_EQ (e.getCurrent(), -6.0f) << "the next target after a reset is taken at once";
}

TEST (EasingFloat, DecibelTransformAndFillCache)
{
    auto e = gainEasing<float>();
    e.addTransform (LYREasingFloat<float>::decibelsToGain);
    e.advance (512);
    EXPECT_EQ (e.getOutput(), 1.0f) << "0 dB is exactly unity";
    EXPECT_EQ (e.getBuffer()[511], 1.0f);

    e.snapNext = true;
    e.setTarget (-6.0f, 0.25f);
    e.advance (256);
    EXPECT_FALSE (e.isEasing());
    EXPECT_NEAR (e.getOutput(), 0.501187f, 1e-5f);
    for (unsigned k = 0; k < 256; ++k)
        ASSERT_EQ (e.getBuffer()[k], e.getOutput());
}

TEST (EasingFloat, DipCrossfade)
{
    LYREasingFloat<double> e (config (8));
    e.snapNext = true;
    e.setTarget (0.25, 0.25);
    e.advance (8);
    std::vector<double> a (8, 3.0), b (8, 2.0), out (8), scratch (8);
    e.dipCrossfade (scratch.data(), a.data(), b.data(), out.data(), 8);
    for (double v : out)
        EXPECT_DOUBLE_EQ (v, 0.5 * 2.0);

    // While gliding from 0 to 1: b alone first, silence at 0.5, a alone at the end.
    LYREasingFloat<double> g (config (1000));
    g.maximumStep = 1.0 / 1000.0;
    g.setTarget (1.0, 0.25);
    g.advance (1000);
    std::vector<double> A (1000, 1.0), B (1000, 1.0), O (1000), S (1000);
    g.dipCrossfade (S.data(), A.data(), B.data(), O.data(), 1000);
    for (size_t k = 0; k < 1000; ++k)
        ASSERT_NEAR (O[k], std::abs (2 * g.getBuffer()[k] - 1), 1e-12) << k;
}

TEST (EasingFloat, AnEasingAdvancedAsItsTwinMatchesItsOwnAdvance)
{
    // Twins through a glide bent by a new target (a glide bound then holds):
    // the follower takes the leader's values and state, and ends where an
    // easing advanced on its own ends, bit for bit.
    auto leader = gainEasing<double>(), follower = gainEasing<double>(), alone = gainEasing<double>();
    for (auto* e : { &leader, &follower, &alone })
    {
        e->setTarget (12.0, 0.25);
        e->advance (700);
        e->setTarget (3.0, 0.25);
    }
    unsigned int blocks = 0;
    for (unsigned int n : { 64u, 1u, 300u, 2u, 512u, 512u, 512u, 512u, 512u, 512u })
    {
        if (alone.getCurrent() == alone.getTarget())
            break; // the glide has ended
        ASSERT_TRUE (follower.glidesAs (leader)) << "block " << blocks;
        leader.advance (n);
        follower.advanceAs (leader, n);
        alone.advance (n);
        for (unsigned int k = 0; k < n; ++k)
            ASSERT_EQ (follower.getBuffer()[k], alone.getBuffer()[k]) << "block " << blocks << " sample " << k;
        EXPECT_EQ (follower.getCurrent(), alone.getCurrent());
        EXPECT_EQ (follower.getPrevious(), alone.getPrevious());
        EXPECT_EQ (follower.getOutput(), alone.getOutput());
        ++blocks;
    }
    EXPECT_GT (blocks, 3u);
    EXPECT_FALSE (follower.glidesAs (leader)) << "an ended glide has nothing left to share";

    // Easings apart: one a step ahead, one bound by a limit, one resting.
    auto ahead = gainEasing<double>(), behind = gainEasing<double>(), limited = gainEasing<double>();
    for (auto* e : { &ahead, &behind, &limited })
        e->setTarget (6.0, 0.25);
    ahead.advance (1);
    limited.upperLimit = { 5.0, true };
    EXPECT_FALSE (behind.glidesAs (ahead));
    EXPECT_FALSE (behind.glidesAs (limited));
    EXPECT_FALSE (gainEasing<double>().glidesAs (gainEasing<double>()));
}
