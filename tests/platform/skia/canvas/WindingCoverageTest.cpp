#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/canvas/WindingCoverage.h"
#include "support/AllocationCounter.h"
#include "support/CairoReference.h"
#include "support/RasterCanvas.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using swivel_test::RasterCanvas;

// A fill of many edges is counted on 16 x 8 samples per pixel rather than by
// Cairo's scan converter: an edge pixel may differ by an eighth of full
// coverage, the picture on average by a level or two.
constexpr int windingEdgeTolerance = 32;
constexpr double windingMeanTolerance = 2.0;

std::vector<SkPoint> scatteredPolylinePoints (int count, SkScalar extent)
{
    std::mt19937 random (17);
    std::uniform_real_distribution<float> position (2.0f, extent - 2.0f);
    std::vector<SkPoint> points (size_t (count), SkPoint {});
    for (auto& p : points)
        p = { position (random), position (random) };
    return points;
}

struct WindingCase
{
    std::string name;
    float scale;
    SkRect clip; // in local units; empty for none
};

} // namespace

TEST (WindingCoverageTest, ManyEdgedFillsMatchCairosOwnFill)
{
    constexpr SkScalar extent = 54.0f;
    const std::vector<WindingCase> cases {
        { "polyline-x1", 1.0f, {} },
        { "polyline-x2", 2.0f, {} },
        { "polyline-x2-clipped", 2.0f, SkRect::MakeLTRB (10.3f, 7.0f, 40.0f, 33.6f) },
    };
    const auto points = scatteredPolylinePoints (1200, extent);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const int size = int (extent * c.scale);
        RasterCanvas raster (size, size);
        SkCanvas& canvas = swivel_test::scaledAndClipped (raster, c.scale, c.clip);
        SkPaint paint;
        paint.setAntiAlias (true);
        canvas.drawPath (SkPath().addPoly (points.data(), int (points.size()), false), paint);
        raster.writePng ("winding-coverage-" + c.name);

        const auto expected = swivel_test::cairoReferenceAlpha (size, c.scale, c.clip, [&points] (cairo_t* cr) {
            cairo_move_to (cr, points[0].fX, points[0].fY);
            for (const SkPoint p : points)
                cairo_line_to (cr, p.fX, p.fY);
            cairo_set_fill_rule (cr, CAIRO_FILL_RULE_WINDING);
            cairo_fill (cr);
        });
        const auto difference = swivel_test::alphaDifference (raster, expected);
        EXPECT_LE (difference.largest, windingEdgeTolerance);
        EXPECT_LE (difference.mean, windingMeanTolerance);
        const auto covered = std::count_if (expected.begin(), expected.end(), [] (int alpha) { return alpha > 0; });
        EXPECT_GT (covered, size * size / 10) << "the case draws something";
    }
}

TEST (WindingCoverageTest, ARepeatedFillReusesItsThreadsWorkingMemory)
{
    // A fill, a larger one, then the first again twice: the working memory
    // of the larger one serves the others unchanged, zeroed for each.
    constexpr int size = 108;
    const auto points = scatteredPolylinePoints (1200, 54.0f);
    const SkPath path = SkPath().addPoly (points.data(), int (points.size()), false);
    cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_A8, size, size);
    cairo_t* cr = cairo_create (surface);
    const auto fill = [&] (float scale) {
        cairo_set_operator (cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint (cr);
        cairo_set_operator (cr, CAIRO_OPERATOR_OVER);
        sklayer::WindingCoverage::fill (cr, path, SkMatrix::Scale (scale, scale), SkRect::MakeWH (size, size));
        cairo_surface_flush (surface);
        const unsigned char* data = cairo_image_surface_get_data (surface);
        return std::vector<unsigned char> (data, data + cairo_image_surface_get_stride (surface) * size);
    };

    const auto alone = fill (1.0f);
    fill (2.0f);
    const auto afterLarger = fill (1.0f);
    swivel_test::countingAllocations = true;
    const auto again = fill (1.0f);
    swivel_test::countingAllocations = false;

    EXPECT_EQ (afterLarger, alone);
    EXPECT_EQ (again, alone);
    // The copy of the pixels above is the only allocation left.
    EXPECT_EQ (std::exchange (swivel_test::allocationsCounted, 0), 1);
    EXPECT_EQ (std::exchange (swivel_test::freesCounted, 0), 0);
    cairo_destroy (cr);
    cairo_surface_destroy (surface);
}
