/*
 * Draws one line of text per font id into a picture with a light and a dark column, and fails if a
 * row stays blank. writeSheet() makes the raster, has drawColumn() fill each half and count the
 * blank rows, then saves the picture. The two tests run it with the project's typefaces and with a
 * set that lacks the text fonts.
 */
#include "support/InstalledTestFonts.h"
#include "gui/foundation/text/KilnParagraph.h"
#include "product/KilnFontFamilyNames.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace swivel_test;

/** What each font id is for, shown in it. */
std::string sampleOf (int fontId)
{
    switch (fontId)
    {
        case 3:
            return "0123456789 -+., \xE2\x9C\x94 \xE2\x99\xAF \xE2\x99\xAD \xEE\x84\x84 \xEE\x84\x9C \xEE\x88\xB8 \xEE\xA4\x86";
        case 4:
        case 5:
            return "0123456789 -12.5 +3.0";
        case 6:
            // The font of id 6 has just these two letters; the default text would come mostly from
            // fallback fonts and show little of it.
            return "A D";
        case 12:
            return "Custom embed 0123456789";
        case 13:
            return "Swivel 12.5 \xEE\xAC\x81 3 \xEE\xAC\x83 40 \xEE\xAC\x86";
        default:
            return "Stereo Width 12.5 dB 0123456789";
    }
}

struct Scheme
{
    uint32_t background, text;
};

constexpr int rowHeight = 34, columnWidth = 460;

/** One line per font id in a column of the sheet; returns the rows that drew no ink. */
int drawColumn (RasterCanvas& raster, const KilnTypefaces& typefaces, const Scheme& scheme, float left)
{
    SkCanvas& canvas = *raster.canvas();
    SkPaint fill;
    fill.setColor (scheme.background);
    canvas.drawRect (SkRect::MakeXYWH (left, 0, columnWidth, float (raster.height())), fill);

    int blankRows = 0;
    for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
    {
        // Inset by 8 on both sides, which leaves 444 of the 460 units for text.
        const SkRect row = SkRect::MakeXYWH (left + 8, float (id * rowHeight), columnWidth - 16, rowHeight);
        KilnParagraph label (typefaces);
        // The ellipsis keeps a long sample on one line, where wrapping would push it into the next
        // row and could hide a blank one.
        label.buildParagraph (true);
        label.addText (std::to_string (id) + "  ", KilnTextStyle (0, scheme.text, 0, 0, 0, 12, {}, typefaces));
        label.addText (sampleOf (id), KilnTextStyle (id, scheme.text, 0, 0, 0, 20, {}, typefaces));
        label.layout (row.width());
        label.paint (&canvas, 0, 1, row);

        bool inked = false;
        // The search starts 30 pixels in, past the small id number, which would otherwise count as
        // ink in each row. Alpha is masked off, so only a change of colour counts, and the first
        // such pixel ends both loops.
        for (int y = int (row.top()); y < int (row.bottom()) && ! inked; ++y)
            for (int x = int (row.left()) + 30; x < int (row.right()) && ! inked; ++x)
                inked = (raster.pixel (x, y) & 0x00FFFFFF) != (scheme.background & 0x00FFFFFF);
        blankRows += inked ? 0 : 1;
    }
    return blankRows;
}

void writeSheet (const KilnTypefaces& typefaces, const std::string& name)
{
    // With 14 ids the sheet is 920 by 476 pixels.
    RasterCanvas raster (2 * columnWidth, KilnFontFamilyNames::numFontIds * rowHeight);
    EXPECT_EQ (drawColumn (raster, typefaces, { 0xFFF2F2F2, 0xD9000000 }, 0), 0) << "light";
    EXPECT_EQ (drawColumn (raster, typefaces, { 0xFF2A2A2A, 0xD9FFFFFF }, columnWidth), 0) << "dark";
    raster.writePng (name);
}
} // namespace

// Sheets for a person to look at: png/font-ids.png and
// png/font-ids-without-installed-fonts.png in this suite's build folder.
TEST (FontSheetTest, EveryFontIdDrawsALineInTheLightAndTheDarkScheme)
{
    writeSheet (projectTypefaces(), "font-ids");
}

TEST (FontSheetTest, WithoutTheInstalledFontsEveryLineStillDraws)
{
    // Captured so that the messages about missing fonts stay out of the test log; their content is
    // not checked here.
    testing::internal::CaptureStderr();
    writeSheet (typefacesWithoutTextFonts(), "font-ids-without-installed-fonts");
    testing::internal::GetCapturedStderr();
}
