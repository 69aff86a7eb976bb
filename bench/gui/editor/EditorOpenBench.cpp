// Opening the editor, to its first completed render pass (Mesa's software
// rasteriser on the virtual display): the first editor of the process and a
// reopen, at window scales 1 and 2; and the cost of a processed block with
// the editor open and closed. Run under xvfb-run.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "model/prefs/KilnUserPrefRegistry.h"

#include "support/EditorHarness.h"
#include "support/GuiBenchmarkMain.h"
#include "support/TempConfigHome.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

void setWindowScale (int percent)
{
    juce::KilnUserPrefs::PrefRegistry preferences;
    preferences.uiScale.setValue (percent);
}

/** Opens the editor and pumps to its first completed pass; the seconds it took. */
double openToFirstPass (swivel_test::EditorHarness& harness)
{
    const auto start = Clock::now();
    auto& editor = harness.openEditor();
    swivel_test::pumpUntil ([&] { return editor.getRenderPass().getCompletedPasses() > 0 || ! editor.isOpenGLAttached(); });
    return std::chrono::duration<double> (Clock::now() - start).count();
}

void openToFirstPassBench (benchmark::State& state)
{
    TempConfigHome configHome;
    setWindowScale (int (state.range (0)));
    swivel_test::EditorHarness harness;
    for (auto _ : state)
    {
        state.SetIterationTime (openToFirstPass (harness));
        harness.closeEditor();
    }
}

void firstEditorOfTheProcess (benchmark::State& state) { openToFirstPassBench (state); }
void reopen (benchmark::State& state) { openToFirstPassBench (state); }

void processBlockWithEditor (benchmark::State& state)
{
    const bool editorOpen = state.range (0) != 0;
    TempConfigHome configHome;
    swivel_test::EditorHarness harness (swivel_test::TestSignal::leftOnlySine, false);
    if (editorOpen)
        harness.openEditor();
    juce::AudioBuffer<float> buffer (2, swivel_test::EditorHarness::blockSize);
    juce::MidiBuffer midi;
    int64_t block = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        swivel_test::fillTestSignal (buffer, harness.signal, block * buffer.getNumSamples(),
                                     swivel_test::EditorHarness::sampleRate);
        const auto start = Clock::now();
        harness.processor->processBlock (buffer, midi);
        const double elapsed = std::chrono::duration<double> (Clock::now() - start).count();
        seconds += elapsed;
        state.SetIterationTime (elapsed);
        if (++block % 8 == 0)
            swivel_test::pumpPending();
    }
    state.counters["ns_per_frame"] = seconds * 1.0e9 / (double (state.iterations()) * buffer.getNumSamples());
}
} // namespace

// The first editor pays for the display probe, the fonts and the drawing.
BENCHMARK (firstEditorOfTheProcess)->Arg (100)->Iterations (1)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (reopen)->Arg (100)->Arg (200)->Iterations (10)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (processBlockWithEditor)->Arg (0)->Arg (1)->UseManualTime()->Unit (benchmark::kNanosecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}
