// The processor driven from several threads at once, as careless hosts drive
// it: an audio thread processes blocks inside the callback lock (as JUCE's
// wrappers do), one host thread prepares at changing rates and block sizes
// and resets, another saves and loads states, the message thread runs the
// jobs, and MIDI learn runs on the audio thread meanwhile. Run under
// ThreadSanitizer (ctest -L stress) and AddressSanitizer.

#include "processor/KilnAudioProcessor.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

using juce::KilnAudioProcessor;
using Type = KilnMidiMessageType;

namespace
{
constexpr int numParameters = KilnAudioProcessor::numParameters;
constexpr int masterPan = 1, outputGain = 27;

/** A saved state with every value at a fraction of its range and a map of
    one controller to master pan. */
juce::MemoryBlock stateWith (float value, int controller)
{
    KilnAudioProcessor source;
    for (int i = 0; i < numParameters; ++i)
        source.getKilnParameter (i).setValue (value);
    source.getPluginState().setMidiMap ({ { { Type::ControlChange, controller }, uint32_t (masterPan) } });
    juce::MemoryBlock block;
    source.getStateInformation (block);
    return block;
}

std::array<float, numParameters> valuesOf (KilnAudioProcessor& processor)
{
    std::array<float, numParameters> values {};
    for (int i = 0; i < numParameters; ++i)
        values[size_t (i)] = processor.getKilnParameter (i).getValue();
    return values;
}

/** Runs one block the way JUCE's wrappers do: inside the callback lock. */
void processAsAWrapperDoes (KilnAudioProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedLock audioCallback (processor.getCallbackLock());
    processor.processBlock (buffer, midi);
}
} // namespace

TEST (ProcessorThreads, HostThreadsPrepareResetSaveAndLoadWhileBlocksRun)
{
    juce::ScopedJuceInitialiser_GUI juceInit; // this thread is the message thread
    KilnAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    const juce::MemoryBlock states[] = { stateWith (0.25f, 20), stateWith (0.75f, 30) };
    std::atomic<int> hostThreadsRunning { 2 };
    std::atomic<int> nonFiniteBlocks { 0 };
    std::atomic<int> blocksProcessed { 0 };
    std::atomic<bool> finalLoadComing { false }, midiStopped { false };

    std::thread audio ([&] {
        std::mt19937 random (1);
        juce::AudioBuffer<float> buffer (2, 1024);
        for (int block = 0; hostThreadsRunning.load() > 0 || block < 200; ++block)
        {
            const int n = int (random() % 600); // sometimes longer than prepared, sometimes 0
            buffer.setSize (2, n, false, false, true);
            for (int c = 0; c < 2; ++c)
                for (int k = 0; k < n; ++k)
                    buffer.setSample (c, k, 0.5f * std::sin (0.01f * float (block * 600 + k + c * 7)));

            // Mapped controllers, and learning now and then, until the last load.
            juce::MidiBuffer midi;
            if (finalLoadComing.load())
                midiStopped = true;
            const bool learning = ! midiStopped.load() && block % 50 < 5;
            processor.midiLearnTarget = learning ? outputGain : -1;
            processor.midiLearnActive = learning;
            if (learning)
                midi.addEvent (juce::MidiMessage::controllerEvent (2, 40 + block % 10, 64), 0);
            else if (! midiStopped.load() && block % 3 == 0)
                midi.addEvent (juce::MidiMessage::controllerEvent (1, 20 + 10 * (block % 2), block % 128),
                               std::max (n - 1, 0));

            processAsAWrapperDoes (processor, buffer, midi);
            for (int c = 0; c < 2; ++c)
                for (int k = 0; k < n; ++k)
                    if (! std::isfinite (buffer.getSample (c, k)))
                    {
                        ++nonFiniteBlocks;
                        c = 2;
                        break;
                    }
            ++blocksProcessed;
        }
    });

    std::thread preparing ([&] {
        const std::pair<double, int> configurations[] = { { 48000.0, 256 }, { 44100.0, 64 }, { 96000.0, 512 }, { 48000.0, 32 } };
        for (int round = 0; round < 60; ++round)
        {
            const auto [rate, size] = configurations[round % 4];
            processor.prepareToPlay (rate, size);
            processor.reset();
            if (round % 5 == 0)
                processor.releaseResources();
        }
        --hostThreadsRunning;
    });

    std::thread saving ([&] {
        for (int round = 0; round < 120; ++round)
        {
            const auto& state = states[round % 2];
            processor.setStateInformation (state.getData(), int (state.getSize()));
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            EXPECT_GT (saved.getSize(), 0u);
        }

        // The last load comes after the last MIDI event and learn.
        finalLoadComing = true;
        while (! midiStopped.load())
            std::this_thread::yield();
        processor.setStateInformation (states[1].getData(), int (states[1].getSize()));
        --hostThreadsRunning;
    });

    // The message thread: runs the announcements and the learn jobs meanwhile.
    while (hostThreadsRunning.load() > 0 || blocksProcessed.load() < 200)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

    audio.join();
    preparing.join();
    saving.join();
    swivel_test::pumpPending();

    EXPECT_EQ (nonFiniteBlocks.load(), 0);

    // No torn state: the last state loaded, exactly, and its map both stored
    // and played (a learn job that predates the load never overwrites it).
    KilnAudioProcessor expected;
    expected.setStateInformation (states[1].getData(), int (states[1].getSize()));
    EXPECT_EQ (valuesOf (processor), valuesOf (expected));

    juce::AudioBuffer<float> buffer (2, 64);
    juce::MidiBuffer midi;
    processAsAWrapperDoes (processor, buffer, midi); // takes the last hand-over
    const KilnMidiMap loadedMap { { { Type::ControlChange, 30 }, uint32_t (masterPan) } };
    EXPECT_EQ (processor.getPluginState().getMidiMap(), loadedMap);
    EXPECT_EQ (processor.audioMidiMap, loadedMap);
}
