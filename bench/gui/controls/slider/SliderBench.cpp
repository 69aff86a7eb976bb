// Master Pan and the four Amount sliders painted into raster surfaces at
// scale 2 (backgrounds, labels, the thumb's blurred shadow, body and value
// text; microseconds per slider and for the five together), and one thumb
// layout step while the value glides. Run on one pinned core under a display:
//
//   xvfb-run -a taskset -c 2 bench_slider

#include "gui/controls/slider/KilnSlider.h"
#include "product/KilnParameterConversions.h"
#include "support/GuiBenchmarkMain.h"
#include "support/ParameterHost.h"
#include "support/RasterCanvas.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{
// The order fixes each slider's position in SliderSet's vectors: 0 is Master Pan and 1 the first
// Amount, which PaintOneSlider's arguments and the front() in ThumbLayoutWhileGliding rely on.
constexpr std::array<unsigned, 5> sliders { KilnParam::MasterPan, KilnParam::LevelPanAmt, KilnParam::DelayPanAmt,
                                            KilnParam::SpectralPanAmt, KilnParam::PhasePanAmt };
constexpr float scale = 2.0f;

/** The five sliders at values away from their ends, settled. */
struct SliderSet
{
    SliderSet()
    {
        for (const auto index : sliders)
        {
            processor.at (index).setValue (0.35f);
            const auto& row = KilnParameterTable::records()[index];
            auto slider = std::make_unique<KilnSlider> (&processor.at (index), index, KilnSliderGeometry::standalone,
                                                        static_cast<float> (row.controlLength));
            slider->setBounds (0, 0, static_cast<int> (row.bounds.width), static_cast<int> (row.bounds.height));
            slider->setLanguage ({ 0, 0 }, true);
            slider->setDisplayedValue (0.35f);
            // The surface is sized in device pixels, the slider's bounds times 2 cut to whole
            // pixels; paint() scales the canvas by the same factor, so the painter itself works in
            // unscaled bounds.
            surfaces.push_back (std::make_unique<swivel_test::RasterCanvas> (static_cast<int> (row.bounds.width * scale),
                                                                             static_cast<int> (row.bounds.height * scale)));
            // Up to 100 animation steps started by the new value run here, during set-up, rather
            // than inside a timed loop.
            for (int tick = 0; tick < 100; ++tick)
            {
                slider->needsRedraw (true);
                slider->painter->advanceAnimations();
            }
            controls.push_back (std::move (slider));
        }
    }

    // The canvas outlives the call, so it is cleared and its matrix restored each time; without
    // the restore the scale would compound from 2 to 4 to 8 over successive paints.
    void paint (std::size_t i)
    {
        auto* canvas = surfaces[i]->canvas();
        canvas->clear (0);
        canvas->save();
        canvas->scale (scale, scale);
        controls[i]->painter->paint (canvas);
        canvas->restore();
    }

    // Declared before the sliders so that it is destroyed after them, as they are built with
    // pointers to its parameters.
    swivel_test::ParameterHost processor;
    std::vector<std::unique_ptr<KilnSlider>> controls;
    std::vector<std::unique_ptr<swivel_test::RasterCanvas>> surfaces;
};

std::unique_ptr<SliderSet> theSliders;

SliderSet& sliderSet()
{
    if (theSliders == nullptr)
        theSliders = std::make_unique<SliderSet>();
    return *theSliders;
}

void PaintFiveSliders (benchmark::State& state)
{
    auto& set = sliderSet();
    for (auto _ : state)
        for (std::size_t i = 0; i < sliders.size(); ++i)
            set.paint (i);
    // Sliders painted per unit of time, inverted to time per slider: an iteration of 500 us over
    // the five reports 100 us.
    state.counters["us_per_slider"] = benchmark::Counter (static_cast<double> (sliders.size()),
                                                          benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK (PaintFiveSliders)->Unit (benchmark::kMicrosecond);

void PaintOneSlider (benchmark::State& state)
{
    auto& set = sliderSet();
    const auto i = static_cast<std::size_t> (state.range (0));
    for (auto _ : state)
        set.paint (i);
}
BENCHMARK (PaintOneSlider)->DenseRange (0, 1)->Unit (benchmark::kMicrosecond); // Master Pan, an Amount

void ThumbLayoutWhileGliding (benchmark::State& state)
{
    auto& slider = *sliderSet().controls.front();
    bool high = false;
    for (auto _ : state)
    {
        // Alternating the two values gives every iteration a change, the first one included, since
        // the slider starts at 0.35. The set is shared, so Master Pan no longer shows 0.35
        // afterwards; the paint benchmarks are registered earlier and by default run before this
        // one.
        high = ! high;
        slider.setDisplayedValue (high ? 0.75f : 0.25f);
        slider.updateValueDisplay();
    }
}
BENCHMARK (ThumbLayoutWhileGliding)->Unit (benchmark::kMicrosecond);
} // namespace

int main (int argc, char** argv)
{
    // The set lives in a global across benchmarks, so the callback is what destroys it explicitly,
    // ahead of static destruction.
    return runGuiBenchmarks (argc, argv, [] { theSliders.reset(); });
}
