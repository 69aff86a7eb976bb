// A control's value text with its unit, shaped into a text blob with
// shapeText, against the same text built and laid out as a one-line
// paragraph; and a preset title drawn with drawTextInRect (shaped and
// drawn on every call) into a raster surface at scale 2, its glyphs from
// coverage cached per quarter pixel, against the same title drawn from
// its glyph outlines (a skew of a millionth, which cached glyphs do not
// serve, sends every glyph there). Microseconds per call, caches warm.
// The fonts are the project's own, copied from resources/fonts in place of
// the installed ones.
//
//   taskset -c 2 bench_shaped_text

#include "gui/controls/text/KilnShapedText.h"
#include "gui/controls/text/KilnTextInRect.h"
#include "gui/foundation/text/KilnParagraph.h"
#include "platform/skia/canvas/SkSurface.h"
#include "support/InstalledTestFonts.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
using swivel_test::projectTypefaces;

const std::string valueText = "-12.5 dB";
const char* const presetTitle = "Wide Stereo Ambience";

KilnTextStyle valueStyle()
{
    return KilnTextStyle (0, 0xD9000000, 1, 0xFF111111, 0, 14, {}, projectTypefaces());
}

void ShapeValueText (benchmark::State& state)
{
    const auto style = valueStyle();
    KilnShapedText shaped;
    shapeText (shaped, valueText, style);
    for (auto _ : state)
    {
        shapeText (shaped, valueText, style);
        benchmark::DoNotOptimize (shaped.bounds);
    }
}

void LayOutValueTextAsParagraph (benchmark::State& state)
{
    const auto style = valueStyle();
    for (auto _ : state)
    {
        KilnParagraph paragraph (projectTypefaces());
        paragraph.buildParagraph (false);
        paragraph.addText (valueText, style);
        paragraph.layout (1000);
        benchmark::DoNotOptimize (paragraph.getParagraph()->getLongestLine());
    }
}

/** drawTextInRect of the title into a 200 x 40 rectangle drawn at scale 2,
    with a skew added to the scale when asked. */
void drawTitle (benchmark::State& state, SkScalar skew)
{
    std::vector<uint32_t> pixels (400 * 80);
    auto surface = SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (400, 80), pixels.data(), 400 * 4);
    SkCanvas* canvas = surface->getCanvas();
    canvas->concat (SkMatrix::MakeAll (2, skew, 0, 0, 2, 0, 0, 0, 1));
    const KilnTextStyle style (2, 0xD9000000, 1, 0xFF111111, 0, 15, {}, projectTypefaces());
    const SkRect rect = SkRect::MakeWH (200, 40);
    drawTextInRect (canvas, presetTitle, style, 0, rect);
    for (auto _ : state)
    {
        drawTextInRect (canvas, presetTitle, style, 0, rect);
        benchmark::DoNotOptimize (pixels.data());
    }
}

void DrawTitleInRectFromCachedGlyphs (benchmark::State& state)
{
    drawTitle (state, 0);
}

void DrawTitleInRectFromOutlines (benchmark::State& state)
{
    drawTitle (state, 1.0e-6f);
}
} // namespace

BENCHMARK (ShapeValueText)->Unit (benchmark::kMicrosecond);
BENCHMARK (LayOutValueTextAsParagraph)->Unit (benchmark::kMicrosecond);
BENCHMARK (DrawTitleInRectFromCachedGlyphs)->Unit (benchmark::kMicrosecond);
BENCHMARK (DrawTitleInRectFromOutlines)->Unit (benchmark::kMicrosecond);
BENCHMARK_MAIN();
