// The editor's frame on the virtual display (Mesa's software rasteriser):
// the pass's own duration, as the diagnostics' render usage measures it, at
// scales 1 and 2 with nothing changed, one control changing every frame and
// everything dirty, on the OpenGL path and on the software path; one timer
// tick with the draw tree collected; and the CPU an idle editor takes over
// 10 s once it has settled, the pointer away from it, beside what the
// toolkit's own pieces take. Run under xvfb-run.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"
#include "gui/foundation/components/KilnSkiaComponent.h"
#include "gui/foundation/tooltip/KilnTooltipWindow.h"

#include "support/EditorHarness.h"
#include "support/GuiBenchmarkMain.h"
#include "support/HostWindow.h"
#include "support/SolidPainter.h"
#include "support/TempConfigHome.h"
#include "support/XTestInput.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <tuple>

namespace
{
using Clock = std::chrono::steady_clock;

enum Change
{
    nothing,
    oneControl,
    everything
};

void pumpFor (std::chrono::milliseconds time)
{
    const auto end = Clock::now() + time;
    swivel_test::pumpUntil ([&] { return Clock::now() >= end; });
}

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
        editor.getPassScheduler().requestPass();
        waitForPass();
    }

    ~FrameBenchEditor() { control.getParentComponent()->removeChildComponent (&control); }

    uint64_t passes() { return harness.editor->isOnCPUPath() ? harness.editor->getCPUFrame().getPasses() : harness.editor->getRenderPass().getCompletedPasses(); }

    /** Pumps until no OpenGL pass runs and the editor has asked for no pass
        and run none for 500 ms (opening at factor 2 on one core of Mesa's
        software rasteriser takes seconds of passes); gives up after 20 s.
        Counts the passes begun and ended through the pass seams. */
    void waitUntilSettled()
    {
        using Editor = juce::KilnAudioProcessorEditor;
        juce::KilnEditorSeams::passStarting = [] (Editor&) { ++passesBegun; };
        juce::KilnEditorSeams::passEnded = [] (Editor&) { ++passesEnded; };
        auto& editor = *harness.editor;
        const auto giveUp = Clock::now() + std::chrono::seconds (20);
        while (Clock::now() < giveUp)
        {
            const auto before = std::make_tuple (passes(), editor.getPassScheduler().getRepaintsRequested(), passesBegun.load());
            pumpFor (std::chrono::milliseconds (500));
            // A pass that began before the seams were set counts only its end.
            if (std::make_tuple (passes(), editor.getPassScheduler().getRepaintsRequested(), passesBegun.load()) == before
                && passesEnded.load() >= passesBegun.load())
                break;
        }
        juce::KilnEditorSeams::passStarting = nullptr;
        juce::KilnEditorSeams::passEnded = nullptr;
    }

    static inline std::atomic<int> passesBegun { 0 }, passesEnded { 0 };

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
            editor.getRenderPass().invalidateBackground();
        }
        editor.getPassScheduler().requestPass();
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

/** What an idle process holds besides its message loop. */
enum IdleCase
{
    openGLEditor,
    softwareEditor,
    emptyTimer,
    emptyWindow,
    emptyWindowWithTooltips,
    emptyWindowFollowingRefreshes
};

/** A shown window with nothing in it, the editor's size at factor 2: what
    the toolkit's own window costs (its peer's refresh timer); with a
    tooltip window (which asks the display for the pointer), or with a
    callback on every display refresh that does nothing. */
struct EmptyWindow
{
    explicit EmptyWindow (IdleCase what)
    {
        content.setSize (1024, 700);
        window = std::make_unique<swivel_test::HostWindow> (content);
        if (what == emptyWindowWithTooltips)
            tooltips = std::make_unique<KilnTooltipWindow>();
        if (what == emptyWindowFollowingRefreshes)
            refreshes = std::make_unique<juce::VBlankAttachment> (&content, [] {});
    }

    juce::Component content;
    std::unique_ptr<swivel_test::HostWindow> window;
    std::unique_ptr<KilnTooltipWindow> tooltips;
    std::unique_ptr<juce::VBlankAttachment> refreshes;
};

/** Puts the pointer in the display's bottom-right corner, away from the
    windows (the virtual display starts it in the middle, over them). */
void movePointerOffTheWindows()
{
    swivel_test::XTestInput input;
    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
    if (input.isAvailable())
        input.moveTo (area.getRight() - 1, area.getBottom() - 1);
}

void idleEditorForTenSeconds (benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto what = IdleCase (state.range (0));
        std::unique_ptr<FrameBenchEditor> bench;
        std::unique_ptr<EmptyWindow> window;
        EmptyTick emptyTick;
        if (what == openGLEditor || what == softwareEditor)
            bench = std::make_unique<FrameBenchEditor> (2.0f, what == softwareEditor);
        else if (what == emptyTimer)
            emptyTick.startTimer (16);
        else
            window = std::make_unique<EmptyWindow> (what);
        movePointerOffTheWindows();
        if (bench != nullptr)
            bench->waitUntilSettled();
        else
            pumpFor (std::chrono::milliseconds (500));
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
// Argument (IdleCase): 0 OpenGL, 1 software, 2 no editor but an empty 16 ms
// timer, 3 no editor but an empty window, 4 the empty window and a tooltip
// window, 5 the empty window and a callback on its display's refreshes. The
// process's CPU while its message loop waits for messages.
BENCHMARK (idleEditorForTenSeconds)->DenseRange (0, 5)->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}
