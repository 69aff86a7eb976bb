// The window's two background layers (the advanced pane's, then the main
// window's) painted into one 1418 x 804 JUCE image at scale 2, as the
// editor's render pass paints its frame background, in milliseconds per
// frame; argument 0 is the light look, 1 the dark one. A frame at 60 Hz is
// 16.7 ms.
//
// - RepaintBothLayers: the lists are parsed already; each frame only draws.
// - FirstPaintBothLayers: new layers each frame, so the frame includes
//   parsing the drawing's lists (the drawing document itself stays parsed)
//   and making the layers' images.
// - ParseBothLayers: the parsing alone (both layers' lists, drawn onto one
//   pixel, where nothing is rasterised).
//
//   taskset -c 2 bench_layout_layers

#include "gui/foundation/drawing/KilnSharedDrawing.h"
#include "gui/foundation/layout/KilnLayoutComponent.h"
#include "platform/skia/canvas/SkSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
constexpr int windowWidth = 709, windowHeight = 402;
constexpr float scale = 2.0f;

juce::Image frameImage()
{
    return juce::Image (juce::Image::ARGB, int (std::ceil (windowWidth * scale)), int (std::ceil (windowHeight * scale)), true,
                        juce::SoftwareImageType());
}

struct Layers
{
    explicit Layers (int darkMode) : main (0, darkMode, false), advanced (0, darkMode, true)
    {
        main.setSize (windowWidth, windowHeight);
        advanced.setSize (windowWidth, windowHeight);
    }

    void paint (juce::Image& frame)
    {
        frame.clear (frame.getBounds());
        advanced.paintIntoImage (frame, scale);
        main.paintIntoImage (frame, scale);
    }

    KilnLayoutComponent main, advanced;
};

void RepaintBothLayers (benchmark::State& state)
{
    const auto drawing = getSharedDrawingData();
    Layers layers (int (state.range (0)));
    auto frame = frameImage();
    layers.paint (frame);
    for (auto _ : state)
    {
        layers.paint (frame);
        benchmark::ClobberMemory();
    }
}

void FirstPaintBothLayers (benchmark::State& state)
{
    const auto drawing = getSharedDrawingData();
    auto frame = frameImage();
    for (auto _ : state)
    {
        Layers layers (int (state.range (0)));
        layers.paint (frame);
        benchmark::ClobberMemory();
    }
}

void ParseBothLayers (benchmark::State& state)
{
    const auto drawing = getSharedDrawingData();
    uint32_t pixel = 0;
    const auto surface = SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (1, 1), &pixel, 4);
    const KilnLayoutData data { 0, int32_t (state.range (0)), {} };
    for (auto _ : state)
    {
        KilnLayoutDrawing main (drawing, false, data), advanced (drawing, true, data);
        advanced.draw (data, surface->getCanvas());
        main.draw (data, surface->getCanvas());
        benchmark::DoNotOptimize (main.getBackground().elements.data());
    }
}
} // namespace

BENCHMARK (RepaintBothLayers)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (FirstPaintBothLayers)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK (ParseBothLayers)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
