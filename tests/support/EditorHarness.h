#pragma once

// A processor built as the plug-in builds it (its services from
// KilnPluginServicesFactory over preset files of the test's own), prepared
// for 48 kHz in 256-sample blocks and fed from a thread at the block period
// with a chosen test signal, and its editor opened in a desktop window that
// holds it as a host's window does (sized to the editor's bounds with the
// host's scale transform).
// Register the JUCE GUI environment (JuceGuiEnvironment.h) in the suite.
//
//   swivel_test::EditorHarness harness (swivel_test::TestSignal::leftOnlySine);
//   auto& editor = harness.openEditor();
//   ASSERT_TRUE (harness.waitForPasses (3));
//   harness.closeEditor();

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "plugin/KilnPluginServicesFactory.h"
#include "processor/KilnAudioProcessor.h"

#include "support/HostWindow.h"
#include "support/MessagePump.h"
#include "support/PresetFixtures.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace swivel_test
{
enum class TestSignal
{
    leftOnlySine,
    mono,
    antiPhase,
    silence,
    noise
};

/** One block of a 1 kHz sine at half scale in the form of `signal`, from
    sample `start` on; for `noise`, independent white noise at half scale in
    each channel, the same for the same start. */
inline void fillTestSignal (juce::AudioBuffer<float>& buffer, TestSignal signal, int64_t start, double sampleRate)
{
    buffer.clear();
    if (signal == TestSignal::silence)
        return;
    if (signal == TestSignal::noise)
    {
        juce::Random random (start);
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (channel, i, random.nextFloat() - 0.5f);
        return;
    }
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto phase = 2.0 * juce::MathConstants<double>::pi * 1000.0 * double (start + i) / sampleRate;
        const auto value = float (0.5 * std::sin (phase));
        buffer.setSample (0, i, value);
        if (signal == TestSignal::mono)
            buffer.setSample (1, i, value);
        else if (signal == TestSignal::antiPhase)
            buffer.setSample (1, i, -value);
    }
}

class EditorHarness
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 256;

    /** With `prepared` false the processor is never prepared (and nothing
        is fed), as in a host that opens the editor before playing. */
    explicit EditorHarness (TestSignal testSignal = TestSignal::leftOnlySine, bool feeding = true, bool prepared = true)
        : signal (testSignal), factory (files.locations()),
          processor (std::make_unique<juce::KilnAudioProcessor> (&factory))
    {
        if (! prepared)
            return;
        processor->prepareToPlay (sampleRate, blockSize);
        if (feeding)
            startFeeder();
    }

    ~EditorHarness()
    {
        closeEditor();
        stopFeeder();
        processor->releaseResources();
    }

    EditorHarness (const EditorHarness&) = delete;
    EditorHarness& operator= (const EditorHarness&) = delete;

    /** Builds the editor through the processor, as a host asks for it. */
    juce::KilnAudioProcessorEditor& buildEditor()
    {
        editor.reset (dynamic_cast<juce::KilnAudioProcessorEditor*> (processor->createEditorIfNeeded()));
        return *editor;
    }

    /** Builds the editor unless it is built, and shows it in a window. */
    juce::KilnAudioProcessorEditor& openEditor()
    {
        if (editor == nullptr)
            buildEditor();
        window = std::make_unique<HostWindow> (*editor);
        pumpUntil ([this] { return editor->isShowing(); });
        return *editor;
    }

    /** The host's factor for the editor, passed on as a host does, with the
        window following. */
    void setHostScaleFactor (float factor)
    {
        editor->setScaleFactor (factor);
        if (window != nullptr)
            window->fitToEditor();
    }

    void closeEditor()
    {
        window.reset();
        editor.reset();
    }

    /** Pumps messages, asking the editor for passes, until it has completed
        `count` more passes than it had at the call; false after the message
        pump gave up. */
    bool waitForPasses (uint64_t count)
    {
        const auto target = editor->getRenderPass().getCompletedPasses() + count;
        return pumpUntil ([&] {
            // A settled editor asks for no pass by itself.
            editor->getPassScheduler().requestPass();
            return editor->getRenderPass().getCompletedPasses() >= target;
        });
    }

    /** As waitForPasses, counting the passes of whichever path the editor
        draws with: with OpenGL, or without it once it gave OpenGL up (no
        frame within 2 s of showing, as on a slow, instrumented run). */
    bool waitForPassesOnEitherPath (uint64_t count)
    {
        const auto passes = [this] { return editor->getRenderPass().getCompletedPasses() + editor->getCPUFrame().getPasses(); };
        const auto target = passes() + count;
        return pumpUntil ([&] {
            editor->getPassScheduler().requestPass();
            return passes() >= target;
        });
    }

    void startFeeder()
    {
        feeding.store (true);
        feeder = std::thread ([this] { feed(); });
    }

    void stopFeeder()
    {
        feeding.store (false);
        if (feeder.joinable())
            feeder.join();
    }

    /** Blocks processed by the feeder so far. */
    int64_t blocksFed() const { return fedBlocks.load(); }

    /** Read by the feeder at every block: may change while it runs. */
    std::atomic<TestSignal> signal;
    PresetFiles files;
    KilnPluginServicesFactory factory;
    std::unique_ptr<juce::KilnAudioProcessor> processor;
    std::unique_ptr<juce::KilnAudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;

private:
    void feed()
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        const auto period = std::chrono::microseconds (int64_t (1.0e6 * blockSize / sampleRate));
        auto next = std::chrono::steady_clock::now();
        for (int64_t block = 0; feeding.load(); ++block)
        {
            fillTestSignal (buffer, signal.load(), block * blockSize, sampleRate);
            {
                const juce::ScopedLock lock (processor->getCallbackLock());
                processor->processBlock (buffer, midi);
            }
            midi.clear();
            fedBlocks.store (block + 1);
            next += period;
            std::this_thread::sleep_until (next);
        }
    }

    std::atomic<bool> feeding { false };
    std::atomic<int64_t> fedBlocks { 0 };
    std::thread feeder;
};
} // namespace swivel_test
