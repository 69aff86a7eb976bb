// The preset browser panel over a user file of 1,000 presets in four
// sections (500, 250, 150 and 100 presets, all open) and a factory file of
// 100, at the editor's size (391 x 350):
// - opening it, from setVisible (true) to the rebuilt list laid out and its
//   first frame painted, with the phases as counters in ms: reload (the
//   files read again), rebuild (the new list built and connected), layout
//   (the list sized for the width and the current preset scrolled into
//   view) and paint (every visible painter, clipped as the render pass
//   composes them);
// - one wheel step over the list and the frame it paints (ms per frame);
// - Make Default from the preset menu, with the rebuild its reload asks for.
//
//   taskset -c 2 xvfb-run -a bench_preset_browser

#include "gui/presets/list/KilnPresetComponent.h"
#include "gui/presets/view/KilnPresetView.h"
#include "support/ClippedComponentTree.h"
#include "support/GuiBenchmarkMain.h"
#include "support/ManyPresets.h"
#include "support/MessagePump.h"
#include "support/RasterCanvas.h"
#include "support/SyntheticMouse.h"
#include "support/WiredPresetInstance.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
using BrowserClock = std::chrono::steady_clock;

struct BenchBrowser
{
    BenchBrowser()
        : instance (swivel_test::manyPresetsDocument ({ 500, 250, 150, 100 }, "User"), swivel_test::manyPresetsDocument ({ 100 }, "Factory"))
    {
        for (std::size_t s = 0; s < controller().getSections().size(); ++s)
            controller().setSectionExpanded (s, true);
        controller().selectPreset (700, 1, true);
        view = std::make_shared<KilnPresetView> (instance.controller);
        view->setBounds (0, 0, 391, 350);
    }

    KilnPresetController& controller() { return *instance.controller; }

    double paintFrame()
    {
        const auto start = BrowserClock::now();
        swivel_test::paintClippedComponentTree (raster.canvas(), *view);
        return std::chrono::duration<double, std::milli> (BrowserClock::now() - start).count();
    }

    swivel_test::WiredPresetInstance instance;
    std::shared_ptr<KilnPresetView> view;
    swivel_test::RasterCanvas raster { 391, 350 };
};

std::unique_ptr<BenchBrowser> browser;

BenchBrowser& benchBrowser()
{
    if (browser == nullptr)
        browser = std::make_unique<BenchBrowser>();
    return *browser;
}

double millisecondsSince (BrowserClock::time_point start)
{
    return std::chrono::duration<double, std::milli> (BrowserClock::now() - start).count();
}

void OpenTheBrowser (benchmark::State& state)
{
    auto& b = benchBrowser();
    double reload = 0, rebuild = 0, layout = 0, paint = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        b.view->setVisible (false);
        const auto shown = b.view->getContent();
        state.ResumeTiming();

        // The opening as the view runs it; the list's build is also timed
        // alone (outside the iteration's time) to split the rebuild.
        auto start = BrowserClock::now();
        b.view->setVisible (true);
        reload += millisecondsSince (start);

        state.PauseTiming();
        start = BrowserClock::now();
        auto list = std::make_shared<KilnPresetComponent> (b.instance.controller);
        rebuild += millisecondsSince (start);
        list.reset();
        state.ResumeTiming();

        start = BrowserClock::now();
        swivel_test::pumpUntil ([&] { return b.view->getContent() != shown; });
        layout += millisecondsSince (start);

        paint += b.paintFrame();
    }
    const auto iterations = double (state.iterations());
    // The pumped rebuild builds the list again and lays it out: its layout
    // is what it took beyond the build measured alone.
    state.counters["reload_ms"] = reload / iterations;
    state.counters["rebuild_ms"] = rebuild / iterations;
    state.counters["layout_ms"] = (layout - rebuild) / iterations;
    state.counters["paint_ms"] = paint / iterations;
}

void WheelStepAndFrame (benchmark::State& state)
{
    auto& b = benchBrowser();
    auto& viewport = b.view->getViewport();
    juce::MouseWheelDetails wheel {};
    int direction = -1;
    for (auto _ : state)
    {
        wheel.deltaY = 0.195f * float (direction);
        const auto& area = viewport.getLastVisibleArea();
        if (area.getY() <= 0 || area.getBottom() >= viewport.getVerticalScrollBar().getRangeEnd())
            direction = -direction;
        viewport.mouseWheelMove (swivel_test::mouseEventOn (viewport, { 100, 100 }, {}, 1000, { 100, 100 }, 1000), wheel);
        b.paintFrame();
    }
}

void MakeDefaultFromTheMenu (benchmark::State& state)
{
    auto& b = benchBrowser();
    b.view->setVisible (true);
    swivel_test::pumpPending();
    int n = 0;
    for (auto _ : state)
    {
        const auto shown = b.view->getContent();
        KilnPresetView::handlePresetMenuResult (KilnPresetView::makeDefaultItem, b.view.get(), "User-" + std::to_string (n++ % 1000));
        swivel_test::pumpUntil ([&] { return b.view->getContent() != shown; });
    }
}
} // namespace

BENCHMARK (OpenTheBrowser)->Unit (benchmark::kMillisecond);
BENCHMARK (WheelStepAndFrame)->Unit (benchmark::kMillisecond);
BENCHMARK (MakeDefaultFromTheMenu)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv, [] { browser.reset(); });
}
