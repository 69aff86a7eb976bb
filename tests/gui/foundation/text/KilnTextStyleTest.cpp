/*
 * Checks that a text style carries its values unchanged and builds a font from the typeface of its
 * id. Without axis coordinates it uses the shared typeface itself; with them it gets a variation
 * that starts from the id's own position. Advance widths serve as the evidence for weight and
 * width, as they change with both.
 */
#include "support/InstalledTestFonts.h"
#include "gui/foundation/text/KilnTextStyle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace swivel_test;

constexpr SkFourByteTag wght = SkSetFourByteTag ('w', 'g', 'h', 't');
constexpr SkFourByteTag wdth = SkSetFourByteTag ('w', 'd', 't', 'h');

KilnTextStyle styleWithAxes (int fontId, const std::vector<KilnAxisCoordinate>& axes = {}, float size = 20)
{
    return KilnTextStyle (fontId, 0xD9000000, 1, 0xFF111111, 0, size, axes, projectTypefaces());
}

// The sum of the advances, taken straight from the style's font without any paragraph layout.
float advanceOf (const KilnTextStyle& style, const char* text = "Hamburgefonstiv")
{
    return style.font.measureText (text, std::strlen (text), SkTextEncoding::kUTF8);
}
} // namespace

TEST (KilnTextStyleTest, TheFontIsTheIdsSharedTypefaceAtTheSizeWithSubpixelTextAndNoHinting)
{
    struct Case
    {
        int fontId;
        int servedBy; ///< the id whose typeface the style's font uses
        float size;
    };
    // Id 5 uses the typeface it shares with id 3. The ids -1 and 14 lie just outside the valid
    // range and get id 0's typeface.
    const std::vector<Case> cases { { 0, 0, 14 }, { 5, 3, 11.5f }, { 13, 13, 30 }, { -1, 0, 12 }, { 14, 0, 12 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("font id " + std::to_string (c.fontId));
        const KilnTextStyle style (c.fontId, 0x80FF0000, 2, 0xFF00FF00, 3, c.size, {}, projectTypefaces());
        // Compares addresses: the style must share the typeface, not make an equal one.
        EXPECT_EQ (style.font.getTypeface(), projectTypefaces().typefaceForFontId (c.servedBy).get());
        EXPECT_EQ (style.font.getSize(), c.size);
        EXPECT_EQ (style.font.getEdging(), SkFont::Edging::kSubpixelAntiAlias);
        EXPECT_EQ (style.font.getHinting(), SkFontHinting::kNone);
        EXPECT_TRUE (style.font.isSubpixel());

        EXPECT_EQ (style.fontId, c.fontId) << "kept as given; only the typeface is id 0's";
        EXPECT_EQ (style.size, c.size);
        EXPECT_EQ (style.colour, 0x80FF0000u);
        EXPECT_EQ (style.justification, 2);
        EXPECT_EQ (style.outlineColour, 0xFF00FF00u);
        EXPECT_EQ (style.outlineWidth, 3);
    }
}

TEST (KilnTextStyleTest, AxisCoordinatesMoveTheIdsOwnPositionOnlyAlongTheGivenAxes)
{
    const float regular = advanceOf (styleWithAxes (0));
    const auto heavier = styleWithAxes (0, { { wght, 800 } });
    // A changed position needs a typeface of its own; altering the shared one would change other
    // texts in id 0.
    EXPECT_NE (heavier.font.getTypeface(), projectTypefaces().typefaceForFontId (0).get());
    EXPECT_GT (advanceOf (heavier), regular * 1.02f);

    // Id 9 is at width 50: a weight given on top of it keeps it narrow.
    const float narrowHeavier = advanceOf (styleWithAxes (9, { { wght, 800 } }));
    // If the missing width axis were reset to a default, the text would come out about as wide as
    // the heavier id 0.
    EXPECT_LT (narrowHeavier, advanceOf (heavier) * 0.7f);
    EXPECT_GT (narrowHeavier, advanceOf (styleWithAxes (9)));

    EXPECT_LT (advanceOf (styleWithAxes (0, { { wdth, 50 } })), regular * 0.7f) << "a width the font lacks is synthesised";
    // Weight 600 is where id 0 already stands, so naming it must not alter the width or reset the
    // other axes.
    EXPECT_EQ (advanceOf (styleWithAxes (0, { { wght, 600 } })), regular) << "the id's own position again";

    const auto numbers = styleWithAxes (4, { { wght, 800 } });
    EXPECT_EQ (advanceOf (numbers, "0123"), advanceOf (styleWithAxes (4), "0123")) << "an axis the font lacks changes nothing";
}
