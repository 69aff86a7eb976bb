// All 28 controls, each of the kind its class selector names, painted into
// their own raster surfaces at scale 2 with every control dirty (light and
// dark; milliseconds per frame), and one editor tick's redraw check over the
// 28 with one value changing (microseconds).
// Run on one core under a display (the controls sit in a desktop window):
//
//   xvfb-run -a taskset -c 2 bench_control_sheet

#include "platform/skia/canvas/SkSurface.h"
#include "support/ControlFactory.h"
#include "support/GuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace
{
constexpr float scale = 2.0f;

/** A raster surface of a control's size at the scale, over its own pixels. */
struct ControlSurface
{
    explicit ControlSurface (const KilnControl& control)
        : width (static_cast<int> (control.info.bounds.width * scale)),
          height (static_cast<int> (control.info.bounds.height * scale)),
          pixels (static_cast<std::size_t> (width * height)),
          surface (SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (width, height), pixels.data(),
                                                static_cast<std::size_t> (width) * 4))
    {
    }

    int width, height;
    std::vector<uint32_t> pixels;
    sk_sp<SkSurface> surface;
};

/** The 28 controls in a window on the desktop, each with its surface. */
struct Sheet
{
    Sheet()
    {
        window.setBounds (0, 0, 800, 400);
        for (unsigned index = 0; index < KilnParam::count; ++index)
        {
            auto control = swivel_test::makeControlFor (processor, index);
            if (control == nullptr)
                continue;
            control->setLanguage ({ 0, 0 }, true);
            window.addAndMakeVisible (*control);
            surfaces.push_back (std::make_unique<ControlSurface> (*control));
            controls.push_back (std::move (control));
        }
        window.addToDesktop (0);
        window.setVisible (true);
        settle();
    }

    ~Sheet() { window.removeFromDesktop(); }

    /** Ticks and paints until nothing animates. */
    void settle()
    {
        for (int tick = 0; tick < 100; ++tick)
            for (auto& control : controls)
            {
                control->needsRedraw (tick == 0);
                control->painter->advanceAnimations();
            }
    }

    void setScheme (int scheme)
    {
        for (auto& control : controls)
            control->setLanguage ({ 0, scheme }, true);
        settle();
    }

    swivel_test::ParameterHost processor;
    juce::Component window;
    std::vector<std::unique_ptr<KilnControl>> controls;
    std::vector<std::unique_ptr<ControlSurface>> surfaces;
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
        for (std::size_t i = 0; i < sheet.controls.size(); ++i)
        {
            auto* canvas = sheet.surfaces[i]->surface->getCanvas();
            canvas->clear (0);
            canvas->save();
            canvas->scale (scale, scale);
            sheet.controls[i]->painter->paint (canvas);
            canvas->restore();
        }
    state.counters["controls"] = static_cast<double> (sheet.controls.size());
}
BENCHMARK (PaintAllControlsDirty)->ArgName ("scheme")->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

void NeedsRedrawWithOneValueChanging (benchmark::State& state)
{
    auto& sheet = theSheet();
    sheet.settle();
    auto& changing = *sheet.controls.front();
    bool high = false;
    for (auto _ : state)
    {
        high = ! high;
        changing.setDisplayedValue (high ? 0.75f : 0.25f);
        for (auto& control : sheet.controls)
            benchmark::DoNotOptimize (control->needsRedraw (false));
    }
}
BENCHMARK (NeedsRedrawWithOneValueChanging)->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    return runGuiBenchmarks (argc, argv, [] { openSheet.reset(); });
}
