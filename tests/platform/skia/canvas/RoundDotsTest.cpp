#include "platform/skia/canvas/SkSurface.h"
#include "support/CairoReference.h"
#include "support/RasterCanvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace
{
using swivel_test::RasterCanvas;

// Round points of an opaque colour are laid as one mask, exact across and on
// 8 sample rows down, where Cairo strokes each as a polygon within a tenth of
// a pixel on its own grid: an edge pixel may differ by a tenth of full
// coverage, the picture on average by a level or two.
constexpr int dotEdgeTolerance = 26;
constexpr double dotMeanTolerance = 2.0;

struct DotsCase
{
    std::string name;
    float scale;
    float width; // the stroke width: the dots' diameter
    SkRect clip; // in local units; empty for none
};

std::vector<SkPoint> clusteredDotCentres (int count, SkScalar extent)
{
    // Around the middle, so that many dots overlap.
    std::mt19937 random (29);
    std::normal_distribution<float> offset (0.0f, extent / 8.0f);
    std::vector<SkPoint> centres (size_t (count), SkPoint {});
    for (auto& p : centres)
        p = { std::clamp (extent / 2.0f + offset (random), 2.0f, extent - 2.0f), std::clamp (extent / 2.0f + offset (random), 2.0f, extent - 2.0f) };
    return centres;
}

} // namespace

TEST (RoundDotsTest, OpaqueDotsBlendOverEachOtherAsCairoDrawsThemOneByOne)
{
    constexpr SkScalar extent = 54.0f;
    const std::vector<DotsCase> cases {
        { "x1", 1.0f, 1.0f, {} },
        { "x2", 2.0f, 1.0f, {} },
        { "x2-wide-clipped", 2.0f, 3.0f, SkRect::MakeLTRB (10.3f, 7.0f, 40.0f, 33.6f) },
    };
    const auto centres = clusteredDotCentres (1500, extent);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int size = int (extent * c.scale);
        RasterCanvas raster (size, size);
        SkCanvas& canvas = swivel_test::scaledAndClipped (raster, c.scale, c.clip);
        SkPaint paint;
        paint.setAntiAlias (true);
        paint.setStrokeWidth (c.width);
        paint.setStrokeCap (SkPaint::kRound_Cap);
        canvas.drawPoints (SkCanvas::kPoints_PointMode, centres.size(), centres.data(), paint);
        raster.writePng ("round-dots-" + c.name);

        const auto expected = swivel_test::cairoReferenceAlpha (size, c.scale, c.clip, [&] (cairo_t* cr) {
            cairo_set_line_cap (cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_width (cr, c.width);
            for (const SkPoint p : centres)
            {
                cairo_move_to (cr, p.fX, p.fY);
                cairo_line_to (cr, p.fX, p.fY);
                cairo_stroke (cr);
            }
        });
        const auto difference = swivel_test::alphaDifference (raster, expected);
        EXPECT_LE (difference.largest, dotEdgeTolerance);
        EXPECT_LE (difference.mean, dotMeanTolerance);
    }
}
