// The focus ring's painter on a raster canvas: each shape where it belongs,
// in the ring colour at 0.65 of its alpha, dashed over a fitted share of the
// outline and crawling one step per paint, solid where too short for one
// dash, moved by its transform, and nothing while hidden. Every shape is
// written as a PNG into the test's build folder (png/).

#include "gui/foundation/focus/KilnFocusRingPainter.h"
#include "support/FocusRingFixtures.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace
{
using swivel_test::RasterCanvas;
using swivel_test::redRing;

constexpr int margin = KilnFocusRingParent::margin;

/** The parent's size for the ring's element: the element grown by the margin. */
RasterCanvas canvasFor (const KilnFocusRing::Data& ring)
{
    return RasterCanvas (int (ring.width) + 2 * margin, int (ring.height) + 2 * margin);
}

/** The sum of all alpha values: how much ink was laid. */
long totalAlpha (const RasterCanvas& raster)
{
    long sum = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            sum += raster.alpha (x, y);
    return sum;
}

/** Paints `ring` once onto a fresh canvas. */
RasterCanvas paintOnce (const KilnFocusRing::Data& ring)
{
    KilnFocusRingParent::Painter painter;
    painter.ring = ring;
    auto raster = canvasFor (ring);
    painter.paint (raster.canvas());
    return raster;
}

struct ShapeCase
{
    const char* name;
    int shape;
    swivel_test::Ink ink; ///< of the solid outline, each edge within a pixel
};

TEST (KilnFocusRingPainter, EachShapeInksItsOutline)
{
    // The element spans 8..48 x 8..28 of the canvas; rings lie 3 outside it
    // with a stroke 2 wide.
    const ShapeCase cases[] = {
        { "rounded-rectangle", 0, { 4, 4, 51, 31 } },
        { "line", 1, { 7, 7, 48, 28 } },
        { "bracket", 2, { 8, 4, 51, 31 } },
        { "two-lines", 3, { 8, 4, 50, 33 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto dashed = redRing (c.shape);
        paintOnce (dashed).writePng (std::string ("focus-ring-") + c.name);

        auto solid = dashed;
        solid.dashOff = 0.0f;
        const auto raster = paintOnce (solid);
        raster.writePng (std::string ("focus-ring-") + c.name + "-solid");
        const auto ink = raster.inkBounds();
        EXPECT_NEAR (ink.left, c.ink.left, 1);
        EXPECT_NEAR (ink.top, c.ink.top, 1);
        EXPECT_NEAR (ink.right, c.ink.right, 1);
        EXPECT_NEAR (ink.bottom, c.ink.bottom, 1);

        // Dashes cover their share of the outline: 4 of every 7 units.
        const double share = double (totalAlpha (paintOnce (dashed))) / double (totalAlpha (raster));
        EXPECT_NEAR (share, 4.0 / 7.0, 0.06);
    }
}

TEST (KilnFocusRingPainter, DrawsTheColourAtReducedAlpha)
{
    for (const float alpha : { 1.0f, 0.5f })
    {
        auto ring = redRing (0);
        ring.colour = { 1.0f, 0.5f, 0.0f, alpha };
        ring.dashOff = 0.0f;
        const auto raster = paintOnce (ring);
        // The top edge at y 5 covers rows 4 and 5 fully, away from the corners.
        const int expectedAlpha = int (std::lround (0.65f * alpha * 255.0f));
        EXPECT_NEAR (raster.alpha (28, 4), expectedAlpha, 1);
        EXPECT_NEAR (raster.alpha (28, 5), expectedAlpha, 1);
        EXPECT_NEAR (raster.red (28, 5), expectedAlpha, 1); // premultiplied
        EXPECT_NEAR (raster.green (28, 5), std::lround (expectedAlpha * 128 / 255.0), 1);
        EXPECT_EQ (raster.blue (28, 5), 0);
        EXPECT_EQ (raster.alpha (28, 18), 0); // nothing inside
    }
}

TEST (KilnFocusRingPainter, PhaseStepsOnceEveryPaintAndStaysInRange)
{
    KilnFocusRingParent::Painter painter;
    painter.ring = redRing (0);
    auto raster = canvasFor (painter.ring);

    painter.paint (raster.canvas());
    EXPECT_FLOAT_EQ (painter.phase, -1.0f / 90.0f);
    for (int paint = 2; paint <= 200; ++paint)
    {
        painter.paint (raster.canvas());
        ASSERT_GT (painter.phase, -1.0f);
        ASSERT_LE (painter.phase, 0.0f);
        if (paint == 45)
        {
            EXPECT_NEAR (painter.phase, -0.5f, 1e-4f);
        }
        if (paint == 89)
        {
            EXPECT_NEAR (painter.phase, -89.0f / 90.0f, 1e-4f);
        }
    }

    painter.ring.visible = false; // a hidden ring does not move
    const float before = painter.phase;
    painter.paint (raster.canvas());
    EXPECT_EQ (painter.phase, before);
}

TEST (KilnFocusRingPainter, DashesCrawlAndComeBackAfterNinetyPaints)
{
    KilnFocusRingParent::Painter painter;
    painter.ring = redRing (0);
    auto first = canvasFor (painter.ring);
    painter.paint (first.canvas());

    auto next = canvasFor (painter.ring);
    for (int paint = 0; paint < 20; ++paint)
    {
        next.canvas()->clear (SK_ColorTRANSPARENT);
        painter.paint (next.canvas());
    }
    next.writePng ("focus-ring-crawled");
    int moved = 0;
    for (int x = 0; x < first.width(); ++x)
        moved += std::abs (first.alpha (x, 4) - next.alpha (x, 4)) > 40;
    EXPECT_GT (moved, 4) << "the dashes along the top edge moved";

    for (int paint = 0; paint < 70; ++paint) // 90 paints after the first
    {
        next.canvas()->clear (SK_ColorTRANSPARENT);
        painter.paint (next.canvas());
    }
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            ASSERT_NEAR (first.alpha (x, y), next.alpha (x, y), 3) << "at " << x << ", " << y;
}

TEST (KilnFocusRingPainter, RingTooShortForOneDashIsDrawnSolid)
{
    auto ring = redRing (1);
    ring.width = 3.0f; // a 3-unit line: under half of the 7-unit period
    ring.height = 0.0f;
    const auto raster = paintOnce (ring);
    raster.writePng ("focus-ring-too-short");
    for (int x = 8; x < 11; ++x)
    {
        EXPECT_NEAR (raster.alpha (x, 7), 166, 1);
        EXPECT_NEAR (raster.alpha (x, 8), 166, 1);
    }
    const auto ink = raster.inkBounds();
    EXPECT_EQ (ink.left, 8);
    EXPECT_EQ (ink.right, 10);
}

TEST (KilnFocusRingPainter, TransformMovesTheDrawing)
{
    auto ring = redRing (1);
    ring.dashOff = 0.0f;
    const auto plain = paintOnce (ring).inkBounds();

    ring.transform = juce::AffineTransform::translation (5.0f, 3.0f);
    const auto raster = paintOnce (ring);
    raster.writePng ("focus-ring-line-moved");
    const auto moved = raster.inkBounds();
    EXPECT_EQ (moved.left, plain.left + 5);
    EXPECT_EQ (moved.top, plain.top + 3);
    EXPECT_EQ (moved.right, std::min (plain.right + 5, raster.width() - 1));
}

TEST (KilnFocusRingPainter, HiddenOrDefaultRingDrawsNothing)
{
    auto hidden = redRing (0);
    hidden.visible = false;
    EXPECT_EQ (paintOnce (hidden).inkBounds().right, -1);

    KilnFocusRingParent::Painter painter; // the default record
    RasterCanvas raster (30, 30);
    painter.paint (raster.canvas());
    EXPECT_EQ (raster.inkBounds().right, -1);
    EXPECT_EQ (raster.canvas()->getSaveCount(), 1);
}
} // namespace
