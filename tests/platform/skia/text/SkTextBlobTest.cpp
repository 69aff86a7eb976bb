/*
 * Draws text blobs onto small in-memory rasters and checks the alpha that comes out, after one
 * test that reads a blob back through its run iterator without drawing. The drawing tests take
 * their blobs from one helper, which places the same box glyph at chosen x positions, so the
 * expected ink can be worked out from the glyph's size and side bearing. Coverage is compared
 * pixel by pixel, by its weighted centre, or by the bounds of the ink. Those bounds are inclusive,
 * and an empty raster gives a right edge of -1.
 */
#include "platform/skia/text/SkTextBlobPriv.h"
#include "support/RasterCanvas.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace swivel_test;

/** A blob of box-font glyphs at the given x positions on the baseline. */
sk_sp<SkTextBlob> boxGlyphs (const std::vector<float>& x, float size = 20)
{
    const SkFont font (boxesTypeface(), size);
    SkTextBlobBuilder builder;
    // No text bytes are asked for, so the run carries glyphs and positions alone. The buffers
    // belong to the builder and have to be filled before make() hands the run over to the blob.
    const auto& run = builder.allocRunTextPos (font, int (x.size()), 0);
    for (size_t i = 0; i < x.size(); ++i)
    {
        run.glyphs[i] = 9; // "H", a hollow box 550 units wide and 700 high
        run.points()[i] = { x[i], 0 };
    }
    return builder.make();
}

/** The coverage-weighted centre of the ink, in x and y. */
SkPoint inkCentre (const RasterCanvas& raster)
{
    // Pixel indices are used rather than pixel centres, so the result lies half a pixel low on
    // both axes. That cancels out, because callers compare the difference of two centres.
    double sum = 0, x = 0, y = 0;
    for (int row = 0; row < raster.height(); ++row)
        for (int column = 0; column < raster.width(); ++column)
        {
            const double a = raster.alpha (column, row);
            sum += a;
            x += a * column;
            y += a * row;
        }
    // A blank raster would divide by zero; (-1, -1) is a point no ink can give, as indices start
    // at 0.
    return sum > 0 ? SkPoint { float (x / sum), float (y / sum) } : SkPoint { -1, -1 };
}

// A default paint is opaque black, so the alpha left on a transparent raster is the glyph's
// coverage itself.
SkPaint fill()
{
    SkPaint paint;
    paint.setAntiAlias (true);
    return paint;
}
} // namespace

TEST (SkTextBlobTest, TheBuilderMakesRunsWithTheirGlyphsPositionsTextAndClusters)
{
    const SkFont font (boxesTypeface(), 20);
    SkTextBlobBuilder builder;
    // Room for two glyphs and three bytes of text. Just the entries that are read back later are
    // written, and they are written before the builder is asked for its next run.
    const auto& first = builder.allocRunTextPos (font, 2, 3);
    first.glyphs[0] = 9;
    first.glyphs[1] = 36;
    first.points()[1] = { 13, 1 };
    std::copy_n ("Hi!", 3, first.utf8text);
    first.clusters[1] = 1;
    builder.allocRunTextPos (font, 0, 5); // no glyphs: left out
    // The font is a temporary, so the run has to keep its own copy for the size of 30 to be read
    // back later. A negative text size counts as no text: both text pointers are null and the
    // iterator reports zero bytes.
    const auto& last = builder.allocRunTextPos (SkFont (boxesTypeface(), 30), 1, -4);
    EXPECT_EQ (last.utf8text, nullptr);
    EXPECT_EQ (last.clusters, nullptr);
    last.glyphs[0] = 1;

    const auto blob = builder.make();
    ASSERT_NE (blob, nullptr);
    SkTextBlobRunIterator run (blob.get());
    ASSERT_FALSE (run.done());
    EXPECT_EQ (run.glyphCount(), 2u);
    EXPECT_EQ (run.glyphs()[1], 36);
    EXPECT_EQ (run.points()[1], (SkPoint { 13, 1 }));
    // pos() views the same positions as a flat x, y, x, y list, so index 2 is the x of the second
    // glyph.
    EXPECT_EQ (run.pos()[2], 13);
    EXPECT_EQ (std::string (run.text(), run.textSize()), "Hi!");
    EXPECT_EQ (run.clusters()[1], 1u);
    EXPECT_EQ (run.font().getSize(), 20);
    run.next();
    // Straight after the two-glyph run comes the one of size 30, which shows that the request for
    // zero glyphs left no empty run between them.
    ASSERT_FALSE (run.done());
    EXPECT_EQ (run.font().getSize(), 30);
    EXPECT_EQ (run.textSize(), 0u);
    EXPECT_EQ (run.clusters(), nullptr);
    run.next();
    EXPECT_TRUE (run.done());

    EXPECT_EQ (builder.make(), nullptr) << "the builder starts empty again";
    builder.allocRunTextPos (font, 0, 0);
    EXPECT_EQ (builder.make(), nullptr) << "no glyph, no blob";
    EXPECT_TRUE (SkTextBlobRunIterator (nullptr).done());
}

// The box advances 13 px at size 20, so blob positions 0 and 13 are where simple text puts two of
// them. The draw offset is added to each position: with x = 10 the glyphs start at 10 and 23. An
// alpha difference of 2 in 255 is allowed for rounding.
TEST (SkTextBlobTest, GlyphsDrawWhereSimpleTextDrawsThem)
{
    const SkFont font (boxesTypeface(), 20);
    RasterCanvas simple (80, 40), blob (80, 40);
    simple.canvas()->drawSimpleText ("HH", 2, SkTextEncoding::kUTF8, 10, 30, font, fill());
    blob.canvas()->drawTextBlob (boxGlyphs ({ 0, 13 }), 10, 30, fill());
    blob.writePng ("text-blob-two-boxes");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 80; ++x)
            ASSERT_NEAR (blob.alpha (x, y), simple.alpha (x, y), 2) << x << ", " << y;
}

// Comparing centres of ink shows movement smaller than a pixel, which ink bounds would hide. The
// expected shift is in device pixels: a fraction of 0.25 under a scale of 2 moves the centre by
// 0.5. The raster is large enough to hold the boxes at both scales, since ink cut off at an edge
// would pull the centre aside.
TEST (SkTextBlobTest, FractionalPositionsMoveTheInkByTheirFractionAlsoUnderAScale)
{
    for (const float scale : { 1.0f, 2.0f })
    {
        SkPoint origin;
        // Zero has to come first, because that pass sets the origin the others are measured from,
        // anew for each scale.
        for (const float fraction : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
        {
            RasterCanvas raster (120, 100);
            raster.canvas()->scale (scale, scale);
            raster.canvas()->drawTextBlob (boxGlyphs ({ 0, 13 }), 10 + fraction, 40 + fraction, fill());
            const SkPoint centre = inkCentre (raster);
            if (fraction == 0)
                origin = centre;
            // Cairo samples coverage in rows of 1/15 pixel.
            EXPECT_NEAR (centre.fX - origin.fX, fraction * scale, 0.03f) << "scale " << scale << ", fraction " << fraction;
            EXPECT_NEAR (centre.fY - origin.fY, fraction * scale, 0.07f) << "scale " << scale << ", fraction " << fraction;
        }
    }
}

TEST (SkTextBlobTest, StrokesEffectsAndTurnedMatricesDrawTheOutlines)
{
    // At size 40 the box stands on row 50, is 28 px high and starts 2 px in, so its outer edge is
    // at x = 12. A stroke 1 px wide covers 11.5 to 12.5, which is half of column 12, or an alpha
    // near 128; hence the threshold of 100.
    RasterCanvas stroked (60, 60);
    SkPaint outline = fill();
    outline.setStyle (SkPaint::kStroke_Style);
    outline.setStrokeWidth (1);
    stroked.canvas()->drawTextBlob (boxGlyphs ({ 0 }, 40), 10, 50, outline);
    stroked.writePng ("text-blob-stroked");
    // The hollow box's outer edge is inked, its inside (between the two contours) is not.
    EXPECT_GT (stroked.alpha (12, 35), 100);
    EXPECT_EQ (stroked.alpha (15, 35), 0);

    RasterCanvas turned (80, 80);
    // The matrix maps (x, y) to (40 - y, x + 40), so the blob's origin (-10, 10) lands on (30,
    // 30). The glyph's 22 px of width then run down the raster and its 28 px of height run across.
    turned.canvas()->concat (SkMatrix::MakeAll (0, -1, 40, 1, 0, 40, 0, 0, 1)); // a quarter turn about (40, 40)
    turned.canvas()->drawTextBlob (boxGlyphs ({ 0 }, 40), -10, 10, fill());
    const Ink ink = turned.inkBounds();
    // With inclusive bounds the turned ink spans about 27 by 21, and 27 exceeds 21 + 4. An upright
    // box would give 21 against 31 and fail.
    EXPECT_GT (ink.right - ink.left, ink.bottom - ink.top + 4) << "the box's 22 x 28 ink turned on its side";
}

TEST (SkTextBlobTest, TheClipThePaintsAlphaAndBadInputAreHonoured)
{
    RasterCanvas raster (80, 40);
    SkPaint half = fill();
    half.setAlpha (128);
    // The clip ends at x = 20 while the first box reaches x = 22, so the cut falls inside that box
    // and the last inked column is 19. The second box, starting at 23, is outside altogether.
    raster.canvas()->clipRect (SkRect::MakeLTRB (0, 0, 20, 40));
    raster.canvas()->drawTextBlob (boxGlyphs ({ 0, 13 }, 20), 10, 30, half);
    EXPECT_NEAR (raster.alpha (11, 25), 128, 2) << "the left edge of the first box";
    EXPECT_EQ (raster.inkBounds().right, 19) << "clipped";

    RasterCanvas nothing (40, 40);
    nothing.canvas()->drawTextBlob (nullptr, 10, 30, fill());
    nothing.canvas()->drawTextBlob (boxGlyphs ({ 0 }), NAN, 30, fill());
    // Added to the draw offset, these positions come to 1e9, 2e9, about -1e12 and NaN; the third
    // is beyond a 32-bit integer. None may leave ink or stop the canvas from drawing later.
    nothing.canvas()->drawTextBlob (boxGlyphs ({ 0, 1.0e9f, -1.0e12f, NAN }), 1.0e9f, 30, fill());
    nothing.canvas()->drawTextBlob (boxGlyphs ({ INFINITY }), 10, 30, fill());
    EXPECT_EQ (nothing.inkBounds().right, -1);
    nothing.canvas()->drawTextBlob (boxGlyphs ({ 0, 1.0e9f }), 10, 30, fill());
    EXPECT_GT (nothing.inkBounds().right, 10) << "the near glyph still draws";
}
