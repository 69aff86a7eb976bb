// Block processing through the processor, as a host drives it: MIDI-driven
// changes that take effect at their sample, the host hearing about them,
// host bypass, the transport for the engine and the editor, blocks longer
// than prepared, the processing load, and no allocation on the audio path.

#include "dsp/engine/LYR0417DSP.h"
#include "dsp/host/LYRPublicDSP.h"
#include "plugin/KilnPluginServicesFactory.h"
#include "processor/KilnAudioProcessor.h"
#include "processor/KilnTransportReceiver.h"

#include "support/AllocationCounter.h"
#include "support/FakeEditor.h"

#include "support/MessagePump.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>
#include <vector>

//==============================================================================
// Allocation counting (support/AllocationCounter.h replaces operator new here).
using swivel_test::allocationsCounted;
using swivel_test::countingAllocations;
using swivel_test::FakeEditor;
using swivel_test::freesCounted;

namespace
{
using juce::KilnAudioProcessor;
using PositionInfo = juce::AudioPlayHead::PositionInfo;

constexpr int outputGain = 27;
constexpr int masterPan = 1;

/** Stands in for the MIDI map: a controller message moves the parameter whose
    index is the controller number to value / 127, at the message's sample. */
class StandInMidi final : public KilnMidiChangeSource
{
public:
    void addMidiChanges (const juce::MidiBuffer& midi, uint32_t, KilnParameterChanges& changes) noexcept override
    {
        for (const auto event : midi)
            if (event.numBytes == 3 && (event.data[0] & 0xF0) == 0xB0)
                changes.add (uint32_t (std::max (event.samplePosition, 0)), float (event.data[2]) / 127.0f,
                             event.data[1]);
    }
};

class FakePlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> position;
    juce::Optional<PositionInfo> getPosition() const override { return position; }
};

PositionInfo transportAt (double seconds, double ppq, double bpm, bool playing)
{
    PositionInfo info;
    info.setTimeInSeconds (seconds);
    info.setPpqPosition (ppq);
    info.setBpm (bpm);
    info.setIsPlaying (playing);
    info.setFrameRate (juce::AudioPlayHead::FrameRate().withBaseRate (30).withDrop());
    return info;
}

/** Records what the host hears of one parameter: "begin", "value <v>", "end". */
class HostRecorder final : public juce::AudioProcessorParameter::Listener
{
public:
    std::vector<juce::String> heard;

    void parameterValueChanged (int, float value) override { heard.push_back ("value " + juce::String (value, 3)); }
    void parameterGestureChanged (int, bool starting) override { heard.push_back (starting ? "begin" : "end"); }
};

/** A continuous test signal: different noise on each channel. */
float signalAt (int channel, int64_t sample)
{
    const auto x = uint32_t (sample * 2654435761u + uint32_t (channel) * 40503u);
    return float ((x >> 8) & 0xFFFF) / 65535.0f - 0.5f;
}

/** A processor prepared for stereo at 48 kHz with the stand-in MIDI source,
    fed with the continuous test signal. */
struct Rig
{
    KilnAudioProcessor processor;
    StandInMidi midiSource;
    FakePlayHead playHead;
    int64_t samplesFed = 0;

    /** With `standIn`, the stand-in replaces the processor's MIDI map; with
        `services`, the processor has its parameter manager and presets. */
    explicit Rig (int blockSize, bool standIn = true, KilnInstanceServicesFactory* services = nullptr)
        : processor (services)
    {
        if (standIn)
            processor.setMidiChangeSource (&midiSource);
        processor.setPlayHead (&playHead);
        processor.prepareToPlay (48000.0, blockSize);
    }

    /** Fills buffer with the next samples of the test signal. */
    void fill (juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, signalAt (c, samplesFed + i));
        samplesFed += buffer.getNumSamples();
    }

    juce::AudioBuffer<float> run (int numSamples, juce::MidiBuffer midi = {}, bool bypassed = false)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        fill (buffer);
        if (bypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        return buffer;
    }
};

juce::MidiBuffer controllers (std::initializer_list<std::tuple<int, int, int>> positionNumberValue)
{
    juce::MidiBuffer midi;
    for (auto [position, number, value] : positionNumberValue)
        midi.addEvent (juce::MidiMessage::controllerEvent (1, number, value), position);
    return midi;
}

/** The first sample at which two buffers differ, or -1. */
int firstDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    for (int i = 0; i < a.getNumSamples(); ++i)
        for (int c = 0; c < a.getNumChannels(); ++c)
            if (a.getSample (c, i) != b.getSample (c, i))
                return i;
    return -1;
}

struct BlockProcessing : ::testing::Test
{
    juce::ScopedJuceInitialiser_GUI juceInit;
};
} // namespace

//==============================================================================
TEST_F (BlockProcessing, AMidiDrivenChangeTakesEffectExactlyAtItsSample)
{
    // A change at sample k of a 512-sample block must sound exactly like the
    // host splitting the block into k and 512 - k samples with the parameter
    // set in between.
    struct Case
    {
        int position, effectiveAt;
    };
    for (const auto& c : { Case { 100, 100 }, Case { 0, 0 }, Case { 511, 511 }, Case { 700, 511 } })
    {
        Rig moved (512), reference (512);
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ (firstDifference (moved.run (512), reference.run (512)), -1) << "identical rigs";

        const auto withChange = moved.run (512, controllers ({ { c.position, outputGain, 0 } }));

        juce::AudioBuffer<float> split (2, 512);
        if (c.effectiveAt > 0)
        {
            const auto before = reference.run (c.effectiveAt);
            for (int ch = 0; ch < 2; ++ch)
                split.copyFrom (ch, 0, before, ch, 0, c.effectiveAt);
        }
        reference.processor.getKilnParameter (outputGain).setValue (0.0f);
        const auto after = reference.run (512 - c.effectiveAt);
        for (int ch = 0; ch < 2; ++ch)
            split.copyFrom (ch, c.effectiveAt, after, ch, 0, 512 - c.effectiveAt);

        EXPECT_EQ (firstDifference (withChange, split), -1) << "event at " << c.position;
        EXPECT_EQ (moved.processor.getKilnParameter (outputGain).getValue(), 0.0f);

        // and the change is audible: the rigs now differ from a rig without it
        Rig unchanged (512);
        for (int b = 0; b < 5; ++b)
            unchanged.run (512);
        EXPECT_NE (firstDifference (moved.run (512), unchanged.run (512)), -1);
    }
}

TEST_F (BlockProcessing, AControllerBoundInTheMidiMapSplitsTheBlockToo)
{
    Rig mapped (512, false), reference (512);
    mapped.processor.getPluginState().setMidiMap ({ { { KilnMidiMessageType::ControlChange, 74 }, uint32_t (outputGain) } });
    mapped.processor.midiMapUpdated(); // reaches the audio thread with the next block
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ (firstDifference (mapped.run (512), reference.run (512)), -1);

    const auto withChange = mapped.run (512, controllers ({ { 100, 74, 0 } }));
    juce::AudioBuffer<float> split (2, 512);
    const auto before = reference.run (100);
    reference.processor.getKilnParameter (outputGain).setValue (0.0f);
    const auto after = reference.run (412);
    for (int ch = 0; ch < 2; ++ch)
    {
        split.copyFrom (ch, 0, before, ch, 0, 100);
        split.copyFrom (ch, 100, after, ch, 0, 412);
    }
    EXPECT_EQ (firstDifference (withChange, split), -1) << "calls of 100 and 412 samples";
    EXPECT_EQ (mapped.processor.getKilnParameter (outputGain).getValue(), 0.0f);
}

TEST_F (BlockProcessing, TwoChangesAtOnePositionLeaveTheLaterAndTheHostHearsBeginValueEnd)
{
    Rig rig (256);
    HostRecorder pan, gain;
    rig.processor.getKilnParameter (masterPan).addListener (&pan);
    rig.processor.getKilnParameter (outputGain).addListener (&gain);

    rig.run (256, controllers ({ { 40, masterPan, 0 }, { 40, masterPan, 127 }, { 90, outputGain, 0 } }));
    EXPECT_EQ (rig.processor.getKilnParameter (masterPan).getValue(), 1.0f);
    EXPECT_TRUE (pan.heard.empty()) << "the audio thread tells no one";

    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return gain.heard.size() >= 3; }));
    EXPECT_EQ (pan.heard, (std::vector<juce::String> { "begin", "value 1.000", "end" }))
        << "the value inside the gesture, once per parameter";
    EXPECT_EQ (gain.heard, (std::vector<juce::String> { "begin", "value 0.000", "end" }));

    rig.run (256);
    for (int i = 0; i < 20; ++i)
        juce::dispatchNextMessageOnSystemQueue (true);
    EXPECT_EQ (pan.heard.size(), 3u) << "a block without MIDI changes tells the host nothing";

    rig.processor.getKilnParameter (masterPan).removeListener (&pan);
    rig.processor.getKilnParameter (outputGain).removeListener (&gain);
}

TEST_F (BlockProcessing, AChangeBetweenTwoBlocksReachesTheEngineWhicheverThreadMadeIt)
{
    // A block in which nothing changed reads no parameter: every change,
    // also one that lands while a block runs, must reach the engine by the
    // next block.
    constexpr int block = 64;
    Rig rig (block);
    const auto& engine = *rig.processor.getEngineHost()->getEngine();
    const auto engineMismatch = [&] {
        for (int i = 0; i < KilnAudioProcessor::numParameters; ++i)
            if (engine.getParameter (unsigned (i)).value != rig.processor.getKilnParameter (i).getValueForAudio())
                return i;
        return -1;
    };
    rig.run (block);
    ASSERT_EQ (engineMismatch(), -1);

    // one change at a time, made on another thread between two blocks
    for (int i = 0; i < KilnAudioProcessor::numParameters; ++i)
        for (const float value : { 0.3f, 0.7f })
        {
            std::thread ([&] { rig.processor.getKilnParameter (i).setValue (value); }).join();
            rig.run (block);
            EXPECT_EQ (engineMismatch(), -1) << "parameter " << i << " set to " << value;
        }

    // changes racing with the blocks: once they stop, the next block has them all
    uint32_t seed = 1;
    for (int round = 0; round < 20; ++round)
    {
        std::atomic<bool> writing { true };
        std::thread writer ([&] {
            for (int k = 0; k < 2000; ++k)
            {
                seed = seed * 1664525u + 1013904223u;
                const auto index = int ((seed >> 8) % uint32_t (KilnAudioProcessor::numParameters));
                rig.processor.getKilnParameter (index).setValue (float ((seed >> 12) & 0xFF) / 255.0f);
            }
            writing.store (false);
        });
        while (writing.load())
            rig.run (block);
        writer.join();
        rig.run (block);
        EXPECT_EQ (engineMismatch(), -1) << "round " << round;
    }
}

TEST_F (BlockProcessing, ABurstOfChangesInOneBlockSplitsItAtEachChange)
{
    // Several parameters, one of them moved three times, inside one block:
    // the block sounds like the host's calls split at every change.
    constexpr int inputGain = 26;
    struct Change
    {
        int position, parameter, value;
    };
    const std::vector<std::vector<Change>> cases {
        { { 10, outputGain, 20 }, { 11, masterPan, 0 }, { 200, outputGain, 127 }, { 300, inputGain, 90 } },
        { { 0, masterPan, 127 }, { 1, masterPan, 0 }, { 2, masterPan, 64 }, { 511, outputGain, 0 } },
        { { 100, inputGain, 0 }, { 100, outputGain, 0 }, { 101, inputGain, 127 } },
    };
    for (size_t n = 0; n < cases.size(); ++n)
    {
        Rig moved (512), reference (512);
        for (int b = 0; b < 3; ++b)
            ASSERT_EQ (firstDifference (moved.run (512), reference.run (512)), -1) << "identical rigs";

        juce::MidiBuffer midi;
        for (const auto& change : cases[n])
            midi.addEvent (juce::MidiMessage::controllerEvent (1, change.parameter, change.value), change.position);
        const auto withChanges = moved.run (512, midi);

        juce::AudioBuffer<float> split (2, 512);
        int done = 0;
        const auto runUpTo = [&] (int end) {
            if (end == done)
                return;
            const auto piece = reference.run (end - done);
            for (int ch = 0; ch < 2; ++ch)
                split.copyFrom (ch, done, piece, ch, 0, end - done);
            done = end;
        };
        for (const auto& change : cases[n])
        {
            runUpTo (change.position);
            reference.processor.getKilnParameter (change.parameter).setValue (float (change.value) / 127.0f);
        }
        runUpTo (512);

        EXPECT_EQ (firstDifference (withChanges, split), -1) << "case " << n;
    }
}

TEST_F (BlockProcessing, HostBypassCrossfadesToTheLatencyCompensatedInputAndBack)
{
    constexpr int block = 256;
    Rig rig (block);
    const int latency = rig.processor.getLatencySamples();
    ASSERT_GT (latency, 0);
    auto& power = rig.processor.getKilnParameter (0);
    rig.processor.getKilnParameter (masterPan).setValueNotifyingHost (0.0f); // hard left

    // How far the next block is from the input delayed by the latency.
    const auto dryError = [&] (bool bypassed) {
        const int64_t firstSample = rig.samplesFed;
        const auto out = rig.run (block, {}, bypassed);
        float worst = 0.0f;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < block; ++i)
                worst = std::max (worst, std::abs (out.getSample (c, i) - signalAt (c, firstSample + i - latency)));
        return worst;
    };

    for (int b = 0; b < 40; ++b)
        rig.run (block);
    EXPECT_GT (dryError (false), 0.1f) << "processed: not the dry signal";

    for (int b = 0; b < 40; ++b) // 200 ms, well past the crossfade
        rig.run (block, {}, true);
    EXPECT_LT (dryError (true), 1e-6f)
        << "bypassed: the input, delayed by the reported latency";
    EXPECT_EQ (power.getValue(), 1.0f) << "the power parameter itself is untouched";

    for (int b = 0; b < 40; ++b)
        rig.run (block);
    EXPECT_GT (dryError (false), 0.1f) << "processed again";
}

TEST_F (BlockProcessing, TheEngineGetsTheTransportPerSubBlockAndKeepsItWhenTheHostGivesNone)
{
    Rig rig (512);
    const auto& engine = *rig.processor.getEngineHost()->getEngine();

    rig.playHead.position = transportAt (10.0, 20.0, 120.0, true);
    rig.run (512, controllers ({ { 100, outputGain, 60 }, { 200, outputGain, 70 } }));
    EXPECT_DOUBLE_EQ (engine.getTimeInSeconds(), 10.0 + 200.0 / 48000.0) << "the last sub-block starts at 200";
    EXPECT_DOUBLE_EQ (engine.getPpqPosition(), 20.0 + 200.0 / 48000.0 * 2.0);
    EXPECT_EQ (engine.getBpm(), 120.0);
    EXPECT_EQ (engine.getFrameRate(), 7) << "30 drop";
    EXPECT_TRUE (engine.isPlaying());

    rig.playHead.position = {}; // a block without position information
    rig.run (512);
    EXPECT_DOUBLE_EQ (engine.getTimeInSeconds(), 10.0 + 200.0 / 48000.0);
    EXPECT_EQ (engine.getBpm(), 120.0);
    EXPECT_TRUE (engine.isPlaying());

    PositionInfo tempoOnly;
    tempoOnly.setBpm (90.0);
    rig.playHead.position = tempoOnly;
    rig.run (512);
    EXPECT_EQ (engine.getBpm(), 120.0) << "a tempo without a position is not handed over";
    EXPECT_FALSE (engine.isPlaying()) << "the play state always is";

    rig.processor.setPlayHead (nullptr);
    rig.run (512); // no play head at all: nothing changes, nothing breaks
    EXPECT_EQ (engine.getBpm(), 120.0);
}

TEST_F (BlockProcessing, TransportNewsReachesARegisteredEditorOnly)
{
    Rig rig (128);
    FakeEditor editor;
    KilnTransportReceiver::setLookup (FakeEditor::lookup);
    auto& timerQueue = rig.processor.editorTimerQueue;
    auto& renderQueue = rig.processor.editorRenderQueue;

    rig.playHead.position = transportAt (1.0, 2.0, 100.0, true);
    rig.run (128);
    EXPECT_EQ (timerQueue.getNumPending() + renderQueue.getNumPending(), 0) << "no editor: nothing queued";

    timerQueue.registerConsumer();
    renderQueue.registerConsumer();
    rig.playHead.position = transportAt (1.0, 2.0, 100.0, false);
    rig.run (128); // the engine now holds "stopped"
    timerQueue.drain (editor.asEditor());
    renderQueue.drain (editor.asEditor());
    EXPECT_EQ (editor.restarts, 0) << "stopping does not restart the sketch";

    rig.playHead.position = transportAt (1.5, 3.0, 110.0, true);
    rig.run (128);
    rig.run (128); // still playing: no second play-state job
    timerQueue.drain (editor.asEditor());
    renderQueue.drain (editor.asEditor());
    EXPECT_EQ (editor.restarts, 1) << "starting restarts it, once";
    EXPECT_EQ (editor.tempo.value, 110.0);
    EXPECT_EQ (editor.tempo.previous, 100.0);
    EXPECT_TRUE (editor.tempo.rose);
    ASSERT_EQ (editor.sketchData.size(), 3u);
    EXPECT_EQ (editor.sketchData.back(), (std::pair<double, double> { 3.0, 110.0 }));

    timerQueue.unregisterConsumer();
    renderQueue.unregisterConsumer();
    KilnTransportReceiver::setLookup (nullptr);
}

TEST_F (BlockProcessing, AResetOnTheAudioThreadQueuesTheSketchResetWithoutAllocating)
{
    FakeEditor editor;
    KilnTransportReceiver::setLookup (FakeEditor::lookup);
    auto expectQueuedResets = [&editor] (KilnAudioProcessor& processor, const char* what) {
        auto& renderQueue = processor.editorRenderQueue;
        processor.reset();
        EXPECT_EQ (renderQueue.getNumPending(), 0) << what << ": no editor, nothing queued";

        renderQueue.registerConsumer();
        int allocations = 0, frees = 0;
        std::thread audioThread ([&] {
            countingAllocations = true;
            for (int i = 0; i < 3; ++i)
                processor.reset();
            countingAllocations = false;
            allocations = std::exchange (allocationsCounted, 0);
            frees = std::exchange (freesCounted, 0);
        });
        audioThread.join();
        EXPECT_EQ (allocations, 0) << what;
        EXPECT_EQ (frees, 0) << what;
        editor.resets = 0;
        renderQueue.drain (editor.asEditor());
        EXPECT_EQ (editor.resets, 3) << what;
        renderQueue.unregisterConsumer();
    };
    Rig rig (128);
    expectQueuedResets (rig.processor, "prepared");
    KilnAudioProcessor unprepared;
    expectQueuedResets (unprepared, "without an engine");
    KilnTransportReceiver::setLookup (nullptr);
}

TEST_F (BlockProcessing, ABlockLongerThanPreparedMatchesPreparedSizeBlocks)
{
    Rig longBlocks (128), shortBlocks (128);
    longBlocks.playHead.position = transportAt (0.0, 0.0, 120.0, true);
    shortBlocks.playHead.position = transportAt (0.0, 0.0, 120.0, true);

    // 384 samples at once, with a change at 200, against three blocks of 128
    // with the same change at 72 of the second.
    const auto whole = longBlocks.run (384, controllers ({ { 200, outputGain, 10 } }));
    juce::AudioBuffer<float> pieces (2, 384);
    const juce::MidiBuffer midi[] = { {}, controllers ({ { 72, outputGain, 10 } }), {} };
    for (int p = 0; p < 3; ++p)
    {
        shortBlocks.playHead.position = transportAt (p * 128 / 48000.0, p * 128 / 24000.0, 120.0, true);
        const auto part = shortBlocks.run (128, midi[p]);
        for (int c = 0; c < 2; ++c)
            pieces.copyFrom (c, p * 128, part, c, 0, 128);
    }
    EXPECT_EQ (firstDifference (whole, pieces), -1);
    EXPECT_GT (whole.getMagnitude (0, 384), 0.0f);
    EXPECT_DOUBLE_EQ (longBlocks.processor.getEngineHost()->getEngine()->getTimeInSeconds(), 256 / 48000.0);
}

TEST_F (BlockProcessing, MeasuresTheLoadOfBlocksWithSamplesWhileEnabled)
{
    Rig rig (256);
    auto& usage = *rig.processor.getProcessingUsage();
    EXPECT_NE (rig.processor.getProcessingUsage(), rig.processor.getRenderUsage());

    rig.run (256);
    EXPECT_EQ (usage.value.load(), -1.0f) << "off until the diagnostics display enables it";

    usage.enabled = true;
    rig.run (256);
    rig.run (256);
    EXPECT_EQ (usage.count, 2);
    EXPECT_GE (usage.value.load(), 0.0f);

    rig.run (0);
    EXPECT_EQ (usage.count, 2) << "a block of 0 samples takes no measurement";
    EXPECT_FALSE (usage.running);
}

TEST_F (BlockProcessing, NothingOnTheAudioPathAllocates)
{
    // The processor as the plug-in builds it (its parameter manager listens
    // to every parameter), with its own MIDI map, bound before counting starts.
    swivel_test::TempFolder noPresetFiles;
    KilnPluginServicesFactory services ({ noPresetFiles / "user.json", noPresetFiles / "factory.json" });
    Rig rig (128, false, &services);
    ASSERT_NE (rig.processor.getParameterManager(), nullptr);
    rig.processor.getPluginState().setMidiMap ({ { { KilnMidiMessageType::ControlChange, outputGain }, uint32_t (outputGain) },
                                                 { { KilnMidiMessageType::ControlChange, masterPan }, uint32_t (masterPan) },
                                                 { { KilnMidiMessageType::ControlChange, 0 }, 0u } });
    rig.processor.midiMapUpdated();
    rig.run (128);
    FakeEditor editor;
    rig.processor.editorTimerQueue.registerConsumer();
    rig.processor.editorRenderQueue.registerConsumer();
    rig.processor.getProcessingUsage()->enabled = true;

    // A meter consumer registered on the engine's transport as the editor's
    // sketch registers one: every block is copied into its queue.
    rig.processor.uiParamsForRender.read();
    const auto meters = rig.processor.uiParamsForRender.current().meterMessaging.lock();
    ASSERT_NE (meters, nullptr);
    unsigned int metered = 0;
    bool queueFilled = false;
    meters->detach();
    meters->registerStream (LYR0417DSP::meterSlot, 0, 2, 128, [&metered] (const MeterData&) { ++metered; });
    meters->setClosing (false);
    ASSERT_TRUE (meters->isActive (LYR0417DSP::meterSlot, 0));

    // Everything a block can do: MIDI-driven changes (and the job telling the
    // host), host automation on the audio thread, transport with editor news,
    // host bypass, longer blocks than prepared, blocks of 0 samples, and the
    // load measurement.
    const auto midi = controllers ({ { 3, outputGain, 20 }, { 3, masterPan, 90 }, { 77, 0, 0 }, { 300, outputGain, 90 } });
    std::vector<juce::AudioBuffer<float>> buffers;
    for (int n : { 128, 64, 1, 400, 0, 128 })
        buffers.emplace_back (2, n);
    auto& automated = rig.processor.getKilnParameter (KilnParam::StereoWidth);

    int allocations = 0, frees = 0;
    for (int round = 0; round < 30; ++round)
    {
        rig.playHead.position = transportAt (round * 0.01, round * 0.02, 100.0 + round % 3, round % 4 < 2);
        std::thread audioThread ([&] {
            for (auto& buffer : buffers)
            {
                rig.fill (buffer);
                auto blockMidi = midi;
                countingAllocations = true;
                automated.setValueNotifyingHost (float (round % 10) / 10.0f);
                if (round % 5 == 4)
                    rig.processor.processBlockBypassed (buffer, blockMidi);
                else
                    rig.processor.processBlock (buffer, blockMidi);
                countingAllocations = false;
                allocations += std::exchange (allocationsCounted, 0);
                frees += std::exchange (freesCounted, 0);
            }
        });
        audioThread.join();
        // Rounds 10 to 18 deliver nothing: the queue fills and drops blocks.
        queueFilled = queueFilled || meters->hasOverflowed();
        if (round < 10 || round > 18)
            meters->deliverPending();
        rig.processor.editorTimerQueue.drain (editor.asEditor());
        rig.processor.editorRenderQueue.drain (editor.asEditor());
        juce::dispatchNextMessageOnSystemQueue (true);
    }
    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (frees, 0);
    EXPECT_NE (rig.processor.getKilnParameter (outputGain).getValue(), 0.5f) << "the map moved the parameter";
    EXPECT_EQ (automated.getValue(), 0.9f) << "the host moved the parameter";
    EXPECT_EQ (rig.processor.getUndoManager().getNumSteps(), 0u) << "neither the host's nor MIDI's changes are undo steps";
    EXPECT_GT (metered, 30u) << "the blocks reached the meter";
    EXPECT_TRUE (queueFilled);
    meters->detach();

    countingAllocations = true;
    swivel_test::allocateAndFreeOneInt();
    countingAllocations = false;
    EXPECT_EQ (std::exchange (allocationsCounted, 0), 1) << "the counter sees allocations";
    EXPECT_EQ (std::exchange (freesCounted, 0), 1) << "and frees";

    rig.processor.editorTimerQueue.unregisterConsumer();
    rig.processor.editorRenderQueue.unregisterConsumer();
}

// MIDI learn may allocate on the audio thread (its new binding and the job
// that stores a copy of the map), but nothing of it is freed there: the job
// dies on the message thread after it ran, so the blocks whose jobs later
// reuse its slot of the ring free nothing.
TEST_F (BlockProcessing, ALearnJobIsFreedOffTheAudioThread)
{
    Rig rig (128, false);
    rig.processor.getPluginState().setMidiMap ({ { { KilnMidiMessageType::ControlChange, 1 }, uint32_t (outputGain) } });
    rig.processor.midiMapUpdated();
    rig.run (128);
    HostRecorder gain;
    rig.processor.getKilnParameter (outputGain).addListener (&gain);

    rig.processor.midiLearnTarget = masterPan;
    rig.processor.midiLearnActive = true;
    rig.run (128, controllers ({ { 5, 21, 100 } }));
    rig.processor.midiLearnActive = false;

    int frees = 0;
    for (int block = 0; block < 120; ++block) // more jobs than the ring has slots
    {
        auto midi = controllers ({ { 10, 1, block % 2 == 0 ? 0 : 127 } });
        juce::AudioBuffer<float> buffer (2, 128);
        rig.fill (buffer);
        countingAllocations = true;
        rig.processor.processBlock (buffer, midi);
        countingAllocations = false;
        frees += std::exchange (freesCounted, 0);
        allocationsCounted = 0;
        // The job of this block has run once the host heard its change.
        ASSERT_TRUE (swivel_test::pumpUntil ([&] { return gain.heard.size() >= size_t (3 * (block + 1)); }));
    }
    EXPECT_EQ (frees, 0);
    EXPECT_EQ (rig.processor.getPluginState().getMidiMap().size(), 2u) << "the binding was learned and stored";
    rig.processor.getKilnParameter (outputGain).removeListener (&gain);
}
