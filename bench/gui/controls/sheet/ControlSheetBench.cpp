// All 28 controls, each of the kind its class selector names, painted into
// their own raster surfaces at scale 2 with every control dirty (light and
// dark; milliseconds per frame), and one editor tick's redraw check over the
// 28 with one value changing (microseconds).
// Run on one core under a display (the controls sit in a desktop window):
//
//   xvfb-run -a taskset -c 2 bench_control_sheet

#include "../ControlBenchWindow.h"
#include "support/ControlFactory.h"
#include "support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr float scale = 2.0f;

/** The 28 controls in a window on the desktop, each with its surface. */
struct Sheet
{
    Sheet()
    {
        for (unsigned index = 0; index < KilnParam::count; ++index)
            if (auto control = swivel_test::makeControlFor (processor, index))
            {
                surfaces.push_back (std::make_unique<ControlBenchSurface> (*control, scale));
                window.add (std::move (control));
            }
        window.show();
    }

    void setScheme (int scheme)
    {
        for (auto& control : window.controls)
            control->setLanguage ({ 0, scheme }, true);
        window.settle();
    }

    swivel_test::ParameterHost processor;
    ControlBenchWindow window;
    std::vector<std::unique_ptr<ControlBenchSurface>> surfaces;
};

std::unique_ptr<Sheet> openSheet;

Sheet& theSheet()
{
    if (openSheet == nullptr)
        openSheet = std::make_unique<Sheet>();
    return *openSheet;
}

void PaintAllControlsDirty (benchmark::State& state)
{
    auto& sheet = theSheet();
    sheet.setScheme (static_cast<int> (state.range (0)));
    for (auto _ : state)
        for (std::size_t i = 0; i < sheet.window.controls.size(); ++i)
        {
            auto* canvas = sheet.surfaces[i]->surface->getCanvas();
            canvas->clear (0);
            canvas->save();
            canvas->scale (scale, scale);
            sheet.window.controls[i]->painter->paint (canvas);
            canvas->restore();
        }
    state.counters["controls"] = static_cast<double> (sheet.window.controls.size());
}
BENCHMARK (PaintAllControlsDirty)->ArgName ("scheme")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void NeedsRedrawWithOneValueChanging (benchmark::State& state)
{
    auto& sheet = theSheet();
    sheet.window.settle();
    auto& changing = *sheet.window.controls.front();
    bool high = false;
    for (auto _ : state)
    {
        high = ! high;
        changing.setDisplayedValue (high ? 0.75f : 0.25f);
        for (auto& control : sheet.window.controls)
            benchmark::DoNotOptimize (control->needsRedraw (false));
    }
}
BENCHMARK (NeedsRedrawWithOneValueChanging)->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv, [] { openSheet.reset(); });
}
