/*
 * Measures where drawSimpleTextInRect() puts the ink of a short text inside a rectangle.
 * drawnInk() draws on an enlarged raster and converts the pixels back to units, and the tests
 * compare that with positions computed from the font's own metrics. Horizontally the advance is
 * centred, vertically the cap height; missing input draws nothing.
 */
#include "support/InstalledTestFonts.h"
#include "gui/foundation/text/KilnSimpleText.h"
#include "gui/foundation/text/KilnTextStyle.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using namespace swivel_test;

constexpr int scale = 8; ///< the canvas is drawn at 8 pixels per unit, to measure in fractions of a unit

/** The ink of a text drawn by drawSimpleTextInRect, in units. */
SkRect drawnInk (const char* text, const SkRect& rect, float size)
{
    // The area is 40 by 30 units, so 320 by 240 pixels.
    RasterCanvas raster (40 * scale, 30 * scale);
    raster.canvas()->scale (scale, scale);
    drawSimpleTextInRect (raster.canvas(), text, 0xFF000000, rect, size, projectTypefaces());
    const Ink ink = raster.inkBounds();
    // The right and bottom ink edges name the last inked pixel, so 1 is added to reach its far
    // side: pixels 80 to 87 become units 10 to 11.
    return SkRect::MakeLTRB (float (ink.left) / scale, float (ink.top) / scale, float (ink.right + 1) / scale,
                             float (ink.bottom + 1) / scale);
}

// The bounds are relative to the pen position on the baseline, so a caller has to add the place
// where the text starts.
SkRect glyphBounds (const char* text, float size)
{
    const KilnTextStyle style (3, 0xFF000000, 1, 0xFF111111, 0, size, {}, projectTypefaces());
    SkRect bounds;
    style.font.measureText (text, std::strlen (text), SkTextEncoding::kUTF8, &bounds);
    return bounds;
}
} // namespace

TEST (KilnSimpleTextTest, ATickIsCentredHorizontallyByItsAdvance)
{
    // The tick's advance is centred at x 17 in (10, 0, 24, 20); its ink sits
    // in the advance where the font puts it.
    const float size = 16;
    const KilnTextStyle style (3, 0, 1, 0, 0, size, {}, projectTypefaces());
    // The tick is one character of 3 bytes in UTF-8, and measureText() takes the length in bytes.
    const float advance = style.font.measureText ("\xE2\x9C\x94", 3, SkTextEncoding::kUTF8);
    const SkRect bounds = glyphBounds ("\xE2\x9C\x94", size);
    const SkRect ink = drawnInk ("\xE2\x9C\x94", SkRect::MakeLTRB (10, 0, 24, 20), size);
    ASSERT_GT (ink.width(), 5);
    // The rectangle's middle is (10 + 24) / 2 = 17, so the pen starts half an advance to the left
    // of it. The tolerance of 0.25 units is two pixels at this scale.
    EXPECT_NEAR (ink.left(), 17 - advance / 2 + bounds.left(), 0.25f);
    EXPECT_NEAR (ink.right(), 17 - advance / 2 + bounds.right(), 0.25f);
}

TEST (KilnSimpleTextTest, TheCapHeightIsCentredVertically)
{
    const float size = 16;
    SkFontMetrics metrics;
    KilnTextStyle (3, 0, 1, 0, 0, size, {}, projectTypefaces()).font.getMetrics (&metrics);
    ASSERT_GT (metrics.fCapHeight, 8);
    // An H has a flat top and foot, so its ink shows the cap height directly; a round letter would
    // overshoot it.
    const SkRect ink = drawnInk ("H", SkRect::MakeLTRB (10, 0, 24, 20), size);
    // The rectangle is 20 high: the capitals reach equally far above and below y 10, with the
    // baseline at the lower end.
    EXPECT_NEAR (ink.top(), 10 - metrics.fCapHeight / 2, 0.25f);
    EXPECT_NEAR (ink.bottom(), 10 + metrics.fCapHeight / 2, 0.25f);
    EXPECT_NEAR ((ink.left() + ink.right()) / 2, 17, 0.25f) << "a symmetric glyph";
}

TEST (KilnSimpleTextTest, NothingIsDrawnWithoutACanvasOrText)
{
    RasterCanvas raster (40, 30);
    EXPECT_NO_THROW (drawSimpleTextInRect (nullptr, "x", 0xFF000000, SkRect::MakeWH (10, 10), 12, projectTypefaces()));
    drawSimpleTextInRect (raster.canvas(), nullptr, 0xFF000000, SkRect::MakeWH (10, 10), 12, projectTypefaces());
    drawSimpleTextInRect (raster.canvas(), "", 0xFF000000, SkRect::MakeWH (10, 10), 12, projectTypefaces());
    EXPECT_EQ (raster.inkBounds().right, -1);
}
