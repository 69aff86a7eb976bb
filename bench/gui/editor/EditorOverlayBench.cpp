// The editor's OpenGL pass at window scale 2 with the MIDI-learn overlay:
// the pass that shows it first (its blurred frame worked out) and a steady
// pass in which one small component changes, beside the same steady pass
// without the overlay. The pass is timed on the render thread, from the
// pass's start to its end. Run under xvfb-run.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/foundation/components/KilnSkiaComponent.h"

#include "support/EditorHarness.h"
#include "support/GuiBenchmarkMain.h"
#include "support/SolidPainter.h"
#include "support/TempConfigHome.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;
using Editor = juce::KilnAudioProcessorEditor;

enum OverlayCase
{
    withoutOverlay,
    overlaySteady,
    overlayFirst
};

std::atomic<int64_t> overlayPassStartNs { 0 };
std::atomic<int64_t> overlayLastPassNs { 0 };

int64_t overlayBenchNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds> (Clock::now().time_since_epoch()).count();
}

/** The editor at window scale 2 on a processor without audio, with a small
    component that changes when asked. */
struct OverlayBenchEditor
{
    OverlayBenchEditor() : configHome (scaleTwo()), harness (swivel_test::TestSignal::silence, false)
    {
        auto& editor = harness.openEditor();
        control.setBounds (20, 120, 97, 60);
        control.setPainter (std::make_shared<swivel_test::SolidPainter> (0xff3366cc));
        editor.getRootLayer().addAndMakeVisible (control);
        juce::KilnEditorSeams::passStarting = [] (Editor&) { overlayPassStartNs.store (overlayBenchNowNs()); };
        juce::KilnEditorSeams::passEnded = [] (Editor&) { overlayLastPassNs.store (overlayBenchNowNs() - overlayPassStartNs.load()); };
        waitForPass();
    }

    ~OverlayBenchEditor()
    {
        juce::KilnEditorSeams::passStarting = nullptr;
        juce::KilnEditorSeams::passEnded = nullptr;
        control.getParentComponent()->removeChildComponent (&control);
    }

    static std::unique_ptr<TempConfigHome> scaleTwo()
    {
        auto home = std::make_unique<TempConfigHome>();
        juce::KilnUserPrefs::PrefRegistry().uiScale.setValue (200);
        return home;
    }

    /** The duration of the pass the editor runs next, in ms. */
    double waitForPass()
    {
        auto& editor = *harness.editor;
        const auto before = editor.getRenderPass().getCompletedPasses();
        editor.getPassScheduler().requestPass();
        editor.runTick();
        swivel_test::pumpUntil ([&] { return editor.getRenderPass().getCompletedPasses() > before; });
        return double (overlayLastPassNs.load()) * 1.0e-6;
    }

    std::unique_ptr<TempConfigHome> configHome;
    swivel_test::EditorHarness harness;
    KilnSkiaComponent control;
};

void overlayPass (benchmark::State& state)
{
    const auto what = OverlayCase (state.range (0));
    OverlayBenchEditor bench;
    auto& editor = *bench.harness.editor;
    if (! editor.isOpenGLAttached() || editor.isOnCPUPath())
    {
        state.SkipWithError ("no OpenGL on this display");
        return;
    }
    if (what == overlaySteady)
    {
        editor.toggleMidiLearn();
        bench.waitForPass();
    }
    double totalMs = 0.0;
    for (auto _ : state)
    {
        if (what == overlayFirst)
        {
            if (editor.isMidiLearnOn())
            {
                editor.toggleMidiLearn();
                bench.waitForPass();
            }
            editor.toggleMidiLearn();
        }
        else
        {
            bench.control.getScaffold()->markDirty();
        }
        const double ms = bench.waitForPass();
        state.SetIterationTime (ms * 1.0e-3);
        totalMs += ms;
    }
    state.counters["pass_ms"] = totalMs / double (state.iterations());
}

BENCHMARK (overlayPass)->DenseRange (withoutOverlay, overlayFirst)->Iterations (60)->UseManualTime()->Unit (benchmark::kMillisecond);
} // namespace

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}
