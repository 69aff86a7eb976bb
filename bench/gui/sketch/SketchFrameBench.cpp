// One sketch frame (renderLayers then compositeLayers) for a test sketch of
// four window-height layers (709 x 402 units in all), in milliseconds per
// frame, at scale 1 and 2, on the GL path (OpenGL without a window, Mesa's
// software rasteriser when there is no GPU) and on the CPU path (composited
// onto a raster frame). Cases: every layer dirty (each redrawn and, on the GL
// path, uploaded: the bytes uploaded per frame are reported) and none dirty
// (every layer only composited again). A frame at 60 Hz is 16.7 ms. Layer
// draws per frame show whether the draw-time budget skipped any.
//
//   taskset -c 2 bench_sketch_frame

#include "gui/foundation/gpu/KilnGLFunctions.h"
#include "gui/sketch/SketchTestLayers.h"
#include "support/GLTestContext.h"
#include "support/RasterCanvas.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
using swivel_test::GLTestContext;

constexpr int sketchWindowWidth = 709;
constexpr int sketchWindowHeight = 402;
constexpr int layerCount = 4;

/** The sketch of four layers side by side, each the window's height. */
struct FourLayerSketch
{
    explicit FourLayerSketch (bool cpuPath, float frameScale) : scale (frameScale)
    {
        context.loader = cpuPath ? nullptr : &GLTestContext::loader;
        context.renderingScale = scale;
        const float width = float (sketchWindowWidth) / layerCount;
        for (int i = 0; i < layerCount; ++i)
        {
            auto layer = std::make_shared<sketch_test::FillLayer> (i, 0xff000000u | uint32_t (0x402080 + i * 0x201008),
                                                                   SkRect::MakeXYWH (4, 4, width - 8, sketchWindowHeight - 8));
            layer->setArea ({ float (i) * width, 0, width, float (sketchWindowHeight) });
            layers.push_back (layer);
            sketch.addSketch (layer);
        }
    }

    void frame (bool everyLayerDirty, SkCanvas* cpuFrame, bool rebuild = false)
    {
        if (everyLayerDirty)
            for (const auto& layer : layers)
                layer->markAllDirty();
        sketch.renderLayers (context, rebuild);
        if (cpuFrame != nullptr)
            sketch.compositeLayers (*cpuFrame);
        else
            sketch.compositeLayers (nullptr);
        sketch.advanceTransition();
    }

    int drawsSoFar() const
    {
        int draws = 0;
        for (const auto& layer : layers)
            draws += layer->draws;
        return draws;
    }

    int64_t bytesPerUpload() const
    {
        int64_t bytes = 0;
        for (const auto& layer : layers)
            if (layer->backing != nullptr)
                bytes += int64_t (layer->backing->pixels.size());
        return bytes;
    }

    float scale;
    KilnSketchAbstract sketch { { sketchWindowWidth, sketchWindowHeight, false } };
    KilnSketchAbstract::RenderContext context;
    std::vector<std::shared_ptr<sketch_test::FillLayer>> layers;
};

/** Layer draws per frame: below 4 with every layer dirty when the draw-time
    budget skipped some. */
void reportLayerDraws (benchmark::State& state, int draws)
{
    state.counters["layer_draws_per_frame"] = benchmark::Counter (double (draws), benchmark::Counter::kAvgIterations);
}

int framePixels (int units, float scale)
{
    return int (std::ceil (float (units) * scale));
}

void BM_SketchFrameGL (benchmark::State& state)
{
    const float scale = float (state.range (0));
    const bool dirty = state.range (1) != 0;
    GLTestContext gl;
    if (! gl.isCurrent())
        return state.SkipWithError (gl.problem().c_str());
    loadKilnGLFunctions (&GLTestContext::loader);
    const int width = framePixels (sketchWindowWidth, scale), height = framePixels (sketchWindowHeight, scale);
    auto target = KilnRenderTarget::makeLayer ({}, { float (width), float (height) });
    kilnGL().glBindFramebuffer (GL_FRAMEBUFFER, target->framebufferId);
    kilnGL().glViewport (0, 0, width, height);
    kilnGL().glEnable (GL_BLEND);
    const auto finish = GLTestContext::function<void (*)()> ("glFinish");

    FourLayerSketch sketch (false, scale);
    sketch.frame (true, nullptr, true);
    finish();
    const int drawsBefore = sketch.drawsSoFar();
    for (auto _ : state)
    {
        sketch.frame (dirty, nullptr);
        finish();
    }
    reportLayerDraws (state, sketch.drawsSoFar() - drawsBefore);
    if (dirty)
        state.counters["bytes_uploaded_per_frame"] = double (sketch.bytesPerUpload());
    sketch.sketch.releaseGPUResources();
    target->release();
}

void BM_SketchFrameCPU (benchmark::State& state)
{
    const float scale = float (state.range (0));
    const bool dirty = state.range (1) != 0;
    swivel_test::RasterCanvas frame (framePixels (sketchWindowWidth, scale), framePixels (sketchWindowHeight, scale));
    FourLayerSketch sketch (true, scale);
    sketch.frame (true, frame.canvas(), true);
    const int drawsBefore = sketch.drawsSoFar();
    for (auto _ : state)
        sketch.frame (dirty, frame.canvas());
    reportLayerDraws (state, sketch.drawsSoFar() - drawsBefore);
}
} // namespace

BENCHMARK (BM_SketchFrameGL)->ArgNames ({ "scale", "dirty" })->ArgsProduct ({ { 1, 2 }, { 1, 0 } })->Unit (benchmark::kMillisecond);
BENCHMARK (BM_SketchFrameCPU)->ArgNames ({ "scale", "dirty" })->ArgsProduct ({ { 1, 2 }, { 1, 0 } })->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
