// The six number boxes painted into their own raster surfaces at scale 2
// (backgrounds, labels, bar and value text; microseconds per control), one
// value change's value text built and published, and one editor tick's
// redraw check over the 28 controls of a window when none changed.
// Run on one core under a display (the controls sit in a desktop window):
//
//   xvfb-run -a taskset -c 2 bench_number_control

#include "gui/controls/base/KilnBlankControl.h"
#include "gui/controls/number/KilnNumberControl.h"
#include "../ControlBenchWindow.h"
#include "support/GuiBenchmarkMain.h"
#include "support/ParameterHost.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr std::array<unsigned, 6> numberBoxes { KilnParam::LeftTrim, KilnParam::RightTrim, KilnParam::PanGlideTime,
                                                KilnParam::StereoWidth, KilnParam::PreprocessInputGain,
                                                KilnParam::PostprocessOutputGain };
constexpr float scale = 2.0f;

bool isNumberBox (unsigned index)
{
    for (const auto box : numberBoxes)
        if (box == index)
            return true;
    return false;
}

/** The 28 controls in a window on the desktop, each showing its value. */
struct Window
{
    Window()
    {
        for (unsigned index = 0; index < KilnParam::count; ++index)
        {
            if (isNumberBox (index))
                controls.add (std::make_unique<KilnNumberControl> (&processor.at (index), index));
            else
                controls.add (std::make_unique<KilnBlankControl> (&processor.at (index), index, KilnControl::Options {},
                                                                  KilnControl::TapOptions {}));
        }
        controls.show();
    }

    KilnControl& at (unsigned index) { return *controls.controls[index]; }

    swivel_test::ParameterHost processor;
    ControlBenchWindow controls;
};

std::unique_ptr<Window> openWindow;

Window& theWindow()
{
    if (openWindow == nullptr)
        openWindow = std::make_unique<Window>();
    return *openWindow;
}

void PaintSixNumberBoxes (benchmark::State& state)
{
    auto& window = theWindow();
    std::vector<std::unique_ptr<ControlBenchSurface>> surfaces;
    for (const auto index : numberBoxes)
        surfaces.push_back (std::make_unique<ControlBenchSurface> (window.at (index), scale));

    for (auto _ : state)
        for (std::size_t i = 0; i < numberBoxes.size(); ++i)
        {
            auto* canvas = surfaces[i]->surface->getCanvas();
            canvas->clear (0);
            canvas->save();
            canvas->scale (scale, scale);
            window.at (numberBoxes[i]).painter->paint (canvas);
            canvas->restore();
        }
    state.counters["us_per_control"] = benchmark::Counter (static_cast<double> (numberBoxes.size()),
                                                           benchmark::Counter::kIsIterationInvariantRate
                                                               | benchmark::Counter::kInvert);
}
BENCHMARK (PaintSixNumberBoxes)->Unit (benchmark::kMicrosecond);

void UpdateValueTextForOneChange (benchmark::State& state)
{
    auto& control = theWindow().at (KilnParam::StereoWidth);
    bool high = false;
    for (auto _ : state)
    {
        high = ! high;
        control.setDisplayedValue (high ? 0.75f : 0.25f);
        benchmark::DoNotOptimize (control.updateValueText());
    }
}
BENCHMARK (UpdateValueTextForOneChange)->Unit (benchmark::kMicrosecond);

void NeedsRedrawOverIdleControls (benchmark::State& state)
{
    auto& window = theWindow();
    window.controls.settle();
    for (auto _ : state)
        for (auto& control : window.controls.controls)
            benchmark::DoNotOptimize (control->needsRedraw (false));
}
BENCHMARK (NeedsRedrawOverIdleControls)->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv, [] { openWindow.reset(); });
}
