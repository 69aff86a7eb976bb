// The built plug-in hosted through JUCE's VST3 and LV2 hosting, as a host
// runs it: processBlock of 256 stereo samples at 48 kHz on a thread standing
// for the host's audio thread, paced at the audio rate, the input filled
// before the timing, with the plug-in's editor open in a window (drawing
// every frame, its goniometer fed by the engine) and with no editor.
// Reported per block: the mean (manual time), the median and the 99th
// percentile, in microseconds. The message thread is pumped meanwhile.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" taskset -c 2-4 bench_plugin_hosted_block
//
// On a display without GLX ("-extension GLX" among the server's options)
// the editor draws without OpenGL.

#include <juce_audio_processors/juce_audio_processors.h>

#include "BuiltPluginFormats.h"
#include "JuceHostEvents.h"
#include "XEmbedHostWindows.h"
#include "XScreenCapture.h"
#include "XWindowManagerAtoms.h"
#include "support/HostWindow.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using HostedClock = std::chrono::steady_clock;

constexpr double hostedSampleRate = 48000.0;
constexpr int hostedBlockSize = 256;
constexpr int hostedBlocksPerCase = 1500;

/** Delivers messages until the condition holds; false after 20 s. */
bool pumpMessagesUntil (const std::function<bool()>& condition)
{
    const auto giveUp = HostedClock::now() + std::chrono::seconds (20);
    while (! condition())
    {
        if (HostedClock::now() > giveUp)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
}

/** Whether most of the window's pixels on screen are drawn (not the host's
    black). JUCE's LV2 host window left at 1×1 is grown on the way
    (XEmbedHostWindows.h). */
bool windowShowsTheEditor (const juce::Component& window)
{
    auto* peer = window.getPeer();
    if (peer == nullptr)
        return false;
    swivel_test::growUndersizedEmbeddingWindows ((unsigned long) peer->getNativeHandle());
    const auto area = window.getScreenBounds();
    const auto pixels = swivel_test::captureScreenArea (area.getX(), area.getY(), area.getWidth(), area.getHeight());
    const auto drawn = std::count_if (pixels.argb.begin(), pixels.argb.end(),
                                      [] (uint32_t argb) { return (argb & 0xffffffu) != 0; });
    return ! pixels.argb.empty() && size_t (drawn) * 2 > pixels.argb.size();
}

/** The seconds of each of `blocks` blocks processed on a thread of their
    own, one every block's duration, while this (message) thread delivers
    messages. */
std::vector<double> processPacedBlocks (juce::AudioPluginInstance& plugin, int blocks)
{
    std::vector<double> seconds;
    seconds.reserve (size_t (blocks));
    std::atomic<bool> finished { false };
    std::thread audioThread ([&] {
        juce::AudioBuffer<float> buffer (2, hostedBlockSize);
        juce::MidiBuffer midi;
        juce::Random noise (59);
        const auto period = std::chrono::duration_cast<HostedClock::duration> (
            std::chrono::duration<double> (hostedBlockSize / hostedSampleRate));
        auto next = HostedClock::now();
        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                for (int k = 0; k < hostedBlockSize; ++k)
                    buffer.setSample (c, k, noise.nextFloat() - 0.5f);
            const auto start = HostedClock::now();
            plugin.processBlock (buffer, midi);
            seconds.push_back (std::chrono::duration<double> (HostedClock::now() - start).count());
            midi.clear();
            next += period;
            std::this_thread::sleep_until (next);
        }
        finished.store (true);
    });
    while (! finished.load())
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    audioThread.join();
    return seconds;
}

void reportHostedBlockTimes (benchmark::State& state, std::vector<double> seconds)
{
    std::sort (seconds.begin(), seconds.end());
    const auto at = [&seconds] (double fraction) {
        return seconds.empty() ? 0.0 : 1.0e6 * seconds[size_t (fraction * double (seconds.size() - 1))];
    };
    state.counters["median_us"] = at (0.5);
    state.counters["p99_us"] = at (0.99);
}

void BM_HostedBlock (benchmark::State& state)
{
    const auto& format = swivel_test::builtFormats[state.range (0)];
    const bool open = state.range (1) != 0;

    juce::AudioPluginFormatManager formatManager;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    swivel_test::findBuiltPlugin (formatManager, format, descriptions);
    if (descriptions.size() != 1)
        return state.SkipWithError ("the built plug-in was not found");
    juce::String error;
    auto plugin = formatManager.createPluginInstance (*descriptions[0], hostedSampleRate, hostedBlockSize, error);
    if (plugin == nullptr)
        return state.SkipWithError (error.toRawUTF8());
    plugin->prepareToPlay (hostedSampleRate, hostedBlockSize);

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<swivel_test::HostWindow> window;
    if (open)
    {
        editor.reset (plugin->createEditorIfNeeded());
        if (editor == nullptr)
            return state.SkipWithError ("no editor");
        window = std::make_unique<swivel_test::HostWindow> (*editor);
        if (! pumpMessagesUntil ([&] { return windowShowsTheEditor (*window); }))
            state.SkipWithError ("the editor did not show");
    }

    const auto seconds = processPacedBlocks (*plugin, hostedBlocksPerCase);
    size_t next = 0;
    for (auto _ : state)
        state.SetIterationTime (seconds[next++ % seconds.size()]);
    reportHostedBlockTimes (state, seconds);
    state.SetLabel (std::string (format.formatName) + (open ? ", editor open" : ", no editor"));

    if (window != nullptr && window->getPeer() != nullptr)
        swivel_test::settleJuceHostEvents ((unsigned long) window->getPeer()->getNativeHandle());
    window.reset();
    editor.reset();
    plugin->releaseResources();
}
BENCHMARK (BM_HostedBlock)
    ->ArgNames ({ "format", "open" })
    ->ArgsProduct ({ { 0, 1 }, { 1, 0 } })
    ->Iterations (hostedBlocksPerCase)
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    // Created before JUCE opens the display (XWindowManagerAtoms.h).
    const swivel_test::XWindowManagerAtoms atoms;
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
