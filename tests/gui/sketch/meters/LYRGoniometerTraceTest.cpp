#include "gui/sketch/meters/LYRGoniometerTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

namespace
{
constexpr float frameStep = 1.0f / 60.0f;
constexpr float areaSize = 54.0f;

using SampleAt = std::function<float (unsigned int channel, int64_t sampleIndex)>;

// Feeds blocks cut from a signal given per channel and running sample index.
struct TraceFeeder
{
    LYRGoniometerTrace& trace;
    unsigned int channels = 2;
    int64_t written = 0;

    void feed (unsigned int n, const SampleAt& signal)
    {
        LYRChannelArray<float> block (channels);
        block.allocate (std::max (n, 1u));
        for (unsigned int c = 0; c < channels; ++c)
            for (unsigned int k = 0; k < n; ++k)
                block[c][k] = signal (c, written + k);
        trace.takeBlock (block, n);
        written += std::min (n, trace.getBlockSize());
    }
};

float sineAt (int64_t k, float amplitude) { return amplitude * std::sin (2.0f * std::numbers::pi_v<float> * 440.0f * float (k) / 48000.0f); }

// A square wave of 20-sample half periods: its peak is exactly the amplitude.
float squareAt (int64_t k, float amplitude) { return (k / 20) % 2 == 0 ? amplitude : -amplitude; }

struct WindowCase
{
    unsigned int blockSize;
    double sampleRate;
    int64_t window, perFrame;
};
} // namespace

TEST (GoniometerTrace, WindowAndReaderFollowRateAndBlockSize)
{
    const WindowCase cases[] = {
        { 256, 48000.0, 1792, 800 },
        { 256, 44100.0, 1536, 735 },
        { 512, 96000.0, 3584, 1600 },
        { 64, 192000.0, 6400, 3200 },
        { 4096, 44100.0, 4096, 735 },
        { 1, 8000.0, 267, 133 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.blockSize << " at " << c.sampleRate);
        LYRGoniometerTrace trace (c.blockSize, c.sampleRate, areaSize, areaSize);
        EXPECT_EQ (trace.getWindowLength(), c.window);
        EXPECT_EQ (trace.samplesPerFrame (frameStep), c.perFrame);

        // Without data the reader walks to the window's end and stops there.
        int frames = 0;
        while (trace.advance (frameStep))
            ++frames;
        EXPECT_EQ (frames, c.window / c.perFrame);
        const int64_t stop = frames * c.perFrame;
        EXPECT_EQ (trace.getReadPosition(), stop);
        EXPECT_FALSE (trace.advance (frameStep));
        EXPECT_EQ (trace.getReadPosition(), stop);

        // A block moves it back by its length; a long block only by the block
        // size; never below 0.
        TraceFeeder feeder { trace };
        feeder.feed (c.blockSize, [] (unsigned, int64_t) { return 0.1f; });
        EXPECT_EQ (trace.getReadPosition(), std::max<int64_t> (0, stop - c.blockSize));
        feeder.feed (3 * c.blockSize, [] (unsigned, int64_t) { return 0.1f; });
        EXPECT_EQ (trace.getReadPosition(), std::max<int64_t> (0, stop - 2 * int64_t (c.blockSize)));
        for (int64_t k = 0; k * c.blockSize < stop; ++k)
            feeder.feed (c.blockSize, [] (unsigned, int64_t) { return 0.1f; });
        EXPECT_EQ (trace.getReadPosition(), 0);
    }
}

TEST (GoniometerTrace, ReadsTheSamplesTheReaderPointsAtWhereverTheRingStarts)
{
    // Blocks of odd lengths put the ring's oldest sample anywhere in its
    // storage; the frame must take exactly the samples that follow the reader.
    LYRGoniometerTrace trace (256, 48000.0, areaSize, areaSize);
    TraceFeeder feeder { trace };
    const auto ramp = [] (unsigned, int64_t k) { return float (k + 1); };
    for (unsigned int length : { 37u, 256u, 101u, 255u, 1u, 199u, 256u, 256u, 256u, 256u, 256u, 256u, 73u })
    {
        feeder.feed (length, ramp);
        const int64_t reader = trace.getReadPosition();
        if (! trace.advance (frameStep))
            continue;
        // Mono: mid = 2 x sample x gain, side 0.
        const int64_t first = feeder.written - trace.getWindowLength() + reader;
        for (unsigned int i = 0; i < trace.getSampleCount(); i += 97)
        {
            const float expected = first + i >= 0 ? float (first + i + 1) : 0.0f;
            EXPECT_NEAR (trace.getMid()[i] / (2.0f * trace.getGains()[i]), expected, 1e-4f * std::max (1.0f, expected));
            EXPECT_EQ (trace.getSide()[i], 0.0f);
        }
    }
}

TEST (GoniometerTrace, ChannelsMapOntoTheirLines)
{
    struct Case
    {
        const char* name;
        unsigned int channels;
        SampleAt signal;
        std::function<float (float dx, float dy)> distanceFromLine;
    };
    const Case cases[] = {
        { "mono: vertical", 2, [] (unsigned, int64_t k) { return sineAt (k, 0.5f); }, [] (float dx, float) { return dx; } },
        { "one channel: vertical", 1, [] (unsigned, int64_t k) { return sineAt (k, 0.5f); }, [] (float dx, float) { return dx; } },
        { "anti-phase: horizontal", 2, [] (unsigned c, int64_t k) { return c == 0 ? sineAt (k, 0.5f) : -sineAt (k, 0.5f); }, [] (float, float dy) { return dy; } },
        { "left only: lower right to upper left", 2, [] (unsigned c, int64_t k) { return c == 0 ? sineAt (k, 0.5f) : 0.0f; }, [] (float dx, float dy) { return dx - dy; } },
        { "right only: lower left to upper right", 2, [] (unsigned c, int64_t k) { return c == 1 ? sineAt (k, 0.5f) : 0.0f; }, [] (float dx, float dy) { return dx + dy; } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        LYRGoniometerTrace trace (256, 48000.0, areaSize, areaSize);
        TraceFeeder feeder { trace, c.channels };
        for (int k = 0; k < 7; ++k)
            feeder.feed (256, c.signal);
        ASSERT_TRUE (trace.advance (frameStep));
        EXPECT_FALSE (trace.isSilent());
        float reach = 0.0f;
        for (unsigned int i = 0; i < trace.getSampleCount(); ++i)
        {
            const float dx = trace.getPoints()[2 * i] - areaSize / 2;
            const float dy = trace.getPoints()[2 * i + 1] - areaSize / 2;
            EXPECT_NEAR (c.distanceFromLine (dx, dy), 0.0f, 1e-4f) << "point " << i;
            reach = std::max (reach, std::hypot (dx, dy));
        }
        EXPECT_GT (reach, 5.0f) << "the trace leaves the centre";
    }
}

TEST (GoniometerTrace, SilenceIsJudgedAfterTheGain)
{
    struct Case
    {
        float level;
        bool silent;
    };
    // At the gain's ceiling (about 112) a sample of 7e-8 stays below -96 dB.
    for (const auto& c : { Case { 0.0f, true }, Case { 5e-8f, true }, Case { 1e-5f, false }, Case { 0.5f, false } })
    {
        SCOPED_TRACE (c.level);
        LYRGoniometerTrace trace (256, 48000.0, areaSize, areaSize);
        TraceFeeder feeder { trace };
        for (int frame = 0; frame < 600; ++frame)
        {
            for (int k = 0; k < 4; ++k)
                feeder.feed (256, [&] (unsigned c2, int64_t) { return c2 == 0 ? c.level : 0.0f; });
            ASSERT_TRUE (trace.advance (frameStep));
        }
        EXPECT_EQ (trace.isSilent(), c.silent);
    }
}

TEST (GoniometerTrace, GainFallsFastRisesSlowlyAndStopsAtItsCeiling)
{
    LYRGoniometerTrace trace (256, 48000.0, areaSize, areaSize);
    TraceFeeder feeder { trace };
    // Frames slower than the audio: each frame's 1024 samples keep the reader
    // at 0, so every frame shows the oldest 800 samples of the window.
    const auto frameOf = [&] (float amplitude) {
        for (int k = 0; k < 4; ++k)
            feeder.feed (256, [&] (unsigned, int64_t n) { return squareAt (n, amplitude); });
        EXPECT_TRUE (trace.advance (frameStep));
        EXPECT_EQ (trace.getReadPosition(), 800);
    };

    // The ring starts with silence: fill it once, then watch one frame.
    for (int k = 0; k < 7; ++k)
        feeder.feed (256, [] (unsigned, int64_t n) { return squareAt (n, 0.5f); });
    trace.advance (frameStep);
    const float loudPeak = std::sqrt (2.0f) * 0.5f;
    const float loudTarget = LYRGoniometerTrace::gainTargetLevel / loudPeak;
    EXPECT_NEAR (trace.getGain(), loudTarget + (0.5f - loudTarget) * std::exp (-0.5f / 60.0f), 1e-4f)
        << "0.5 lies below the target: the gain rises with 2 s";

    for (int frame = 0; frame < 1200; ++frame)
        frameOf (0.5f);
    // In float the rising step (a hundred-thousandth of the distance per
    // sample) rounds away within a few tenths of a percent of the target.
    EXPECT_NEAR (trace.getGain(), loudTarget, 0.005f * loudTarget);
    float reach = 0.0f;
    for (unsigned int i = 0; i < trace.getSampleCount(); ++i)
        reach = std::max (reach, std::abs (trace.getMid()[i]));
    EXPECT_NEAR (reach, 0.63f * std::sqrt (2.0f), 0.01f) << "the loudest point settles at 0.89 of the half-height";

    // Ten times louder: falls with 20 ms, one frame is 16.7 ms.
    const float startFalling = trace.getGain();
    for (int k = 0; k < 4; ++k)
        feeder.feed (256, [&] (unsigned, int64_t n) { return squareAt (n, 5.0f); });
    trace.advance (frameStep);
    const float quietTarget = loudTarget / 10.0f;
    EXPECT_NEAR (trace.getGain(), quietTarget + (startFalling - quietTarget) * std::exp (-50.0f / 60.0f), 1e-3f);
    EXPECT_GT (trace.getGains()[0], trace.getGains()[trace.getSampleCount() - 1]);

    // Far below -45 dB: climbs over seconds towards 0.63 / floor, never past it.
    const float ceiling = LYRGoniometerTrace::gainTargetLevel / LYRGoniometerTrace::peakFloor;
    frameOf (1e-5f); // the loud samples leave the window
    frameOf (1e-5f);
    float previous = trace.getGain();
    for (int frame = 0; frame < 3000; ++frame)
    {
        frameOf (1e-5f);
        ASSERT_LE (trace.getGain(), ceiling);
        ASSERT_GE (trace.getGain(), previous);
        previous = trace.getGain();
    }
    EXPECT_NEAR (trace.getGain(), ceiling, 0.01f * ceiling);
}

TEST (GoniometerTrace, ResetRefillsTheRingWithSilenceAndRejectsBadConfigurations)
{
    LYRGoniometerTrace trace (256, 48000.0, areaSize, areaSize);
    TraceFeeder feeder { trace };
    for (int k = 0; k < 7; ++k)
        feeder.feed (256, [] (unsigned, int64_t n) { return sineAt (n, 0.5f); });
    trace.advance (frameStep);
    trace.reset();
    EXPECT_EQ (trace.getReadPosition(), 0);
    ASSERT_TRUE (trace.advance (frameStep));
    EXPECT_TRUE (trace.isSilent());

    EXPECT_THROW (LYRGoniometerTrace (0, 48000.0, areaSize, areaSize), std::invalid_argument);
    EXPECT_THROW (LYRGoniometerTrace (256, 0.0, areaSize, areaSize), std::invalid_argument);
    EXPECT_THROW (LYRGoniometerTrace (256, std::nan (""), areaSize, areaSize), std::invalid_argument);
}
