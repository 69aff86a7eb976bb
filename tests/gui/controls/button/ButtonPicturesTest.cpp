// Pictures of the text button: one sheet per colour scheme at scale 2, a
// row per shape and label kind (text, glyph, element list, paragraph) and a
// column per look (off, on, hovered, focused, mid-flash, shadowed), written
// into png/ in this folder of the build tree.

#include "support/JuceGuiEnvironment.h"

#include "ButtonRaster.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"

#include <functional>
#include <string>
#include <vector>

using namespace swivel_test;

namespace
{
// Sizes are in units before the sheet's scale. The widest button is 56 by 32, which leaves 8 free
// on each side and 4 above and below.
constexpr int pictureCellWidth = 72, pictureCellHeight = 40;

// Scans the scheme's colour list for the text entry and falls back to opaque black when the scheme
// has none.
uint32_t schemeTextColour (int scheme)
{
    for (const auto& [id, colour] : KilnColourSchemes::schemeColours (scheme))
        if (id == KilnColourIds::text)
            return colour;
    return 0xff000000;
}

struct LabelKind
{
    const char* name;
    std::function<void (KilnTextButton&, uint32_t colour)> apply;
};

// Each call builds a new label, so two states given this glyph never share one object. The
// triangle spans 10 by 12 from the origin.
std::shared_ptr<KilnButtonData> playGlyph (uint32_t colour)
{
    auto label = std::make_shared<KilnButtonData>();
    label->elements = std::make_unique<KilnDrawingElementList>();
    KilnDrawingElement triangle;
    triangle.path.moveTo (0, 0).lineTo (10, 6).lineTo (0, 12).close();
    triangle.fillColour = colour;
    label->elements->elements.push_back (triangle);
    return label;
}

std::shared_ptr<KilnButtonData> twoLines (uint32_t colour)
{
    auto label = std::make_shared<KilnButtonData>();
    label->paragraph = std::make_unique<KilnParagraph>();
    label->paragraph->buildParagraph (false);
    label->paragraph->addText ("Two\nlines", KilnTextStyle (0, colour, 1, 0xff111111, 0, 9));
    label->paragraph->layout (40);
    return label;
}

// The table is built on the first call and lives until the program ends, so callers may keep
// references into it. Its size sets the number of rows per shape.
const std::vector<LabelKind>& labelKinds()
{
    static const std::vector<LabelKind> kinds {
        { "text", [] (KilnTextButton& b, uint32_t c) { b.setText ("Ab", KilnTextStyle (0, c, 1, 0xff111111, 0, 13), false); } },
        { "glyph", [] (KilnTextButton& b, uint32_t c) { b.setText ("\xee\xa4\x86", KilnTextStyle (3, c, 1, 0xff111111, 0, 21), false); } },
        { "elements", [] (KilnTextButton& b, uint32_t c) {
             // The two states hold separate labels, and the "on" look switches to state 1. Both
             // are filled so that the cell shows the label in either state.
             b.setButtonData (0, playGlyph (c), false);
             b.setButtonData (1, playGlyph (c), false);
         } },
        { "paragraph", [] (KilnTextButton& b, uint32_t c) {
             b.setButtonData (0, twoLines (c), false);
             b.setButtonData (1, twoLines (c), false);
         } },
    };
    return kinds;
}

struct Look
{
    const char* name;
    std::function<void (KilnTextButton&)> apply;
};

const std::vector<Look>& looks()
{
    static const std::vector<Look> all {
        { "off", {} },
        { "on", [] (KilnTextButton& b) { b.setState (1, KilnTextButton::Animation::none); } },
        { "hovered", [] (KilnTextButton& b) { b.mouseEnter (pointerEntering (b)); } },
        { "focused", [] (KilnTextButton& b) { b.getScaffold()->focusRelation = 1; } },
        { "mid-flash", [] (KilnTextButton& b) {
             // Ticks and paints alternate because painting moves the flash on and the tick
             // publishes its brightness. Fifteen frames of 1/60 s are half of the 500 ms flash,
             // its darkest point. The last tick publishes the brightness for the fifteenth frame,
             // so that the cell's own paint shows it.
             b.flash();
             for (int frame = 0; frame < 15; ++frame)
             {
                 b.needsRedraw (false);
                 paintButton (b);
             }
             b.needsRedraw (false);
         } },
        { "shadowed", [] (KilnTextButton& b) { b.setShadowed (true); } },
    };
    return all;
}

// Builds a fresh button for the cell, so no look leaks into the next one. The label goes on before
// the look, and the picture is painted only after both.
void drawButtonCell (SkCanvas* canvas, int shape, const LabelKind& kind, const Look& look, uint32_t textColour, int column, int row)
{
    const int width = shape == KilnTextButton::circle ? 32 : 56;
    auto button = settledButton (2, width, 32);
    button->setShape (shape);
    button->setOutlined (true);
    kind.apply (*button, textColour);
    // The "off" look holds an empty function, and calling an empty std::function throws.
    if (look.apply)
        look.apply (*button);
    // Settling would run the flash to its end and lose the dimmed look. The test goes by the name,
    // so renaming that entry in the table of looks means changing it here too.
    if (std::string (look.name) != "mid-flash")
        settleButton (*button);

    canvas->save();
    // Centres the button across the cell and puts it 4 below the cell's top. A circle in column 1,
    // row 1 starts at x = 72 + (72 - 32) / 2 = 92 and y = 40 + 4 = 44, which the sheet's scale
    // then doubles to pixel (184, 88).
    canvas->translate (float (column * pictureCellWidth + (pictureCellWidth - width) / 2), float (row * pictureCellHeight + 4));
    button->getPainter().paint (canvas);
    canvas->restore();
}
} // namespace

TEST (TextButtonPictures, EveryShapeAndLabelInEveryLookLightAndDarkAtScaleTwo)
{
    const std::vector<int> shapes { KilnTextButton::circle, KilnTextButton::roundedRectangle, KilnTextButton::rectangle,
                                    KilnTextButton::checkBox };
    const int rows = int (shapes.size() * labelKinds().size());
    const int columns = int (looks().size());
    for (const int scheme : { KilnColourSchemes::light, KilnColourSchemes::dark })
    {
        constexpr float scale = 2.0f;
        // Four shapes by four label kinds make 16 rows, and there are 6 looks, so the sheet is 2 x
        // 72 x 6 = 864 by 2 x 40 x 16 = 1280 pixels. The raster is made in real pixels, and the
        // canvas is scaled afterwards so that the cells can keep their unscaled sizes.
        RasterCanvas sheet (int (scale) * pictureCellWidth * columns, int (scale) * pictureCellHeight * rows);
        sheet.canvas()->clear (scheme == KilnColourSchemes::dark ? 0xff1a1a1a : 0xfff7f7f7);
        sheet.canvas()->scale (scale, scale);
        // Runs on across the shapes, not back to 0 for each: the circle takes rows 0 to 3, the
        // rounded rectangle 4 to 7, and so on.
        int row = 0;
        for (const int shape : shapes)
            for (const auto& kind : labelKinds())
            {
                for (int column = 0; column < columns; ++column)
                    drawButtonCell (sheet.canvas(), shape, kind, looks()[size_t (column)], schemeTextColour (scheme), column, row);
                ++row;
            }

        sheet.writePng (std::string ("text-buttons-") + (scheme == KilnColourSchemes::dark ? "dark" : "light") + "-x2");
        EXPECT_GT (sheet.inkBounds().right, 0);
    }
}
