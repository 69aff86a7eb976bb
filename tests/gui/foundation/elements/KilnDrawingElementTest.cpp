/*
 * Parses JSON elements, draws them into a small raster canvas and compares single pixels with
 * values worked out by hand. Each test goes through drawList(), which parses the list, sets its
 * opacity and checks that drawing leaves the canvas's save stack balanced. Sample points lie well
 * inside a shape, or exactly on a stroke or in a blurred edge where the expected coverage can be
 * calculated. The colour channels read back are premultiplied, so blue at half opacity reads 128,
 * not 255.
 */
#include "gui/foundation/elements/KilnDrawingElementParser.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;
using swivel_test::RasterCanvas;

/** Anti-aliased edges and blurs may differ from exact areas by a few levels. */
constexpr int tolerance = 3;

json rectangle (float left, float top, float right, float bottom, json styles, json extraKeys = json::object())
{
    json result = { { "sk_pts", { { left, top }, { right, top }, { right, bottom }, { left, bottom } } },
                    { "sk_verbs", { 0, 1, 1, 1, 5 } } };
    // Null styles or keys are skipped because update() accepts only objects.
    if (! styles.is_null())
        result.update (styles);
    if (! extraKeys.is_null())
        result.update (extraKeys);
    return result;
}

json solid (uint32_t colour)
{
    return { { "fill", { "f", colour } } };
}

void drawList (RasterCanvas& raster, const json& list, const std::string& style = "default", float alpha = 1.0f)
{
    auto parsed = parseDrawingElements (list, style, {});
    // The parser leaves the list at full opacity, so the wanted value has to be set between
    // parsing and drawing.
    parsed.alpha = alpha;
    const int saves = raster.canvas()->getSaveCount();
    parsed.draw (raster.canvas());
    EXPECT_EQ (raster.canvas()->getSaveCount(), saves) << "the canvas's state is restored";
}

/** 255 x opacity x the share of a Gaussian of sigma beyond an edge at
    `edge`, at the centre of pixel column x, for a shape right of the edge. */
double spillLeftOf (int x, double edge, double sigma, double opacity)
{
    // For the pixel next to the edge, x 59 with edge 60, sigma 1.65 and opacity 0.3, the distance
    // is 0.5 and the share about 0.38, which gives about 29 of 255.
    return 255.0 * opacity * 0.5 * std::erfc ((edge - (x + 0.5)) / (sigma * std::sqrt (2.0)));
}
} // namespace

TEST (DrawingElement, ShadowShowsOnlyWhereItSpillsIntoItsClip)
{
    // A side bar from x 60 to 80 shades the area left of it (clip 0..60) with
    // radius 4 (sigma 0.57735 x 2 + 0.5) at opacity 0.3; its black fill is
    // not drawn.
    RasterCanvas raster (100, 40);
    const json shadow = { { "fill", { "f", 0xFF000000u } }, { "shadow", { 4, 0.3, { 0, 0, 60, 40 }, 0xFF000000u } } };
    drawList (raster, json::array ({ rectangle (60, 0, 80, 40, { { "default", shadow } }) }));
    raster.writePng ("element-shadow-spill");

    const double sigma = 0.57735 * 2.0 + 0.5;
    for (int x = 50; x < 60; ++x)
        EXPECT_NEAR (raster.alpha (x, 20), spillLeftOf (x, 60, sigma, 0.3), tolerance) << "x " << x;
    // A floor of its own, so that a faint or missing shadow cannot pass through the tolerance
    // alone.
    EXPECT_GT (raster.alpha (59, 20), 20);
    // Columns 0 and 40 lie too far from the bar for the blur to reach. Columns 60, 70 and 85 are
    // outside the clip, and 60 and 70 would be black if the fill were drawn.
    for (int x : { 0, 40, 60, 70, 85 })
        EXPECT_EQ (raster.alpha (x, 20), 0) << "x " << x;
    EXPECT_EQ (raster.red (59, 20) + raster.green (59, 20) + raster.blue (59, 20), 0);
}

TEST (DrawingElement, ShadowOverItsOwnOutlineHasNoSolidFill)
{
    RasterCanvas raster (60, 60);
    const json shadow = { { "fill", { "f", 0xFFFF0000u } }, { "shadow", { 4, 0.3, { 0, 0, 60, 60 }, 0xFF0000FFu } } };
    drawList (raster, json::array ({ rectangle (10, 10, 50, 50, { { "default", shadow } }) }));

    // The centre is 20 pixels from each edge, many times the sigma, so the shadow has its full
    // strength there: 0.3 x 255 = 76.5. The fill is red and the shadow blue, so any trace of the
    // fill would show in the red channel.
    EXPECT_NEAR (raster.alpha (30, 30), 76, 1) << "only the shadow at its opacity";
    EXPECT_EQ (raster.red (30, 30), 0);
    EXPECT_NEAR (raster.blue (30, 30), 76, 1);
}

TEST (DrawingElement, ListBelowFullOpacityIsOneLayer)
{
    RasterCanvas raster (60, 20);
    drawList (raster, json::array ({ rectangle (0, 0, 40, 20, { { "default", solid (0xFFFF0000u) } }), rectangle (20, 0, 60, 20, { { "default", solid (0xFF0000FFu) } }) }), "default", 0.5f);

    // Blending the two elements separately at half opacity would give about 191 at x 30, where
    // they overlap; drawn opaque into one layer that is then faded, they give 128 throughout.
    for (int x : { 10, 30, 50 })
        EXPECT_EQ (raster.alpha (x, 10), 128) << "x " << x << ": overlapping elements do not darken each other";
    EXPECT_EQ (raster.red (30, 10), 0) << "the upper element hides the lower one inside the layer";
    EXPECT_EQ (raster.blue (30, 10), 128);
    EXPECT_EQ (raster.red (10, 10), 128);

    RasterCanvas invisible (20, 20);
    drawList (invisible, json::array ({ rectangle (0, 0, 20, 20, { { "default", solid (0xFFFF0000u) } }) }), "default", 0.0f);
    EXPECT_EQ (invisible.alpha (10, 10), 0);
}

TEST (DrawingElement, GradientFillAtFullOpacity)
{
    RasterCanvas raster (100, 10);
    const json gradient = { { "fill", { "g", { { 0xFFFF0000u, { 0, 0 } }, { 0xFF0000FFu, { 100, 0 } } } } } };
    drawList (raster, json::array ({ rectangle (0, 0, 100, 10, { { "default", gradient } }) }));
    raster.writePng ("element-gradient");

    for (int x : { 0, 25, 50, 75, 99 })
    {
        // The colour is taken at the pixel's centre: column 0 is 0.005 along, so its red is about
        // 254 and not 255.
        const double along = (x + 0.5) / 100.0;
        EXPECT_EQ (raster.alpha (x, 5), 255) << "x " << x;
        EXPECT_NEAR (raster.red (x, 5), 255.0 * (1.0 - along), tolerance) << "x " << x;
        EXPECT_NEAR (raster.blue (x, 5), 255.0 * along, tolerance) << "x " << x;
    }
}

TEST (DrawingElement, DarkAndLightStylesAndOutlines)
{
    struct Case
    {
        const char* style;
        uint32_t themed, untouched;
    };
    const json list = json::array ({ rectangle (0, 0, 10, 10, { { "default", solid (0xFFF7F7F7u) }, { "dark", solid (0xFF1A1A1Au) } }),
                                     rectangle (10, 0, 20, 10, { { "default", solid (0xFF336699u) } }) });
    for (const auto& c : std::vector<Case> { { "default", 0xFFF7F7F7u, 0xFF336699u }, { "dark", 0xFF1A1A1Au, 0xFF336699u } })
    {
        RasterCanvas raster (20, 10);
        drawList (raster, list, c.style);
        EXPECT_EQ (raster.pixel (5, 5), c.themed) << c.style;
        EXPECT_EQ (raster.pixel (15, 5), c.untouched) << c.style << ": an element without a dark style keeps its default";
    }

    // ["f", 0] with a stroke: the outline only.
    RasterCanvas outline (40, 40);
    const json outlined = { { "fill", { "f", 0 } }, { "stroke", { 0xFF000000u, 2 } } };
    drawList (outline, json::array ({ rectangle (10, 10, 30, 30, { { "default", outlined } }) }));
    EXPECT_EQ (outline.alpha (20, 20), 0);
    // A stroke of width 2 centred on the edge at 10 covers 9 to 11, so row 10 and column 9 are
    // fully covered and no anti-aliasing enters the comparison.
    EXPECT_EQ (outline.alpha (20, 10), 255);
    EXPECT_EQ (outline.alpha (9, 20), 255);
}

TEST (DrawingElement, HugeBlurIsDrawnWithTheLimitedRadius)
{
    RasterCanvas raster (64, 64, 0, 4);
    drawList (raster, json::array ({ rectangle (16, 16, 48, 48, { { "default", solid (0xFF000000u) } }, { { "blur", { 1.0e300 } } }) }));
    // The parser has cut the radius to maxEffectRadius, so the blur is finite: some of the square
    // must remain at its centre, but less than full coverage.
    EXPECT_GT (raster.alpha (32, 32), 0);
    EXPECT_LT (raster.alpha (32, 32), 255) << "blurred far beyond the shape";
    EXPECT_TRUE (raster.guardsIntact());
}
