/*
 * Runs the complete panner engine offline and compares its output with the input delayed by the
 * engine's latency. Most tests go through the rig, which holds parameter changes until the next
 * block and then makes the host's calls in order. The first block after construction or reset
 * jumps to its targets and later pan changes glide, so several tests run one block first to settle
 * the starting state. The meter tests read the engine's second outlet, a queue that reaches its
 * listener only when pending blocks are delivered.
 */
#include "EngineRig.h"

#include "dsp/engine/LYR0417Sizes.h"
#include "dsp/meter/MeterMessaging.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace P = LYR0417Param;

namespace
{
// The same seed gives the same signal, so separate engines can be compared. Left and right take
// turns drawing from one generator and therefore differ, which exposes swapped channels.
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

/** out[k] == in[k - delay] * gain within tolerance, silence before. */
void expectDelayedCopy (const std::vector<float>& in, const std::vector<float>& out, int delay, double gain,
                        double tolerance, const char* what)
{
    for (std::size_t k = 0; k < out.size(); ++k)
    {
        // The comparison has to come first: k - delay is unsigned and would wrap to a huge index
        // for the first samples.
        const double expected = k < (std::size_t) delay ? 0.0 : in[k - (std::size_t) delay] * gain;
        ASSERT_NEAR (out[k], expected, tolerance) << what << " sample " << k;
    }
}
}

//==============================================================================
TEST (PannerEngine, LatencyAndInternalSizesFollowTheSampleRate)
{
    struct Case
    {
        double fs;
        int latency;
        int lookahead;
        unsigned int phaseInterval;
        int delayLimit;
    };
    // In each row the latency is the look-ahead plus 3, as in 2 + 3 = 5 and 9 + 3 = 12. The delay
    // limits match the head delay at full pan, rounded up to whole samples, times the largest
    // factor of 32: at 48 kHz 31.39 becomes 32, and 32 x 32 = 1024.
    const Case cases[] = {
        { 44100.0, 5, 2, 512, 928 },
        { 48000.0, 5, 2, 512, 1024 },
        { 88200.0, 7, 4, 1024, 1856 },
        { 96000.0, 7, 4, 1024, 2016 },
        { 192000.0, 12, 9, 2048, 4032 },
    };
    constexpr int blockSize = 256;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.fs);
        EngineRig rig (c.fs, blockSize);
        EXPECT_EQ (rig.dsp().getLatencySamples(), c.latency);
        EXPECT_EQ (rig.dsp().getReportedLatencySamples(), c.latency);
        EXPECT_EQ (rig.dsp().getPhasePan().getLookahead(), c.lookahead);
        EXPECT_EQ (rig.dsp().getPhasePan().getPhaseInterval(), c.phaseInterval);
        EXPECT_EQ (rig.dsp().getDelayPan().getMaxDelay(), c.delayLimit);
        EXPECT_EQ (rig.dsp().getDelayPan().getMinDelay(), -c.delayLimit);
        // The history must hold the largest delay behind a whole block, with 4 samples to spare:
        // 1024 + 256 + 4 = 1284 at 48 kHz.
        EXPECT_EQ (rig.dsp().getDelayPan().getHistory().getLength(), (unsigned int) (c.delayLimit + blockSize + 4));
        EXPECT_EQ (rig.dsp().getNumChannels(), 2u);
    }
}

TEST (PannerEngine, DefaultSettingsDelayTheInputByTheLatency)
{
    // The compensated -3 dB law at the centre is not exactly unity.
    constexpr double centreGain = 1.0000000213412465;
    for (double fs : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        SCOPED_TRACE (fs);
        EngineRig rig (fs, 512);
        const auto in = noise (3000, 7);
        const auto out = rig.run (in, 500);
        expectDelayedCopy (in.left, out.left, rig.latency(), centreGain, 2e-7, "left");
        expectDelayedCopy (in.right, out.right, rig.latency(), centreGain, 2e-7, "right");
    }
}

TEST (PannerEngine, BlocksOfAnyLengthUpToTheBlockSizeGiveTheSameOutput)
{
    const auto in = noise (2000, 11);
    // Each block length gets a new engine, because signal history and glides carry over from one
    // run to the next. The reference is itself cut into blocks of 512.
    EngineRig whole (48000.0, 512);
    const auto reference = whole.run (in, 512);
    // A single sample, a length that leaves a last block of 2 samples (2000 = 54 x 37 + 2), and
    // one less than the maximum.
    for (unsigned int block : { 1u, 37u, 511u })
    {
        EngineRig rig (48000.0, 512);
        const auto out = rig.run (in, block);
        // Only the first block's per-sample gains may differ, in the last bits.
        for (std::size_t k = 0; k < in.size(); ++k)
        {
            ASSERT_NEAR (out.left[k], reference.left[k], 1e-7f) << "blocks of " << block << ", sample " << k;
            ASSERT_NEAR (out.right[k], reference.right[k], 1e-7f) << "blocks of " << block << ", sample " << k;
        }
    }
}

TEST (PannerEngine, MonoInputFeedsBothChannels)
{
    // With one input channel the rig passes on only the left signal, so both outputs are compared
    // with in.left.
    EngineRig rig (48000.0, 256, 1, 2);
    const auto in = noise (600, 3);
    const auto out = rig.run (in);
    expectDelayedCopy (in.left, out.left, rig.latency(), 1.0, 2e-7, "left");
    expectDelayedCopy (in.left, out.right, rig.latency(), 1.0, 2e-7, "right");
}

TEST (PannerEngine, ResetClearsTheSignalHistory)
{
    EngineRig rig (48000.0, 64);
    // With a latency of 5 the impulse is due at sample 67, which is sample 3 of the next run,
    // unless reset() removes it.
    rig.run (EngineRig::impulse (64, 62, 1.0f, -1.0f)); // still inside the look-ahead
    rig.dsp().reset();
    const auto out = rig.runConstant (0.0f, 0.0f, 64);
    for (std::size_t k = 0; k < out.size(); ++k)
    {
        ASSERT_EQ (out.left[k], 0.0f) << k;
        ASSERT_EQ (out.right[k], 0.0f) << k;
    }
}

TEST (PannerEngine, ABlockLongerThanTheBlockSizeIsCutAndItsTailSilenced)
{
    // Calls the engine directly, because the rig's run() would limit the block to 32 samples
    // itself.
    LYR0417DSP engine (EngineRig::hostConfig (48000.0, 32), 0);
    engine.reset();
    LYRChannelArray<float> in (2), out (2);
    in.allocate (48);
    out.allocate (48);
    for (unsigned int c = 0; c < 2; ++c)
    {
        std::fill_n (in[c], 48, 0.5f);
        // A value the engine would not produce here, so that a tail left unwritten is noticed.
        std::fill_n (out[c], 48, 9.0f);
    }
    engine.process (in, out, nullptr, 48, false);
    EXPECT_NEAR (out[0][31], 0.5f, 1e-6f);
    for (unsigned int k = 32; k < 48; ++k)
        EXPECT_EQ (out[1][k], 0.0f) << k;
}

//==============================================================================
TEST (PannerEngine, FirstBlockAfterConstructionOrResetTakesItsTargetsAtOnce)
{
    // Balancer law: pan +100 % silences the left channel, no glide from the centre.
    auto check = [] (EngineRig& rig) {
        rig.set (P::LevelPanLaw, 0.0f);
        rig.set (P::MasterPan, 100.0f);
        rig.set (P::LeftTrim, -6.0f);
        rig.set (P::RightTrim, -6.0f);
        const auto out = rig.runConstant (1.0f, 1.0f, 64);
        EXPECT_EQ (rig.dsp().getMasterPan().getOutput(), 1.0);
        // The first samples are still the silent history. The 64 samples are far fewer than the
        // 3000 of the shortest glide at the default time, so a gliding pan would leave the left
        // channel audible.
        for (std::size_t k = (std::size_t) rig.latency(); k < out.size(); ++k)
        {
            ASSERT_EQ (out.left[k], 0.0f) << k;
            // -6 dB is a gain of 10^(-6/20) = 0.5011872.
            ASSERT_NEAR (out.right[k], 0.5011872f, 1e-6f) << k;
        }
    };

    LYR0417DSP built (EngineRig::hostConfig (48000.0, 64), 0);
    EXPECT_EQ (built.getMasterPan().snapNext, true) << "armed without the host's reset";

    EngineRig fresh (48000.0, 64);
    check (fresh);

    EngineRig used (48000.0, 64); // the law changes across the reset as well
    used.set (P::MasterPan, -40.0f);
    // The first of these blocks uses up the jump to the targets, so reset() has to arm it again
    // for the check to pass.
    used.runConstant (1.0f, 1.0f, 256);
    used.dsp().reset();
    check (used);
}

TEST (PannerEngine, MasterPanGlidesOverTheGlideTime)
{
    struct Case
    {
        float glideMs;
        float from, to;
        unsigned int samples; // at 48 kHz
    };
    // The time scales with the distance, a full swing from -100 to +100 % taking the whole glide
    // time: 250 ms is 12000 samples. A move of 1 % would take only 60 and is raised to a quarter,
    // 3000.
    const Case cases[] = {
        { 250.0f, -100.0f, 100.0f, 12000 }, // full swing in the glide time
        { 250.0f, 0.0f, 1.0f, 3000 },       // never shorter than a quarter of it
        { 2500.0f, -100.0f, 100.0f, 120000 },
        { 10.0f, 100.0f, -100.0f, 480 },
    };
    // Divides each sample count in the table, so that every glide ends on a block boundary and the
    // last block alone decides between moving and arrived.
    constexpr unsigned int block = 40;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.glideMs << " ms from " << c.from << " to " << c.to);
        EngineRig rig (48000.0, block);
        rig.set (P::PanGlideTime, c.glideMs);
        rig.set (P::MasterPan, c.from);
        // This first block jumps to the starting pan, so the glide measured next begins exactly
        // there.
        rig.runConstant (0.0f, 0.0f, block);

        rig.set (P::MasterPan, c.to);
        rig.runConstant (0.0f, 0.0f, c.samples - block);
        const double target = c.to * 0.01;
        EXPECT_NE (rig.dsp().getMasterPan().getOutput(), target) << "one block before the end";
        rig.runConstant (0.0f, 0.0f, block);
        EXPECT_EQ (rig.dsp().getMasterPan().getOutput(), target) << "at the end";
    }
}

TEST (PannerEngine, MasterPanGlideIsHeardThroughTheLevelPan)
{
    // Balancer law, pan from 0 to +100 %: the left gain (1 - p)^2 falls smoothly
    // from 1 to 0 over a quarter of the default glide time's full swing.
    EngineRig rig (48000.0, 100);
    rig.set (P::LevelPanLaw, 0.0f);
    rig.runConstant (1.0f, 1.0f, 100);
    rig.set (P::MasterPan, 100.0f);
    // From 0 to +100 % is half the full swing, 6000 samples at the default 250 ms; the other 100
    // cover the latency and leave a settled end.
    const auto out = rig.runConstant (1.0f, 1.0f, 6100);
    const int l = rig.latency();
    // Sample 2999 is the 3000th step of 6000, so p = 0.5 and the gain is 0.5 squared.
    EXPECT_NEAR (out.left[(std::size_t) l + 2999], 0.25f, 1e-6f) << "half way (p = 0.5)";
    EXPECT_EQ (out.left[(std::size_t) l + 5999], 0.0f) << "end";
    for (std::size_t k = (std::size_t) l + 1; k < 6000 + (std::size_t) l; ++k)
        ASSERT_LE (out.left[k], out.left[k - 1]) << k;
    EXPECT_EQ (out.right.back(), 1.0f);
}

//==============================================================================
namespace
{
// Holds one entry per delivered block, so the tests can check the number and length of blocks as
// well as their samples.
struct MeterSink
{
    std::vector<std::vector<float>> left, right;
};

std::shared_ptr<MeterSink> listen (MeterMessaging& meter, unsigned int blockSize)
{
    auto sink = std::make_shared<MeterSink>();
    // The callback shares ownership of the sink, which therefore lives as long as either the test
    // or the stream still holds it. It copies the samples out, so the sink does not depend on the
    // block's buffer afterwards.
    meter.registerStream (LYR0417DSP::meterSlot, 0, 2, blockSize, [sink] (const MeterData& data) {
        const auto& block = static_cast<const MeterMessaging::AudioBlock&> (data);
        const auto n = block.numSamples;
        sink->left.emplace_back (block.buffer[0], block.buffer[0] + n);
        sink->right.emplace_back (block.buffer[1], block.buffer[1] + n);
    });
    meter.setClosing (false);
    return sink;
}
}

TEST (PannerEngine, EveryOutputBlockGoesToTheMeter)
{
    EngineRig rig (48000.0, 128);
    auto& meter = *rig.dsp().getMeterMessaging();
    auto sink = listen (meter, 128);

    // One full block and one of 100 samples: the meter must report the length processed, not the
    // 128 it was registered with.
    const auto in = noise (128 + 100, 5);
    const auto out = rig.run (in);
    // Hands the queued blocks to the callback; the sink is read only after this.
    meter.deliverPending();

    ASSERT_EQ (sink->left.size(), 2u);
    EXPECT_EQ (sink->left[1].size(), 100u);
    EXPECT_EQ (sink->left[0], std::vector<float> (out.left.begin(), out.left.begin() + 128));
    EXPECT_EQ (sink->right[1], std::vector<float> (out.right.begin() + 128, out.right.end()));
}

TEST (PannerEngine, AFullMeterQueueDropsOnlyTheMeterCopy)
{
    EngineRig rig (48000.0, 64);
    auto& meter = *rig.dsp().getMeterMessaging();
    auto sink = listen (meter, 64);

    // Sixty blocks with no delivery in between overflow the queue, and the audio must come through
    // unchanged all the same.
    const auto in = noise (64 * 60, 9);
    const auto out = rig.run (in);
    EXPECT_TRUE (meter.hasOverflowed());
    // A gain of 1.0 will do, since the centre gain differs from it by about 2e-8, a tenth of the
    // tolerance.
    expectDelayedCopy (in.left, out.left, rig.latency(), 1.0, 2e-7, "left");

    meter.deliverPending();
    ASSERT_EQ (sink->left.size(), 1u) << "after an overflow only the newest block";
    EXPECT_FALSE (meter.hasOverflowed());
}

TEST (PannerEngine, NothingGoesToAMeterThatIsNotListening)
{
    EngineRig rig (48000.0, 64);
    // The same 60 blocks that overflow the queue when a listener is registered, so a clear flag
    // shows that nothing piled up.
    rig.runConstant (1.0f, 1.0f, 64 * 60);
    EXPECT_FALSE (rig.dsp().getMeterMessaging()->hasOverflowed());
}
