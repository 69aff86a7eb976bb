// Drawing over the whole editor window (709 x 402 units) at scale 2, in
// milliseconds per draw: a blurred shadow of the window's outline, the
// sidebar's shadow as the drawing has it (its clip beside the outline), and
// a plain anti-aliased fill of a window-sized path. A frame at 60 Hz is
// 16.7 ms.
//
//   taskset -c 2 bench_skia_canvas

#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/effects/SkBlurMask.h"
#include "platform/skia/effects/SkMaskFilter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int windowWidth = 709;
constexpr int windowHeight = 402;
constexpr int scale = 2;

struct WindowSurface
{
    std::vector<uint32_t> pixels = std::vector<uint32_t> (size_t (windowWidth * scale) * size_t (windowHeight * scale));
    sk_sp<SkSurface> surface = SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (windowWidth * scale, windowHeight* scale),
                                                            pixels.data(), size_t (windowWidth* scale) * 4);

    SkCanvas& canvas()
    {
        SkCanvas& c = *surface->getCanvas();
        c.resetMatrix();
        c.scale (scale, scale);
        return c;
    }
};

/** The shadow paint of a drawing element with radius 4 at opacity 0.3. */
SkPaint shadowPaint()
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (0x4C000000);
    paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, SkBlurMask::ConvertRadiusToSigma (4 * 0.5f)));
    return paint;
}

SkPath windowOutline()
{
    SkPath path;
    path.addRRect (SkRRect::MakeRectXY (SkRect::MakeLTRB (8, 8, windowWidth - 8, windowHeight - 8), 6, 6));
    return path;
}

void BlurredWindowOutline (benchmark::State& state)
{
    WindowSurface window;
    const SkPath outline = windowOutline();
    const SkPaint paint = shadowPaint();
    for (auto _ : state)
    {
        window.canvas().drawPath (outline, paint);
        benchmark::DoNotOptimize (window.pixels.data());
    }
}

void SidebarShadowBesideItsClip (benchmark::State& state)
{
    WindowSurface window;
    SkPath sidebar;
    sidebar.moveTo (391, 0).lineTo (453, 0).lineTo (453, 402).lineTo (391, 402).close();
    const SkPaint paint = shadowPaint();
    for (auto _ : state)
    {
        SkCanvas& c = window.canvas();
        c.save();
        c.clipRect (SkRect::MakeXYWH (0, 0, 391, 380), true);
        c.drawPath (sidebar, paint);
        c.restore();
        benchmark::DoNotOptimize (window.pixels.data());
    }
}

void WindowPathFill (benchmark::State& state)
{
    WindowSurface window;
    const SkPath outline = windowOutline();
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (0xFFF7F7F7);
    for (auto _ : state)
    {
        window.canvas().drawPath (outline, paint);
        benchmark::DoNotOptimize (window.pixels.data());
    }
}
} // namespace

BENCHMARK (BlurredWindowOutline)->Unit (benchmark::kMillisecond);
BENCHMARK (SidebarShadowBesideItsClip)->Unit (benchmark::kMillisecond);
BENCHMARK (WindowPathFill)->Unit (benchmark::kMillisecond);
BENCHMARK_MAIN();
