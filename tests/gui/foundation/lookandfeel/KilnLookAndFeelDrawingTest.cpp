// Tooltips and popup-menu items as the look and feel measures and draws
// them: sizes from the laid-out text, the scheme's colours, the tick, arrow
// and symbol columns, and everything drawn inside the measured size at any
// window scale. The pictures go to png/ in this folder of the build tree.

#include "support/JuceGuiEnvironment.h"

#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "support/JuceImagePng.h"
#include "support/RasterCanvas.h"

#include <algorithm>
#include <string>

namespace
{
using swivel_test::RasterCanvas;

/** The text as the look and feel lays out a menu item or a tooltip. */
std::pair<float, float> laidOutSize (const std::string& text, uint32_t colour)
{
    // The text is laid out in a cache of its own, apart from the look and feel under test. Only
    // the two floats leave the function, so no paragraph pointer outlives this cache.
    TextCache reference (1);
    auto* paragraph = reference.getWithColour (text, colour)->getParagraph();
    return { paragraph->getLongestLine(), paragraph->getHeight() };
}

/** The most opaque pixel in the columns [left, right) of the raster. */
int maxAlphaIn (const RasterCanvas& raster, int left, int right)
{
    // The column range is cut to the raster, so callers may pass columns past its edges. An empty
    // range gives 0, the same as a blank one.
    int most = 0;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = std::max (left, 0); x < std::min (right, raster.width()); ++x)
            most = std::max (most, raster.alpha (x, y));
    return most;
}

/** The first and last inked column in [left, right), or {-1, -1}. */
std::pair<int, int> inkedColumns (const RasterCanvas& raster, int left, int right)
{
    // The first column is set once and the last moves on with each inked column: ink in columns 30
    // and 34 gives {30, 34}, whatever lies between.
    std::pair<int, int> columns { -1, -1 };
    for (int x = std::max (left, 0); x < std::min (right, raster.width()); ++x)
        for (int y = 0; y < raster.height(); ++y)
            if (raster.alpha (x, y) > 8)
            {
                // One pixel above alpha 8 is enough to count a column, so the rest of its rows are
                // skipped. Fainter pixels, such as the soft edge of a glyph, do not count as ink.
                columns = { columns.first < 0 ? x : columns.first, x };
                break;
            }
    return columns;
}

juce::PopupMenu::Item menuItem (const juce::String& text)
{
    juce::PopupMenu::Item item (text);
    // The id must not be 0, because an item without an id shows its arrow whatever its sub-menu
    // holds.
    item.itemID = 1;
    return item;
}

struct Measured
{
    int width = 0, height = 0;
};

// Calls the measuring function with the same standard height and default options each time, so
// only the text and the header flag make a difference.
Measured measure (KilnLookAndFeel& lookAndFeel, const juce::String& text, bool isHeader = false)
{
    Measured size;
    lookAndFeel.measurePopupMenuItem (text, false, 25, size.width, size.height, {}, isHeader);
    return size;
}

// For an item of width w (w >= 100): inner area 1 .. w - 1, margin 5, the
// tick from 4 to 18, the text from 20, the arrow the last 16 of the
// available width, the symbol the 30 (16 beside an arrow) before it.
constexpr int textLeft = 20;
// At width 200 the available area ends at 194. A symbol alone takes 164 to 194; beside an arrow,
// which takes 178 to 194, it takes 162 to 178. These offsets must move together with the drawing
// code's columns.
int symbolLeft (int width, bool besideArrow) { return besideArrow ? width - 38 : width - 36; }
int arrowLeft (int width) { return width - 22; }
} // namespace

TEST (LookAndFeelTooltips, BoundsGrowTheTextByTheMarginsBelowRightOfThePointer)
{
    KilnLookAndFeel lookAndFeel;
    const auto [longestLine, height] = laidOutSize ("Pans the left channel", 0);
    const auto bounds = lookAndFeel.getTooltipBounds ("Pans the left channel", { 100, 50 }, { 0, 0, 709, 402 });
    // The tip starts 8 right of and 18 below the pointer: 100 + 8 and 50 + 18. The text's size is
    // cut to whole units before the margins of 10 and 2 are added.
    EXPECT_EQ (bounds, juce::Rectangle<int> (108, 68, int (longestLine) + 10, int (height) + 2));

    // The parent area is now given in scaled units while the pointer stays unscaled: 1063 / 1.5 is
    // 708.67, rounded up to 709. From 708 the tip would run past that edge, so it flips and ends 8
    // left of the pointer, at 692.
    lookAndFeel.uiScalePercent = 150;
    const auto nearRightEdge = lookAndFeel.getTooltipBounds ("Pans the left channel", { 700, 50 }, { 0, 0, 1063, 603 });
    EXPECT_EQ (nearRightEdge.getRight(), 700 - 8) << "flipped left within the unscaled 709 units";

    // Empty text still gets its margins, so the width is 10 and not 0.
    EXPECT_EQ (lookAndFeel.getTooltipBounds ("", { 100, 50 }, { 0, 0, 709, 402 }).getWidth(), 10);
}

TEST (LookAndFeelTooltips, FillsTheSchemesBackgroundAndDrawsTheTextInItsColour)
{
    const struct
    {
        int scheme;
        const char* name;
        juce::Colour background;
        juce::Colour text;
    } schemes[] = {
        { KilnColourSchemes::light, "tooltip-light", juce::Colour (0xFFF2F2F2), juce::Colour (0xD9000000) },
        { KilnColourSchemes::dark, "tooltip-dark", juce::Colour (0xFF383838), juce::Colour (0xD9FFFFFF) },
    };
    for (const auto& s : schemes)
    {
        // Each scheme gets a fresh object, so no colour set for the first can carry over into the
        // second.
        KilnLookAndFeel lookAndFeel;
        lookAndFeel.setColourScheme (s.scheme);
        const auto bounds = lookAndFeel.getTooltipBounds ("Delay pan", {}, { 0, 0, 709, 402 });
        // Twice the measured size, to match the scale of 2 below: the tooltip is drawn in its own
        // units and covers the whole image. The image starts cleared, so a pixel the fill misses
        // stays transparent.
        juce::Image image (juce::Image::ARGB, bounds.getWidth() * 2, bounds.getHeight() * 2, true, juce::SoftwareImageType());
        {
            // The graphics context lives in its own scope so that drawing has ended before the
            // image is written and read.
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (2.0f));
            lookAndFeel.drawTooltip (g, "Delay pan", bounds.getWidth(), bounds.getHeight());
        }
        EXPECT_TRUE (swivel_test::writeJuceImagePng (image, s.name));

        // Opposite corners, one pixel in, show that the background fills the whole measured area.
        EXPECT_EQ (image.getPixelAt (1, 1), s.background) << s.name;
        EXPECT_EQ (image.getPixelAt (image.getWidth() - 2, image.getHeight() - 2), s.background) << s.name;

        // The most text-coloured pixel is the text colour over the background.
        const auto fullInk = s.background.overlaidWith (s.text);
        // Starts at the largest possible difference and shrinks to the best match. Comparing red
        // is enough because these backgrounds and text colours are greys. In the light scheme 0xD9
        // black over 0xF2 leaves a red of about 36; a tolerance of 3 allows for glyph edges and
        // rounding.
        int closest = 255;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                closest = std::min (closest, std::abs (image.getPixelAt (x, y).getRed() - fullInk.getRed()));
        EXPECT_LE (closest, 3) << s.name;
        // The image is doubled, so pixel 4 is unit 2, well inside the left margin, which ends at
        // pixel 10.
        EXPECT_EQ (image.getPixelAt (4, image.getHeight() / 2), s.background) << s.name << ": the text starts 5 in";
    }
}

TEST (LookAndFeelMenus, SeparatorsAreSmallFaintLines)
{
    KilnLookAndFeel lookAndFeel;
    int width = 0, height = 0;
    // A separator ignores both its text and the standard height of 25; its size is fixed.
    lookAndFeel.getIdealPopupMenuItemSizeWithOptions ("Ignored text", true, 25, width, height, {});
    EXPECT_EQ (width, 50);
    EXPECT_EQ (height, 8);

    RasterCanvas raster (120, 8);
    juce::PopupMenu::Item separator;
    separator.isSeparator = true;
    lookAndFeel.paintPopupMenuItem (raster.canvas(), { 0, 0, 120, 8 }, false, separator, {}, false);
    // Summing rows 4 and 5 makes the check independent of how the line falls on the pixel grid: a
    // line shared by both rows adds up to the same opacity as one lying in a single row.
    EXPECT_NEAR (raster.alpha (60, 4) + raster.alpha (60, 5), 0x26, 3) << "a 1-unit line at y 5, 0x26 opaque";
    const auto ink = raster.inkBounds();
    // The line stops short of both ends of the 120 units, leaving about 10 free on each side. The
    // bounds allow a pixel for soft edges.
    EXPECT_GE (ink.left, 9);
    EXPECT_LE (ink.right, 110);
    EXPECT_EQ (raster.red (60, 5), 0) << "black in the light scheme";
}

TEST (LookAndFeelMenus, ItemsShowTickArrowAndSymbolInTheirColumns)
{
    KilnLookAndFeel lookAndFeel;
    constexpr int width = 200, height = 24;
    // The first three flags describe the item to paint, the last three say which columns must then
    // hold ink.
    const struct
    {
        const char* name;
        const char* text;
        bool ticked, subMenu, header;
        bool tick, arrow, symbol;
    } cases[] = {
        { "plain", "Stereo", false, false, false, false, false, false },
        { "known text", "Language", false, false, false, false, false, true },
        { "manual", "User Manual", false, false, false, false, false, true },
        { "ticked", "Stereo", true, false, false, true, false, false },
        { "sub-menu", "Stereo", false, true, false, false, true, false },
        { "known text with a sub-menu", "Language", false, true, false, false, true, true },
        { "header with a known text", "Language", false, false, true, false, false, false },
    };
    for (const auto& c : cases)
    {
        auto item = menuItem (c.text);
        item.isTicked = c.ticked;
        if (c.subMenu)
        {
            juce::PopupMenu subMenu;
            subMenu.addItem (7, "English");
            // The item gets its own copy of the menu, so the local one may go out of scope before
            // painting.
            item.subMenu = std::make_unique<juce::PopupMenu> (subMenu);
        }
        RasterCanvas raster (width, height);
        lookAndFeel.paintPopupMenuItem (raster.canvas(), { 0, 0, width, height }, false, item, {}, c.header);
        raster.writePng (std::string ("menu-item-") + c.name);

        if (! c.header) // a header's text starts at 10, in the tick's place
        {
            // Comparing the result of the threshold with the flag checks both ways: ink where a
            // tick belongs and none where it does not. The range stops one column short of the
            // text so that a glyph's soft edge is not taken for a tick.
            EXPECT_EQ (maxAlphaIn (raster, 3, textLeft - 1) > 100, c.tick) << c.name;
        }
        if (! c.symbol || c.subMenu) // a symbol beside no arrow takes the arrow's place
        {
            // This covers the columns from 178 on. A symbol without an arrow reaches from 164 to
            // 194 and would be mistaken for one, hence the condition above.
            EXPECT_EQ (maxAlphaIn (raster, arrowLeft (width), width) > 100, c.arrow) << c.name;
        }
        const int symbolAt = symbolLeft (width, c.subMenu);
        // The width follows the layout too: 16 columns beside an arrow, 30 without. Looking at 30
        // beside an arrow would count the arrow's ink as a symbol.
        EXPECT_EQ (maxAlphaIn (raster, symbolAt, symbolAt + (c.subMenu ? 16 : 30)) > 100, c.symbol) << c.name;
        // Holds for the header as well: its text starts further left but is long enough to reach
        // these columns.
        EXPECT_GT (maxAlphaIn (raster, textLeft, textLeft + 30), 150) << c.name << ": the text";
    }
}

TEST (LookAndFeelMenus, SubMenusOfSeparatorsOnlyShowNoArrow)
{
    KilnLookAndFeel lookAndFeel;
    juce::PopupMenu separatorsOnly;
    // A separator cannot be chosen, so this sub-menu has entries but nothing to open it for.
    separatorsOnly.addSeparator();
    auto item = menuItem ("Stereo");
    item.subMenu = std::make_unique<juce::PopupMenu> (separatorsOnly);

    RasterCanvas raster (200, 24);
    lookAndFeel.paintPopupMenuItem (raster.canvas(), { 0, 0, 200, 24 }, false, item, {}, false);
    // Exactly 0, not just faint: the arrow must be left out, not dimmed.
    EXPECT_EQ (maxAlphaIn (raster, arrowLeft (200), 200), 0);

    // Only the id changes between the two paintings, so the arrow that now appears depends on the
    // id alone and not on the sub-menu's content.
    item.itemID = 0;
    RasterCanvas withoutId (200, 24);
    lookAndFeel.paintPopupMenuItem (withoutId.canvas(), { 0, 0, 200, 24 }, false, item, {}, false);
    EXPECT_GT (maxAlphaIn (withoutId, arrowLeft (200), 200), 100) << "an item without an id always shows its arrow";
}

TEST (LookAndFeelMenus, DisabledItemsFadeAndHighlightedItemsFillInsideAOneUnitMargin)
{
    KilnLookAndFeel lookAndFeel;
    auto item = menuItem ("Stereo");
    RasterCanvas enabled (200, 24);
    lookAndFeel.paintPopupMenuItem (enabled.canvas(), { 0, 0, 200, 24 }, false, item, {}, false);
    // 0xD9 is the alpha of the light scheme's text colour, reached where a glyph covers a pixel
    // fully.
    EXPECT_NEAR (maxAlphaIn (enabled, 0, 200), 0xD9, 2);

    item.isEnabled = false;
    RasterCanvas disabled (200, 24);
    // Highlighting is requested on purpose. A fill of 0x4C under the half-faded text would raise
    // the strongest pixel from 108 to about 152, so the check below would notice it.
    lookAndFeel.paintPopupMenuItem (disabled.canvas(), { 0, 0, 200, 24 }, true, item, {}, false);
    EXPECT_NEAR (maxAlphaIn (disabled, 0, 200), 0x6C, 2) << "half of 0xD9, and no highlight while disabled";

    item.isEnabled = true;
    RasterCanvas highlighted (200, 24);
    lookAndFeel.paintPopupMenuItem (highlighted.canvas(), { 0, 0, 200, 24 }, true, item, {}, false);
    highlighted.writePng ("menu-item-highlighted");
    // The fill leaves one unit free on each side: in a 200 by 24 item it covers columns 1 to 198
    // and rows 1 to 22, so the outermost pixels stay clear.
    EXPECT_EQ (highlighted.alpha (0, 0), 0);
    EXPECT_EQ (highlighted.alpha (199, 23), 0);
    EXPECT_EQ (highlighted.alpha (1, 1), 0x4C);
    EXPECT_EQ (highlighted.alpha (198, 22), 0x4C);
}

TEST (LookAndFeelMenus, ItemsMeasureTheirTextPlusTheColumns)
{
    KilnLookAndFeel lookAndFeel;
    const auto [plainWidth, plainHeight] = laidOutSize ("Stereo", 0xD9000000);
    // The text width is cut to a whole number first and then 34 is added for the columns and
    // margins; the height gets 4.
    EXPECT_EQ (measure (lookAndFeel, "Stereo").width, int (plainWidth) + 34);
    EXPECT_EQ (measure (lookAndFeel, "Stereo").height, int (plainHeight) + 4);

    const auto [languageWidth, languageHeight] = laidOutSize ("Language", 0xD9000000);
    EXPECT_EQ (measure (lookAndFeel, "Language").width, int (languageWidth) + 34 + 30) << "room for the symbol";

    TextCache bold (1);
    // A header is laid out in a style of its own, so the item text's size cannot serve as its
    // reference. Its height also gets 7 instead of 4.
    auto* header = bold.get ("Language", KilnTextStyle (2, 0xD9000000, 0, 0xFF111111, 0, 14))->getParagraph();
    EXPECT_EQ (measure (lookAndFeel, "Language", true).width, int (header->getLongestLine()) + 34) << "no symbol";
    EXPECT_EQ (measure (lookAndFeel, "Language", true).height, int (header->getHeight()) + 7);

    int width = 0, height = 0;
    // The minimum width is added to the measured width, not used as a lower limit, so 40 here
    // makes the item 40 wider although it is already wider than that.
    lookAndFeel.getIdealPopupMenuItemSizeWithOptions ("Stereo", false, 25, width, height,
                                                      juce::PopupMenu::Options().withMinimumWidth (40));
    EXPECT_EQ (width, int (plainWidth) + 34 + 40);
}

TEST (LookAndFeelMenus, EverythingDrawnFitsTheMeasuredSizeAtEveryScale)
{
    KilnLookAndFeel lookAndFeel;
    for (const float scale : { 1.0f, 1.5f, 2.0f })
        for (const auto* text : { "Reset Meters", "Copy as URL", "Preferences", "A longer item without a symbol" })
            for (const bool ticked : { false, true })
            {
                // The last text is the only one without a symbol. A new text in the loop must
                // either have a symbol or be excluded here as well.
                const bool hasSymbol = std::string (text) != "A longer item without a symbol";
                // Measured in unscaled units, whatever the scale; the canvas does the scaling when
                // the item is painted.
                const auto size = measure (lookAndFeel, text);
                auto item = menuItem (text);
                item.isTicked = ticked;

                // Room beyond the measured size shows anything drawn past it.
                RasterCanvas raster (int ((size.width + 40) * scale), int ((size.height + 20) * scale));
                raster.canvas()->scale (scale, scale);
                lookAndFeel.paintPopupMenuItem (raster.canvas(), { 0, 0, size.width, size.height }, false, item, {}, false);

                const auto ink = raster.inkBounds();
                const auto where = std::string (text) + " at " + std::to_string (scale);
                // Both limits are the measured size in pixels, cut to whole numbers, and the
                // raster goes on for 40 and 20 units beyond them. Ink that leaves the item is
                // therefore seen and not clipped away.
                EXPECT_LT (ink.right, int (size.width * scale)) << where;
                EXPECT_LT (ink.bottom, int (size.height * scale)) << where;

                if (! hasSymbol)
                    continue;
                const int symbolAt = int (symbolLeft (size.width, false) * scale);
                // inkedColumns gives -1 for a blank range, so 0 or more means that the symbol was
                // drawn.
                EXPECT_GE (inkedColumns (raster, symbolAt, raster.width()).first, 0) << where;
                // The last inked text column must be at most symbolAt - 2, which keeps at least
                // the column directly before the symbol free.
                EXPECT_LT (inkedColumns (raster, int (textLeft * scale), symbolAt).second, symbolAt - 1)
                    << where << ": text and symbol apart";
            }
}

TEST (LookAndFeelMenus, TextButtonsUseSevenTenthsOfTheirHeight)
{
    KilnLookAndFeel lookAndFeel;
    juce::TextButton button;
    // 20 * 0.7 is 14. The next two heights reach the limits: 0 is raised to 0.1, and 100000 * 0.7,
    // which is 70000, is cut to 10000.
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 20).getHeight(), 14.0f);
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 0).getHeight(), 0.1f);
    EXPECT_FLOAT_EQ (lookAndFeel.getTextButtonFont (button, 100000).getHeight(), 10000.0f);
    EXPECT_EQ (lookAndFeel.getTextButtonFont (button, 20).getStyleFlags(), juce::Font::plain);
}

TEST (LookAndFeelMenus, AClipStartingInsideTheItemIsPaintedWhole)
{
    KilnLookAndFeel lookAndFeel;
    // Starts fully transparent, so alpha 0 later means that nothing was drawn there.
    juce::Image image (juce::Image::ARGB, 200, 24, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.reduceClipRegion (0, 12, 200, 12); // the lower half, as a partial repaint asks
        // The item's area is the full 200 by 24 although the clip starts at row 12. Drawing that
        // took the clip's corner for the item's would shift the content down and lose its lower
        // part.
        lookAndFeel.drawPopupMenuItemWithOptions (g, { 0, 0, 200, 24 }, true, menuItem ("Stereo"), {});
    }
    EXPECT_EQ (image.getPixelAt (100, 5).getAlpha(), 0) << "outside the clip";
    EXPECT_EQ (image.getPixelAt (100, 15).getAlpha(), 0x4C);
    // Row 22 is the last row of the highlight, as row 23 belongs to the one-unit margin.
    EXPECT_EQ (image.getPixelAt (100, 22).getAlpha(), 0x4C) << "the clip's far edge too";
}
