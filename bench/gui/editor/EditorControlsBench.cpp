// The editor's controls: building the 28 controls (the construction step
// that builds them, timed from its neighbours), the whole constructor with
// them, and one timer tick in which all 28 values changed. The editor is
// built without a window, after one editor paid for the fonts and the
// drawing. Run under xvfb-run.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"

#include "support/EditorHarness.h"
#include "support/GuiBenchmarkMain.h"
#include "support/TempConfigHome.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

Clock::time_point controlsBuildStart, controlsBuildEnd;

/** The process's first editor loads what every later one shares. */
void openAndCloseOnce (swivel_test::EditorHarness& harness)
{
    harness.buildEditor();
    harness.closeEditor();
}

/** The controls are built between construction steps 15 and 16. */
void noteControlsBuild (int step)
{
    if (step == 15)
        controlsBuildStart = Clock::now();
    else if (step == 16)
        controlsBuildEnd = Clock::now();
}

void buildControls (benchmark::State& state)
{
    TempConfigHome configHome;
    swivel_test::EditorHarness harness (swivel_test::TestSignal::silence, false);
    openAndCloseOnce (harness);
    juce::KilnEditorSeams::afterConstructionStep = &noteControlsBuild;
    for (auto _ : state)
    {
        harness.buildEditor();
        state.SetIterationTime (std::chrono::duration<double> (controlsBuildEnd - controlsBuildStart).count());
        harness.closeEditor();
    }
    juce::KilnEditorSeams::afterConstructionStep = nullptr;
}

void wholeConstructor (benchmark::State& state)
{
    TempConfigHome configHome;
    swivel_test::EditorHarness harness (swivel_test::TestSignal::silence, false);
    openAndCloseOnce (harness);
    for (auto _ : state)
    {
        const auto start = Clock::now();
        harness.buildEditor();
        state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
        harness.closeEditor();
    }
}

void tickWithAllValuesChanged (benchmark::State& state)
{
    TempConfigHome configHome;
    swivel_test::EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.buildEditor();
    auto& processor = *harness.processor;
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const float value = (round++ % 2 == 0) ? 0.25f : 0.75f;
        for (int index = 1; index < juce::KilnAudioProcessor::numParameters; ++index)
            processor.getKilnParameter (index).setValueNotifyingHost (value);
        processor.getKilnParameter (0).setValueNotifyingHost (round % 2 == 0 ? 0.0f : 1.0f);
        state.ResumeTiming();
        editor.runTick();
    }
}
} // namespace

BENCHMARK (buildControls)->Iterations (20)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (wholeConstructor)->Iterations (20)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (tickWithAllValuesChanged)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}
