/*
 * Measures text, maps characters to glyphs and fetches outlines through SkFont, then draws the
 * same text on a raster canvas and looks at the pixels. A box font with round numbers makes widths
 * and edges predictable, and Inter stands beside it as a real typeface. Two checks link the
 * halves: the ink must agree with the reported metrics, and a glyph's path must fill the same
 * pixels as the glyph drawn as text. A typeface whose file is gone runs through several tests as
 * the failing case.
 */
#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/text/SkFont.h"
#include "platform/skia/text/SkTextBlob.h"
#include "support/RasterCanvas.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
using namespace swivel_test;

/** Rows of the raster that hold any ink. */
std::pair<int, int> inkedRows (const RasterCanvas& raster)
{
    // The start values are also the result for a blank raster. A bottom of -1 is what later tests
    // take to mean that nothing was drawn.
    int top = raster.height(), bottom = -1;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (raster.alpha (x, y) > 0)
            {
                top = std::min (top, y);
                bottom = std::max (bottom, y);
            }
    return { top, bottom };
}
} // namespace

TEST (SkFontTest, TextIsMeasuredByItsCharacterMapAndAdvances)
{
    // The eleven advances of "Hello world" add up to 4650 units, and 4650 * 20 / 1000 = 93.
    const SkFont font (boxesTypeface(), 20);
    // Box advances in units of 1/1000 em: H 650, e 500, l 250, o 500, space 250, w 500, r 500, d 500.
    EXPECT_NEAR (font.measureText ("Hello world", 11, SkTextEncoding::kUTF8), 93.0f, 0.01f);
    EXPECT_EQ (font.measureText ("", 0, SkTextEncoding::kUTF8), 0);

    // The bounds are relative to the start of the baseline with y running down, so ink above the
    // baseline has a negative top.
    SkRect bounds;
    font.measureText ("H", 1, SkTextEncoding::kUTF8, &bounds);
    EXPECT_NEAR (bounds.fLeft, 1.0f, 0.01f);  // side bearing 50 units
    EXPECT_NEAR (bounds.fTop, -14.0f, 0.01f); // 700 units above the baseline
    EXPECT_NEAR (bounds.fBottom, 0.0f, 0.01f);
}

TEST (SkFontTest, InvalidUtf8IsMeasuredAsReplacementCharactersAndNotReadPastItsEnd)
{
    const SkFont font (boxesTypeface(), 20);
    // The box font has no U+FFFD: each bad byte shows the missing glyph (500 units).
    EXPECT_NEAR (font.measureText ("\xFF\xFE"
                                   "A",
                                   3, SkTextEncoding::kUTF8),
                 33.0f, 0.01f);

    // Exactly as many bytes as the length, on the heap so that a read past them shows.
    const auto cut = std::make_unique<char[]> (2);
    // These are the first two bytes of a three-byte character. Each counts as a bad byte of its
    // own, giving two missing glyphs of 10.
    std::memcpy (cut.get(), "\xE2\x9C", 2);
    EXPECT_NEAR (font.measureText (cut.get(), 2, SkTextEncoding::kUTF8), 20.0f, 0.01f);
    // The length decides, not the terminator: only the "A" is measured, 650 * 20 / 1000 = 13.
    EXPECT_NEAR (font.measureText ("AB", 1, SkTextEncoding::kUTF8), 13.0f, 0.01f);
}

TEST (SkFontTest, CapHeightComesFromOs2VersionTwoOrElseFromTheGlyphH)
{
    SkFontMetrics metrics;
    // The ascent is negative, as it lies above the baseline. The spacing is 4 + 16 = 20, which
    // leaves no extra leading.
    const SkScalar spacing = SkFont (boxesTypeface(), 20).getMetrics (&metrics);
    EXPECT_NEAR (metrics.fCapHeight, 14.0f, 0.001f);
    EXPECT_NEAR (metrics.fAscent, -16.0f, 0.001f);
    EXPECT_NEAR (metrics.fDescent, 4.0f, 0.001f);
    EXPECT_NEAR (spacing, 20.0f, 0.001f);

    // Version 1 of the OS/2 table has no field for the cap height, so it has to be measured on the
    // H. This font's H is 720 units high, and 720 * 20 / 1000 = 14.4 can't be mistaken for the
    // other font's 14.
    SkFont (boxesTypeface ("SwivelTestBoxesOS2v1.ttf"), 20).getMetrics (&metrics);
    EXPECT_NEAR (metrics.fCapHeight, 14.4f, 0.001f) << "the top of H (720 units)";
}

TEST (SkFontTest, InkOfHDrawnWithSimpleTextLiesBetweenCapHeightAndBaseline)
{
    const std::pair<const char*, sk_sp<SkTypeface>> typefaces[] = { { "boxes", boxesTypeface() }, { "inter", interTypeface() } };
    for (const auto& [name, typeface] : typefaces)
    {
        SCOPED_TRACE (name);
        const SkFont font (typeface, 30);
        SkFontMetrics metrics;
        font.getMetrics (&metrics);
        RasterCanvas raster (60, 60);
        SkPaint paint;
        paint.setAntiAlias (true);
        raster.canvas()->drawSimpleText ("H", 1, SkTextEncoding::kUTF8, 10, 45, font, paint);
        raster.writePng (std::string ("simple-text-cap-height-") + name);

        const auto [top, bottom] = inkedRows (raster);
        // For the boxes the cap height is 21 at this size, so the ink should start at row 45 - 21
        // = 24. One row either way is allowed for antialiasing.
        EXPECT_GE (top, int (std::floor (45 - metrics.fCapHeight)) - 1);
        EXPECT_LE (top, int (std::floor (45 - metrics.fCapHeight)) + 1);
        // The baseline at y = 45 is the edge between rows 44 and 45, so row 44 is the last one
        // above it.
        EXPECT_EQ (bottom, 44) << "the ink ends at the baseline";
    }
}

TEST (SkFontTest, SimpleTextDrawsOutlinesWithAStrokePaintAndNothingForInvalidInput)
{
    const SkFont font (boxesTypeface(), 40);
    RasterCanvas raster (60, 60);
    SkPaint outline;
    outline.setAntiAlias (true);
    outline.setStyle (SkPaint::kStroke_Style);
    outline.setStrokeWidth (1);
    raster.canvas()->drawSimpleText ("H", 1, SkTextEncoding::kUTF8, 10, 50, font, outline);
    raster.writePng ("simple-text-outline");
    // The hollow box's outer edge is inked, its inside (between the two contours) is not.
    EXPECT_GT (raster.alpha (12, 35), 100);
    EXPECT_EQ (raster.alpha (15, 35), 0);

    RasterCanvas empty (20, 20);
    // Null text with a length and a position that isn't a number must each leave the canvas blank.
    empty.canvas()->drawSimpleText (nullptr, 5, SkTextEncoding::kUTF8, 5, 15, font, SkPaint());
    empty.canvas()->drawSimpleText ("H", 1, SkTextEncoding::kUTF8, NAN, 15, font, SkPaint());
    EXPECT_EQ (inkedRows (empty).second, -1);
}

TEST (SkFontTest, AFontFileRemovedAfterItsTypefaceWasMadeDrawsNothingAndTheCanvasGoesOn)
{
    const auto typeface = typefaceOfARemovedFile();
    ASSERT_NE (typeface, nullptr);

    RasterCanvas raster (40, 40);
    SkPaint paint;
    raster.canvas()->drawSimpleText ("H", 1, SkTextEncoding::kUTF8, 5, 30, SkFont (typeface, 20), paint);
    EXPECT_EQ (inkedRows (raster).second, -1);
    // Drawn after the failed text on the same canvas, to show that the failure left no state
    // behind that stops later calls.
    raster.canvas()->drawRect (SkRect::MakeWH (4, 4), paint);
    EXPECT_EQ (raster.alpha (1, 1), 255) << "the canvas still draws";
}

TEST (SkFontTest, CharactersMapToGlyphsThroughTheCharacterMap)
{
    const SkFont inter (interTypeface(), 20);
    const SkGlyphID h = inter.unicharToGlyph ('H');
    EXPECT_NE (h, 0);
    // A second letter guards against a map that returns the same glyph for everything.
    EXPECT_NE (inter.unicharToGlyph ('e'), h);
    EXPECT_EQ (inter.unicharToGlyph (0xE80C), 0) << "a private-use character the font lacks";
    // The values -1 and 0x110000 lie just outside the Unicode range on either side and map to the
    // missing glyph.
    EXPECT_EQ (inter.unicharToGlyph (-1), 0);
    EXPECT_EQ (inter.unicharToGlyph (0x110000), 0);
    EXPECT_EQ (SkFont (typefaceOfARemovedFile(), 20).unicharToGlyph ('H'), 0);
}

TEST (SkFontTest, AGlyphPathIsTheOutlineTheCanvasFillsForText)
{
    const std::pair<const char*, sk_sp<SkTypeface>> typefaces[] = { { "boxes", boxesTypeface() }, { "inter", interTypeface() } };
    for (const auto& [name, typeface] : typefaces)
    {
        SCOPED_TRACE (name);
        const SkFont font (typeface, 30);
        SkPath outline;
        ASSERT_TRUE (font.getPath (font.unicharToGlyph ('O'), &outline));
        ASSERT_FALSE (outline.isEmpty());
        SkRect measured;
        font.measureText ("O", 1, SkTextEncoding::kUTF8, &measured);
        EXPECT_NEAR (outline.getBounds().fLeft, measured.fLeft, 0.5f);
        EXPECT_NEAR (outline.getBounds().fBottom, measured.fBottom, 0.5f);

        // Filled at a quarter-pixel position, the path and the shaped glyph give the same pixels.
        SkTextBlobBuilder builder;
        const auto& run = builder.allocRunTextPos (font, 1, 0);
        // The glyph has to be stored before the blob is made from the builder.
        run.glyphs[0] = font.unicharToGlyph ('O');
        RasterCanvas asText (50, 50), asPath (50, 50);
        SkPaint paint;
        paint.setAntiAlias (true);
        asText.canvas()->drawTextBlob (builder.make(), 10.25f, 40.0f, paint);
        // The canvas is moved rather than the path, so the outline keeps the coordinates getPath
        // returned, with the baseline at 0.
        asPath.canvas()->translate (10.25f, 40.0f);
        asPath.canvas()->drawPath (outline, paint);
        int worst = 0;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                worst = std::max (worst, std::abs (asText.alpha (x, y) - asPath.alpha (x, y)));
        // The two routes may round coverage differently, so a difference of 8 out of 255 passes. A
        // glyph snapped to whole pixels would be off by about a quarter of full coverage at its
        // upright edges.
        EXPECT_LE (worst, 8);
    }

    const SkFont font (boxesTypeface(), 30);
    SkPath space;
    // A space has a glyph but no contours, so success with an empty path must be told apart from
    // failure by the return value.
    EXPECT_TRUE (font.getPath (font.unicharToGlyph (' '), &space));
    EXPECT_TRUE (space.isEmpty());
    SkPath none = space;
    // The path is filled first, so that finding it empty afterwards proves the failed call cleared
    // it.
    none.moveTo (1, 1).lineTo (2, 2);
    EXPECT_FALSE (SkFont (typefaceOfARemovedFile(), 30).getPath (1, &none));
    EXPECT_TRUE (none.isEmpty());
}
