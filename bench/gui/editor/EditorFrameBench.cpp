// The editor's frame on the virtual display (Mesa's software rasteriser):
// the pass's own duration, as the diagnostics' render usage measures it, at
// scales 1 and 2 with nothing changed, one control changing every frame and
// everything dirty, on the OpenGL path and on the software path; one timer
// tick with the draw tree collected; and the CPU an idle editor takes over
// 10 s. Run under xvfb-run.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/foundation/components/KilnSkiaComponent.h"

#include "support/EditorHarness.h"
#include "support/GuiBenchmarkMain.h"
#include "support/HostWindow.h"
#include "support/SolidPainter.h"
#include "support/TempConfigHome.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

namespace
{
using Clock = std::chrono::steady_clock;

enum Change
{
    nothing,
    oneControl,
    everything
};

/** The editor on a processor without audio, with one control-sized Skia
    component standing in for a control, at a host factor. */
struct FrameBenchEditor
{
    FrameBenchEditor (float factor, bool software) : harness (swivel_test::TestSignal::silence, false)
    {
        auto& editor = harness.openEditor();
        control.setBounds (20, 120, 97, 60);
        control.setPainter (std::make_shared<swivel_test::SolidPainter> (0xff3366cc));
        editor.getRootLayer().addAndMakeVisible (control);
        harness.setHostScaleFactor (factor);
        if (software || ! editor.isOpenGLAttached())
            editor.drawWithoutOpenGL ("The benchmark draws without OpenGL.");
        passes();
        editor.requestPass();
        waitForPass();
    }

    ~FrameBenchEditor() { control.getParentComponent()->removeChildComponent (&control); }

    uint64_t passes() { return harness.editor->isOnCPUPath() ? harness.editor->getCPUPasses() : harness.editor->getCompletedPasses(); }

    void waitForPass()
    {
        const auto before = passes();
        auto& editor = *harness.editor;
        editor.runTick();
        swivel_test::pumpUntil ([&] { return passes() > before; });
    }

    void change (Change what)
    {
        auto& editor = *harness.editor;
        if (what == oneControl || what == everything)
            control.getScaffold()->markDirty();
        if (what == everything)
        {
            editor.getRootLayer().markSubtreeDirty();
            editor.invalidateBackground();
        }
        editor.requestPass();
    }

    TempConfigHome configHome;
    swivel_test::EditorHarness harness;
    KilnSkiaComponent control;
};

void passTime (benchmark::State& state, bool software)
{
    const auto what = Change (state.range (1));
    FrameBenchEditor bench (float (state.range (0)), software);
    auto& usage = *bench.harness.processor->getRenderUsage();
    usage.enabled = true;
    usage.value = -1.0f;
    for (auto _ : state)
    {
        bench.change (what);
        bench.waitForPass();
    }
    // The published figure is the mean pass in percent of a 60 Hz frame.
    state.counters["pass_ms"] = double (usage.value.load()) * (1000.0 / 60.0) / 100.0;
}

void glPass (benchmark::State& state) { passTime (state, false); }
void softwarePass (benchmark::State& state) { passTime (state, true); }

void tickWithTreeCollected (benchmark::State& state)
{
    FrameBenchEditor bench (2.0f, false);
    auto& editor = *bench.harness.editor;
    for (auto _ : state)
        editor.runTick();
}

/** A 16 ms timer that does nothing: the floor an editor's tick cannot go below. */
struct EmptyTick : juce::Timer
{
    void timerCallback() override {}
};

/** A shown window with nothing in it, the editor's size at factor 2: what
    the toolkit's own window costs (its peer's refresh timer). */
struct EmptyWindow
{
    EmptyWindow()
    {
        content.setSize (1024, 700);
        window = std::make_unique<swivel_test::HostWindow> (content);
    }

    juce::Component content;
    std::unique_ptr<swivel_test::HostWindow> window;
};

void idleEditorForTenSeconds (benchmark::State& state)
{
    for (auto _ : state)
    {
        std::unique_ptr<FrameBenchEditor> bench;
        std::unique_ptr<EmptyWindow> emptyWindow;
        EmptyTick emptyTick;
        if (state.range (0) < 2)
            bench = std::make_unique<FrameBenchEditor> (2.0f, state.range (0) != 0);
        else if (state.range (0) == 2)
            emptyTick.startTimer (16);
        else
            emptyWindow = std::make_unique<EmptyWindow>();
        const auto settle = Clock::now() + std::chrono::milliseconds (500);
        swivel_test::pumpUntil ([&] { return Clock::now() >= settle; });
        const auto passesBefore = bench != nullptr ? bench->passes() : 0;
        rusage before {}, after {};
        getrusage (RUSAGE_SELF, &before);
        const auto start = Clock::now();
        const auto end = start + std::chrono::seconds (10);
        // Waits for each message as a host's message loop does (the
        // editor's 16 ms timer wakes it).
        while (Clock::now() < end)
            juce::dispatchNextMessageOnSystemQueue (false);
        getrusage (RUSAGE_SELF, &after);
        const auto cpuSeconds = [] (const rusage& u) {
            return double (u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
        };
        const double wall = std::chrono::duration<double> (Clock::now() - start).count();
        state.counters["cpu_percent_of_one_core"] = 100.0 * (cpuSeconds (after) - cpuSeconds (before)) / wall;
        // Every thread's waits for a message or a timer, counted by the kernel.
        state.counters["waits_per_second"] = double (after.ru_nvcsw - before.ru_nvcsw) / wall;
        state.SetIterationTime (wall);
        if (bench != nullptr)
            state.counters["passes"] = double (bench->passes() - passesBefore);
    }
}
} // namespace

// Arguments: host factor, then 0 nothing changed, 1 one control, 2 everything dirty.
BENCHMARK (glPass)->ArgsProduct ({ { 1, 2 }, { 0, 1, 2 } })->Iterations (120)->Unit (benchmark::kMillisecond);
BENCHMARK (softwarePass)->ArgsProduct ({ { 1, 2 }, { 0, 1, 2 } })->Iterations (120)->Unit (benchmark::kMillisecond);
BENCHMARK (tickWithTreeCollected)->Unit (benchmark::kMicrosecond);
// Argument: 0 OpenGL, 1 software, 2 no editor but an empty 16 ms timer, 3 no
// editor but an empty window. The process's CPU while its message loop waits
// for messages.
BENCHMARK (idleEditorForTenSeconds)->Arg (0)->Arg (1)->Arg (2)->Arg (3)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}
