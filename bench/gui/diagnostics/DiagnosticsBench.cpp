// The diagnostics information of an open editor for the full report, and
// the self-test's synchronised write alone (its share of the whole); the
// diagnostics panel painted, paragraphs laid out and drawn, at scales 1 and
// 2. Run under xvfb-run.

#include "gui/diagnostics/KilnDiagnostic.h"
#include "gui/diagnostics/TextCaches.h"
#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/menus/KilnDiagnosticsMap.h"
#include "gui/editor/menus/KilnPreferenceSelfTest.h"
#include "gui/foundation/menus/KilnPopupMenuCustomComponent.h"

#include "support/EditorHarness.h"
#include "support/GuiBenchmarkMain.h"
#include "support/TempConfigHome.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using BenchClock = std::chrono::steady_clock;

double secondsSince (BenchClock::time_point start)
{
    return std::chrono::duration<double> (BenchClock::now() - start).count();
}

void fullDiagnosticsMap (benchmark::State& state)
{
    // Constructed before the harness and destroyed after it, so it is in place for the editor's
    // whole life.
    TempConfigHome configHome;
    swivel_test::EditorHarness harness (swivel_test::TestSignal::silence, false);
    auto& editor = harness.openEditor();
    double whole = 0, selfTest = 0;
    for (auto _ : state)
    {
        const auto start = BenchClock::now();
        auto info = buildDiagnosticsMap (editor, false);
        benchmark::DoNotOptimize (info);
        // Read before the separate self-test below, so the reported iteration time covers only the
        // building of the map.
        const double seconds = secondsSince (start);
        whole += seconds;
        state.SetIterationTime (seconds);

        // The self-test runs a second time by itself, because its cost inside buildDiagnosticsMap
        // cannot be read from out here.
        const auto testStart = BenchClock::now();
        bool passed = KilnPreferenceSelfTest::run();
        benchmark::DoNotOptimize (passed);
        selfTest += secondsSince (testStart);
    }
    // Mean per iteration: 0.06 s of self-tests over 30 iterations gives 2 ms, and against 0.3 s of
    // map building a share of 0.2.
    state.counters["selfTestMs"] = 1000.0 * selfTest / double (state.iterations());
    state.counters["selfTestShare"] = whole > 0 ? selfTest / whole : 0.0;
}

void paintDiagnosticsPanel (benchmark::State& state)
{
    const float scale = float (state.range (0));
    // Both usage objects are shared with the menu, so the values set further down reach the panel
    // after it has been built.
    auto dsp = std::make_shared<KilnCPUUsage>();
    auto gpu = std::make_shared<KilnCPUUsage>();
    const DiagnosticsInfo info = { { "architecture", "x86_64" }, { "version", "3.15.0" }, { "format", "VST3" }, { "sampleRate", "48" }, { "bufferSize", "256" }, { "channels", "Stereo -> Stereo" }, { "latency", "128" }, { "scale", "1.00" }, { "prefsTest", "Passed" } };
    auto menu = KilnDiagnostic::getPopupMenu (info, dsp, gpu, juce::LookAndFeel::getDefaultLookAndFeel(), [] {});
    juce::PopupMenu::MenuItemIterator items (menu);
    // The iterator stands before the first item until next() is called. The panel belongs to that
    // item's custom component, which the menu keeps alive, so menu has to outlive the loop.
    items.next();
    auto* item = dynamic_cast<KilnPopupMenu::CustomComponent*> (items.getItem().customComponent.get());
    auto& panel = *item->getContent();
    juce::Image image (juce::Image::ARGB, int (panel.getWidth() * scale), int (panel.getHeight() * scale), true);
    dsp->value = 3.4f;
    gpu->value = 12.0f;
    for (auto _ : state)
    {
        // A new Graphics each time starts from an identity transform; one kept across iterations
        // would gather the scale again on every pass.
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        panel.paintEntireComponent (g, true);
    }
}
} // namespace

// Manual time makes the benchmark use the value given to SetIterationTime, which leaves the extra
// self-test out of the result.
BENCHMARK (fullDiagnosticsMap)->Iterations (30)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (paintDiagnosticsPanel)->ArgName ("scale")->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv);
}
