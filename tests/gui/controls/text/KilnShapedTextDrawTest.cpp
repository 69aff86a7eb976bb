/*
 * Draws shaped text onto a small raster canvas and compares the inked pixels, and the bounds
 * returned, with positions worked out from the box font's fixed measures. A text is shaped into a
 * record first; the record is then drawn alone, inside a box, or as one of several runs of a line,
 * and drawTextInRect takes a plain string instead. Ink bounds are inclusive, so a glyph box that
 * ends at 37 has its last inked row at 36, and a right edge of -1 means that nothing was drawn.
 * The cases share no state: canvases and records are made afresh within each test.
 */
#include "gui/controls/text/KilnShapedTextLine.h"
#include "gui/controls/text/KilnTextInRect.h"
#include "support/RasterCanvas.h"
#include "support/ShapedTextStyles.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace swivel_test;

// Box font at size 20: "H" is 13 wide with its ink from 1 to 12, "HH" 26
// wide with its ink from 1 to 25; the cap height is 14.
constexpr uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;

// The origin goes into the record's bounds at shaping time; the position given to draw is added
// later, so the two sum up.
KilnShapedText shapedLine (const std::string& text, const KilnTextStyle& style, SkPoint origin = {})
{
    KilnShapedText record;
    shapeText (record, text, style, origin);
    return record;
}

// The mean column weighted by alpha, so ink that covers a pixel partly shifts the result by a
// fraction of a pixel. An empty canvas gives -1 instead of a division by zero.
float inkCentreX (const RasterCanvas& raster)
{
    double sum = 0, x = 0;
    for (int row = 0; row < raster.height(); ++row)
        for (int column = 0; column < raster.width(); ++column)
        {
            sum += raster.alpha (column, row);
            x += double (raster.alpha (column, row)) * column;
        }
    return sum > 0 ? float (x / sum) : -1.0f;
}

// Uses EXPECT rather than ASSERT, so one failure shows all four edges and with them how the ink
// was displaced.
void expectInk (const RasterCanvas& raster, Ink expected)
{
    const Ink ink = raster.inkBounds();
    EXPECT_EQ (ink.left, expected.left);
    EXPECT_EQ (ink.top, expected.top);
    EXPECT_EQ (ink.right, expected.right);
    EXPECT_EQ (ink.bottom, expected.bottom);
}
} // namespace

TEST (KilnShapedTextDrawTest, InABoxTheJustificationPlacesTheTextAcrossAndItsCapBoxIsCentred)
{
    // 100 wide and 40 high. With "HH" 26 wide, the left edge is 20, the right-aligned start 120 -
    // 26 = 94, and the centred start 20 + 74 / 2 = 57; justifications other than 0 and 2 centre.
    const SkRect box = SkRect::MakeLTRB (20, 10, 120, 50);
    // The baseline lands at 10 + (40 - 14) / 2 + 14 = 37.
    const std::pair<int32_t, float> cases[] { { 0, 20 }, { 2, 94 }, { 1, 57 }, { 3, 57 }, { -7, 57 } };
    for (const auto& [justification, x] : cases)
    {
        SCOPED_TRACE ("justification " + std::to_string (justification));
        const auto record = shapedLine ("HH", boxStyle (0, 20, 0xFF000000, justification));
        RasterCanvas raster (140, 60);
        const SkRect drawn = record.draw (raster.canvas(), { 3, 4 }, box);
        EXPECT_EQ (drawn, SkRect::MakeLTRB (x + 3, 23 + 4, x + 3 + 26, 37 + 4)) << "the box moves the given position";
        // A second canvas without the extra position, so the ink can be checked against the box
        // alone.
        RasterCanvas unmoved (140, 60);
        record.draw (unmoved.canvas(), {}, box);
        expectInk (unmoved, { int (x) + 1, 23, int (x) + 24, 36 });
    }

    // Right-justified on purpose: without a usable box the justification must have no effect.
    const auto right = shapedLine ("HH", boxStyle (0, 20, 0xFF000000, 2), { 2, 0 });
    // Zero size, reversed edges and a NaN edge all count as no box. The text then starts at 5 + 2
    // = 7 with its baseline at 30, so its top is 30 - 14 = 16 and its right edge 7 + 26 = 33.
    for (const SkRect ignored : { SkRect::MakeLTRB (50, 50, 50, 50), SkRect::MakeLTRB (120, 50, 20, 10), SkRect::MakeLTRB (NAN, 0, 100, 50) })
    {
        RasterCanvas raster (140, 60);
        EXPECT_EQ (right.draw (raster.canvas(), { 5, 30 }, ignored), SkRect::MakeLTRB (7, 16, 33, 30));
        expectInk (raster, { 8, 16, 31, 29 });
    }
}

TEST (KilnShapedTextDrawTest, TheOutlineIsStrokedFirstAndTheFillDrawnOverIt)
{
    // At size 40 the hollow box's wall runs from x = 2 to 4 (and 22 to 24) past the origin.
    for (const int32_t width : { 2, 0, -1 })
    {
        SCOPED_TRACE ("outline width " + std::to_string (width));
        const auto record = shapedLine ("H", boxStyle (0, 40, blue, 0, width, red));
        RasterCanvas raster (60, 60);
        record.draw (raster.canvas(), { 10, 45 });
        raster.writePng ("outline-width-" + std::to_string (width));
        // Any row between the cap top, 45 - 28 = 17, and the baseline at 45 that stays clear of
        // the horizontal walls shows just the two side walls.
        const int row = 30;
        EXPECT_EQ (raster.pixel (13, row), blue) << "the fill covers the stroke on the wall";
        if (width > 0)
        {
            // Drawn at x = 10, the wall covers columns 12 and 13. A stroke 2 wide is centred on
            // its edges and so adds one column on either side, 11 and 14, and leaves 16 in the
            // hollow empty.
            EXPECT_EQ (raster.pixel (11, row), red) << "half the stroke shows outside the wall";
            EXPECT_EQ (raster.pixel (14, row), red) << "and inside it";
            EXPECT_EQ (raster.alpha (16, row), 0);
        }
        else
        {
            // The fill is pure blue, so any red at all would come from an outline. Widths of 0 and
            // below both mean none; 0 must not become a hairline.
            for (int y = 0; y < 60; ++y)
                for (int x = 0; x < 60; ++x)
                    ASSERT_EQ (raster.red (x, y), 0) << "no outline at " << x << ", " << y;
        }
    }
}

TEST (KilnShapedTextDrawTest, ARecordWithoutABlobDrawsNothingAndStillReturnsItsMovedBounds)
{
    const auto empty = shapedLine ("", boxStyle(), { 3, 4 });
    RasterCanvas raster (40, 40);
    // The origin (3, 4) plus the position (10, 20), with no width or height.
    EXPECT_EQ (empty.draw (raster.canvas(), { 10, 20 }), SkRect::MakeLTRB (13, 24, 13, 24));
    EXPECT_EQ (raster.inkBounds().right, -1);
    // Without a canvas the bounds are still computed: 26 wide from 1, and 14 high above the
    // baseline at 2.
    EXPECT_EQ (shapedLine ("HH", boxStyle()).draw (nullptr, { 1, 2 }), SkRect::MakeLTRB (1, -12, 27, 2));
}

TEST (KilnShapedTextDrawTest, ALineIsAlignedInTheRectangleByItsRunsAndScaledAboutItsOrigin)
{
    // "HH" then "H": 39 wide. The rectangle: (10, 10), 100 x 40.
    const SkPoint at { 10, 10 };
    const SkSize size { 100, 40 };
    struct Case
    {
        // Numbered differently from a style's justification: here 1 is left, 2 is right and other
        // values centre, whereas a justification of 0 is left and 1 centres.
        int alignment;
        float scale;
        // For scale 2 the ink from 41.5 to 78.5 spreads about the rectangle's middle at x = 60, to
        // 23 and 97, which makes 96 the last column.
        Ink ink;
        // Right-aligned, the line starts at 110 - 39 = 71; centred, at 10 + 61 / 2 = 40.5.
        SkRect bounds;
    };
    const Case cases[] {
        { 2, 1, { 72, 23, 108, 36 }, SkRect::MakeLTRB (71, 23, 110, 37) },
        { 1, 1, { 11, 23, 47, 36 }, SkRect::MakeLTRB (10, 23, 49, 37) },
        { 0, 1, { 41, 23, 78, 36 }, SkRect::MakeLTRB (40.5f, 23, 79.5f, 37) }, // a half-covered column at each end
        { 9, 1, { 41, 23, 78, 36 }, SkRect::MakeLTRB (40.5f, 23, 79.5f, 37) },
        { 0, 2, { 23, 16, 96, 43 }, SkRect::MakeLTRB (40.5f, 23, 79.5f, 37) }, // bounds are for scale 1
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("alignment " + std::to_string (c.alignment) + ", scale " + std::to_string (c.scale));
        KilnShapedTextLine line;
        line.appendRun ("HH", boxStyle());
        line.appendRun ("H", boxStyle());
        line.alignment = c.alignment;
        EXPECT_EQ (line.width, 39);
        EXPECT_EQ (line.runs[1].bounds.left(), 26) << "a run starts where the line's width was";

        RasterCanvas raster (120, 60);
        // Drawn before ready is set, to show that the flag alone holds the drawing back; the same
        // call draws once it is true.
        line.drawInRect (raster.canvas(), at, size, c.scale);
        EXPECT_EQ (raster.inkBounds().right, -1) << "not ready";
        line.ready = true;
        // Drawing must undo its saves and its scaling, or whatever is drawn next on this canvas
        // would be displaced.
        const int saves = raster.canvas()->getSaveCount();
        line.drawInRect (raster.canvas(), at, size, c.scale);
        EXPECT_EQ (raster.canvas()->getSaveCount(), saves);
        EXPECT_TRUE (raster.canvas()->getTotalMatrix().isIdentity());
        expectInk (raster, c.ink);
        EXPECT_EQ (line.boundsInRect (at, size), c.bounds);
    }

    const KilnShapedTextLine empty;
    EXPECT_EQ (empty.boundsInRect (at, size), SkRect::MakeLTRB (60, 30, 60, 30)) << "no runs: size 0 where they would start";
}

TEST (KilnShapedTextDrawTest, ALineWithAlphaIsOneLayerSoOverlappingRunsDoNotDarkenEachOther)
{
    for (const float alpha : { 0.5f, 1.0f })
    {
        KilnShapedTextLine line;
        // Sets the runs directly, because appendRun would place the second after the first and
        // they would not overlap.
        line.runs = { shapedLine ("H", boxStyle (0, 40)), shapedLine ("H", boxStyle (0, 40)) }; // one over the other
        line.alpha = alpha;
        line.alignment = 1;
        line.ready = true;
        RasterCanvas raster (60, 60);
        line.drawInRect (raster.canvas(), { 0, 0 }, { 60, 60 });
        const Ink ink = raster.inkBounds();
        // Half alpha gives 127.5, so the tolerance of 1 accepts either rounding. Two runs blended
        // one by one would reach 0.75, about 191. The column next to the left ink edge lies inside
        // the wall, which is 2 wide at this size.
        EXPECT_NEAR (raster.alpha (ink.left + 1, (ink.top + ink.bottom) / 2), alpha * 255, 1) << "alpha " << alpha;
    }
}

TEST (KilnShapedTextDrawTest, TextInARectSitsOnTheBottomEdgeForVerticalAlignmentTwoAndIsCentredOtherwise)
{
    const SkRect rect = SkRect::MakeLTRB (20, 10, 120, 50);
    const std::pair<int32_t, int> across[] { { 0, 21 }, { 2, 95 }, { 1, 58 }, { 4, 58 } };
    // Vertical alignment 2 puts the baseline on the bottom edge at 50, so the last ink row is 49.
    // The other values centre the cap box, with the baseline at 37 and the last ink row at 36.
    for (const auto& [justification, inkLeft] : across)
        for (const auto& [vertical, inkBottom] : { std::pair { 2, 49 }, std::pair { 0, 36 }, std::pair { 1, 36 }, std::pair { -3, 36 } })
        {
            SCOPED_TRACE ("justification " + std::to_string (justification) + ", vertical " + std::to_string (vertical));
            RasterCanvas raster (140, 60);
            drawTextInRect (raster.canvas(), "HH", boxStyle (0, 20, 0xFF000000, justification), vertical, rect);
            expectInk (raster, { inkLeft, inkBottom - 13, inkLeft + 23, inkBottom });
        }

    RasterCanvas raster (40, 40);
    // A null string and a null canvas are both accepted and draw nothing.
    drawTextInRect (raster.canvas(), nullptr, boxStyle(), 0, rect);
    drawTextInRect (nullptr, "HH", boxStyle(), 0, rect);
    EXPECT_EQ (raster.inkBounds().right, -1);
}

TEST (KilnShapedTextDrawTest, ARunAtAFractionalPositionMovesItsInkByThatFractionAlsoUnderAScale)
{
    const auto record = shapedLine ("HH", boxStyle (0, 20));
    for (const float scale : { 1.0f, 2.0f })
    {
        float start = 0;
        // The 0 has to come first, as its centre is the reference for the other fractions.
        for (const float fraction : { 0.0f, 0.25f, 0.5f, 0.75f })
        {
            RasterCanvas raster (100, 80);
            raster.canvas()->scale (scale, scale);
            record.draw (raster.canvas(), { 10 + fraction, 30 });
            const float centre = inkCentreX (raster);
            if (fraction == 0)
                start = centre;
            // A quarter at scale 2 must move the ink by half a pixel. Positions rounded to whole
            // pixels would give 0 or 1 and miss the tolerance of 0.03.
            EXPECT_NEAR (centre - start, fraction * scale, 0.03f) << "scale " << scale << ", fraction " << fraction;
        }
    }
}
