/*
 * Exercises the base class of the engines without any audio: parameter records, transport edges,
 * latency, children, resets and host configurations. TestDSP is the smallest engine that can be
 * built on it, and the tests call its setters directly. They follow the cycle of one block: values
 * and transport are handed over, updateFlags runs the playback hook if it is due, and clearChanges
 * ends the block by dropping the change flags. A new engine starts with everything marked as
 * changed, so many tests call clearChanges before they look for a particular change.
 */
#include "dsp/framework/LYRAbstractDSP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using HostConfig = LYRAbstractDSP::HostConfig;
using Snap = LYRAbstractDSP::Snap;

// A valid configuration that the tests alter one aspect at a time. Fields not set here keep the
// defaults of HostConfig.
HostConfig monoInStereoOut (int blockSize = 512, double sampleRate = 48000.0)
{
    HostConfig c;
    c.blockSize = blockSize;
    c.sampleRate = sampleRate;
    c.numInputChannels = 1;
    c.numOutputChannels = 2;
    c.inputLayout = 0;
    c.outputLayout = 1;
    c.inputChannelTypes = { 3 };
    c.wrapperType = 2;
    return c;
}

// The length of this list is the number of parameters, so 3 is the first index outside it. Most
// hand-over tests use parameter 1, which starts at 4.
const std::vector<float> defaults { 1.0f, 4.0f, 0.0f };

// Rounds to whole numbers, as an engine's snap transform would to its step.
float roundToWhole (unsigned int, float v)
{
    // std::round takes halves away from zero; here 4.3 becomes 4 and 6.4 becomes 6.
    return std::round (v);
}

// Three parameters and five meter slots. The using declarations open up members of the base class
// that the tests call or alter from outside.
struct TestDSP : LYRAbstractDSP
{
    // Passing nullptr for snap gives an engine without a transform, which one of the tests needs.
    explicit TestDSP (const HostConfig& config = monoInStereoOut(), unsigned int factor = 0,
                      ParameterTransform snap = roundToWhole)
        : LYRAbstractDSP (config, factor, defaults, 0, 5, std::move (snap), nullptr)
    {
    }

    void process (const LYRChannelArray<float>&, LYRChannelArray<float>&, const LYRChannelArray<float>*,
                  unsigned int, bool) override
    {
    }

    // Only counts, so a test can tell whether the hook ran on the parent, on a child, or not at
    // all.
    void onPlaybackStart() override { ++playbackStarts; }

    using LYRAbstractDSP::addChild;
    using LYRAbstractDSP::declareLatency;
    using LYRAbstractDSP::parameters;

    int playbackStarts = 0;
};

struct Flags
{
    float value, previous;
    bool changed, rose, fell;
};

// Uses EXPECT throughout, so one failing record shows all of its wrong fields at once. The jump
// flag is not compared.
void expectRecord (const LYRAbstractDSP::ParameterState& r, const Flags& f)
{
    EXPECT_EQ (r.value, f.value);
    EXPECT_EQ (r.previous, f.previous);
    EXPECT_EQ (r.changed, f.changed);
    EXPECT_EQ (r.rose, f.rose);
    EXPECT_EQ (r.fell, f.fell);
}
}

//==============================================================================
TEST (LYRAbstractDSP, TheFirstBlockAfterConstructionOrResetSeesEveryParameterChanged)
{
    TestDSP dsp;
    ASSERT_EQ (dsp.getNumParameters(), 3u);
    // Changed without an edge: previous equals the value, so neither rose nor fell is set.
    for (unsigned int i = 0; i < 3; ++i)
        expectRecord (dsp.getParameter (i), { defaults[i], defaults[i], true, false, false });
    EXPECT_TRUE (dsp.isPlayingChanged());
    EXPECT_FALSE (dsp.isPlaying());
    EXPECT_TRUE (dsp.isTempoChanged());
    EXPECT_TRUE (dsp.getMeterEnabled().changed);

    dsp.clearChanges();
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_FALSE (dsp.getParameter (i).changed);
    EXPECT_FALSE (dsp.isPlayingChanged());
    EXPECT_FALSE (dsp.isTempoChanged());

    // A reset: the values stay, and the next block takes each one afresh.
    dsp.setParameter (1, defaults[1] + 1.0f);
    // Clears the flags left by the hand-over, so that those found after the reset can only come
    // from the reset itself. It also brings previous up to 5, the value now held.
    dsp.clearChanges();
    dsp.reset();
    for (unsigned int i = 0; i < 3; ++i)
    {
        const float value = i == 1 ? defaults[1] + 1.0f : defaults[i];
        expectRecord (dsp.getParameter (i), { value, value, true, false, false });
    }
}

TEST (LYRAbstractDSP, HandOversWithinOneBlockAccumulateTheirEdges)
{
    // The records expected after several values arrive within one block. For 5 then 3, starting
    // from 4: the first sets rose, the second sets fell and leaves previous at 5, and neither edge
    // cancels the other. In 5, 5, 7 the repeated 5 does nothing.
    struct Case
    {
        std::vector<float> handedOver; // to parameter 1, which holds 4
        Flags expected;
    };
    // clang-format off
    const std::vector<Case> cases {
        { { 4.0f }, { 4.0f, 4.0f, false, false, false } },        // the value it holds
        { { 6.0f }, { 6.0f, 4.0f, true, true, false } },
        { { 2.0f, 1.0f }, { 1.0f, 2.0f, true, false, true } },    // previous = before the last change
        { { 5.0f, 3.0f }, { 3.0f, 5.0f, true, true, true } },     // rose and fell
        { { 5.0f, 4.0f }, { 4.0f, 5.0f, true, true, true } },     // back where it was: still changed
        { { 5.0f, 5.0f, 7.0f }, { 7.0f, 5.0f, true, true, false } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("hand-overs: " + std::to_string (c.handedOver.size()) + ", last "
                      + std::to_string (c.handedOver.back()));
        TestDSP dsp;
        // Needed before the hand-overs: a new engine has changed set already, and the first case
        // expects it to be false.
        dsp.clearChanges();
        for (float v : c.handedOver)
            dsp.setParameter (1, v);
        expectRecord (dsp.getParameter (1), c.expected);
        expectRecord (dsp.getParameter (0), { 1.0f, 1.0f, false, false, false });

        // Ending the block keeps the value, brings previous up to it and drops all three flags.
        dsp.clearChanges();
        expectRecord (dsp.getParameter (1), { c.expected.value, c.expected.value, false, false, false });
    }
}

TEST (LYRAbstractDSP, SnappingJumpsAndIndicesOutsideTheList)
{
    TestDSP dsp;
    dsp.clearChanges();

    dsp.setParameter (1, 4.3f, Snap::yes); // snaps back to the value held: nothing changes
    expectRecord (dsp.getParameter (1), { 4.0f, 4.0f, false, false, false });
    dsp.setParameter (1, 6.4f, Snap::yes);
    expectRecord (dsp.getParameter (1), { 6.0f, 4.0f, true, true, false });
    dsp.setParameter (1, 6.4f); // unsnapped values are taken as they are
    EXPECT_EQ (dsp.getParameter (1).value, 6.4f);

    dsp.clearChanges();
    // previous follows the value to 9, so changed is set while rose and fell stay false. The flag
    // is used up by that one change.
    dsp.parameters[2].jump = true; // the next change is taken without an edge
    dsp.setParameter (2, 9.0f);
    expectRecord (dsp.getParameter (2), { 9.0f, 9.0f, true, false, false });
    EXPECT_FALSE (dsp.getParameter (2).jump);

    dsp.parameters[2].jump = true;
    dsp.clearChanges();
    EXPECT_TRUE (dsp.getParameter (2).jump); // clearChanges keeps jump

    // These two calls need only return without harm; a host may hand over an index the engine does
    // not have.
    dsp.setParameter (3, 1.0f); // no such parameter: ignored
    dsp.setParameter (1000, 1.0f);

    // With an empty transform, snapping calls an empty std::function, which throws. The next line
    // shows the order of work: the raw value is compared with the one held before the transform is
    // called.
    TestDSP noSnap (monoInStereoOut(), 0, nullptr);
    EXPECT_THROW (noSnap.setParameter (1, 2.0f, Snap::yes), std::bad_function_call);
    EXPECT_NO_THROW (noSnap.setParameter (1, 4.0f, Snap::yes)); // equal: returns before snapping
}

TEST (LYRAbstractDSP, LatencyIsDeclaredOnce)
{
    // The first declaration stands, and the 7 is ignored. A child adds its own latency to it: 5 +
    // 2 = 7.
    TestDSP dsp;
    EXPECT_EQ (dsp.getLatencySamples(), 0);
    dsp.declareLatency (5);
    dsp.declareLatency (7);
    EXPECT_EQ (dsp.getLatencySamples(), 5);
    EXPECT_EQ (dsp.getReportedLatencySamples(), 5);

    auto child = std::make_shared<TestDSP>();
    child->declareLatency (2);
    dsp.addChild (child);
    EXPECT_EQ (dsp.getLatencySamples(), 7);
    EXPECT_EQ (dsp.getReportedLatencySamples(), 7);
}

TEST (LYRAbstractDSP, PlaybackStartHookAndTransportEdges)
{
    TestDSP dsp;
    auto child = std::make_shared<TestDSP>();
    dsp.addChild (child);

    // The hook needs a change into playing. The change flag alone, as set in a new engine, is not
    // enough.
    dsp.updateFlags(); // playingChanged is set at first, but not playing
    EXPECT_EQ (dsp.playbackStarts, 0);
    dsp.clearChanges();

    // Transport state reaches the child within the setter, before updateFlags; the hooks of both
    // run only in updateFlags.
    dsp.setPlaying (true);
    dsp.setTempoAndPosition (8.0, 120.0);
    EXPECT_TRUE (dsp.isPlayStarted());
    EXPECT_TRUE (dsp.isTempoChanged());
    EXPECT_TRUE (child->isPlayStarted());
    dsp.updateFlags();
    EXPECT_EQ (dsp.playbackStarts, 1);
    EXPECT_EQ (child->playbackStarts, 1);
    dsp.clearChanges();
    EXPECT_TRUE (dsp.wasPlaying());

    // The position moves from 8 to 9 while the tempo stays at 120, so no tempo change is flagged,
    // yet the child still receives the new position.
    dsp.setTempoAndPosition (9.0, 120.0);
    EXPECT_FALSE (dsp.isTempoChanged());
    EXPECT_EQ (child->getPpqPosition(), 9.0);

    dsp.setPlaying (false);
    EXPECT_TRUE (dsp.isPlayStopped());
    dsp.clearChanges();

    // While suspended, a start of playback leaves the count at 1. The reset below runs the hook
    // regardless and raises it to 2.
    dsp.setSuspendStartHook (true); // offline rendering
    dsp.setPlaying (true);
    dsp.updateFlags();
    EXPECT_EQ (dsp.playbackStarts, 1);
    EXPECT_TRUE (child->isStartHookSuspended());

    dsp.reset(); // always runs the hook, for the children too
    EXPECT_EQ (dsp.playbackStarts, 2);
    EXPECT_EQ (child->playbackStarts, 2);
}

TEST (LYRAbstractDSP, ResetReachesEveryBlockBeforeTheHook)
{
    // A minimal processing block that logs its number when it is reset. It is handed nothing but a
    // configuration, so that is its only link to the engine. log is declared before the blocks
    // because they keep a pointer to it.
    struct Block : LYRAudioBase
    {
        Block (const Config& c, std::vector<int>& log, int id) : LYRAudioBase (c), resets (&log), number (id) {}
        void reset() override { resets->push_back (number); }
        std::vector<int>* resets;
        int number;
    };

    TestDSP dsp;
    std::vector<int> log;
    // The three blocks take three different configurations of the engine, and each of these must
    // lead to the same resetter. The log shows them reset in the order they were built.
    Block first (dsp.getConfig(), log, 1);
    Block second (dsp.getStereoConfig(), log, 2);
    Block third (dsp.getHostRateConfig(), log, 3);
    dsp.reset();
    EXPECT_EQ (log, (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ (dsp.playbackStarts, 1);
}

TEST (LYRAbstractDSP, ConfigurationsFollowTheOversamplingFactor)
{
    TestDSP plain;
    // A factor of 0 leaves block size and sample rate as the host gave them.
    EXPECT_EQ (plain.getProcessingBlockSize(), 512);
    EXPECT_EQ (plain.getProcessingSampleRate(), 48000.0);
    EXPECT_EQ (plain.getHostBlockSize(), 512);
    EXPECT_EQ (plain.getConfig().numChannels, 2);
    EXPECT_EQ (plain.getInputConfig().numChannels, 1);
    EXPECT_EQ (plain.getMonoConfig().numChannels, 1);
    EXPECT_EQ (plain.getStereoConfig().numChannels, 2);
    EXPECT_EQ (plain.getConfig().resetter, plain.getResetter());
    ASSERT_NE (plain.getMeterMessaging(), nullptr);
    EXPECT_EQ (plain.getMeterMessaging()->getNumMeterSlots(), 5u);

    // With a factor of 2 the processing side sees 256 * 2 = 512 samples at 44100 * 2 = 88200 Hz,
    // while the host values and the host-rate configuration keep 256 and 44100.
    TestDSP doubled (monoInStereoOut (256, 44100.0), 2);
    EXPECT_EQ (doubled.getProcessingBlockSize(), 512);
    EXPECT_EQ (doubled.getProcessingSampleRate(), 88200.0);
    EXPECT_EQ (doubled.getHostBlockSize(), 256);
    EXPECT_EQ (doubled.getHostSampleRate(), 44100.0);
    EXPECT_EQ (doubled.getHostRateConfig().blockSize, 256);
    EXPECT_EQ (doubled.getConfig().sampleRate, 88200.0);
}

TEST (LYRAbstractDSP, UnbuildableConfigurationsAreNamedBeforeAnythingIsBuilt)
{
    // The text that problem() must give for a configuration. The constructor must throw the same
    // text behind the class name.
    struct Case
    {
        HostConfig config;
        unsigned int factor;
        const char* problem;
    };

    auto withChannels = [] (unsigned int in, unsigned int sidechain) {
        HostConfig c = monoInStereoOut();
        c.numInputChannels = in;
        c.numSidechainChannels = sidechain;
        return c;
    };

    // The large rows aim at overflow: 2^30 * 4 = 2^32 does not fit in an int, doubling the largest
    // double gives infinity, and 2^31 + 2^31 channels would wrap to 0 in 32 bits and look
    // harmless.
    const std::vector<Case> cases {
        { monoInStereoOut (0), 0, "the block size must be at least 1 sample" },
        { monoInStereoOut (-64), 0, "the block size must be at least 1 sample" },
        { monoInStereoOut (512, 0.0), 0, "the sample rate must be a finite number of Hz above 0" },
        { monoInStereoOut (512, -44100.0), 0, "the sample rate must be a finite number of Hz above 0" },
        { monoInStereoOut (512, std::nan ("")), 0, "the sample rate must be a finite number of Hz above 0" },
        { monoInStereoOut (512, std::numeric_limits<double>::infinity()), 0,
          "the sample rate must be a finite number of Hz above 0" },
        { monoInStereoOut (1 << 30), 4, "the block size times the oversampling factor is too large" },
        { monoInStereoOut (512, std::numeric_limits<double>::max()), 2,
          "the sample rate times the oversampling factor is too large" },
        { withChannels (std::numeric_limits<unsigned int>::max(), 0), 0, "there are too many channels" },
        { withChannels (1u << 31, 1u << 31), 0, "there are too many channels" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.problem);
        EXPECT_EQ (c.config.problem (c.factor), c.problem);
        EXPECT_FALSE (c.config.isValid (c.factor));
        // ADD_FAILURE lets the remaining rows run, where FAIL would leave the test. An exception
        // of another type is not caught here and fails the test.
        try
        {
            TestDSP dsp (c.config, c.factor);
            ADD_FAILURE() << "built an engine for a bad configuration";
        }
        catch (const std::invalid_argument& e)
        {
            EXPECT_EQ (std::string (e.what()), std::string ("LYRAbstractDSP: ") + c.problem);
        }
    }

    EXPECT_TRUE (monoInStereoOut().isValid());
    // The smallest block size, one sample, is still valid, even with a factor of 16.
    EXPECT_TRUE (monoInStereoOut (1, 8000.0).isValid (16));
}

TEST (LYRAbstractDSP, ConfigurationsAreEqualWhenEveryFieldIs)
{
    const HostConfig a = monoInStereoOut();
    HostConfig b = a;
    EXPECT_EQ (a, b);
    b.inputChannelTypes = { 3, 4 };
    EXPECT_NE (a, b);
    // Starts again from a, so that the next comparison differs in wrapperType alone.
    b = a;
    b.wrapperType = 8;
    EXPECT_NE (a, b);
}

TEST (LYRAbstractDSP, DoublePrecisionBlocksAreRefused)
{
    TestDSP dsp;
    LYRChannelArray<double> in (1), out (2);
    try
    {
        // Must throw instead of returning silently, since a quiet return would leave the host with
        // an output that nobody filled.
        dsp.process64 (in, out, nullptr, 1, false);
        FAIL() << "process64 must throw";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "Unimplemented 64-bit process function!");
    }
}
