/*
 * Keeps the palette and JUCE's colour table in step with the chosen scheme, and measures and
 * paints tooltips and popup-menu items from laid-out text. A scheme change goes into the palette
 * first and is then copied into JUCE's table, while the painting here reads the palette through
 * paletteColour(). Measuring and painting fetch a text from the same cache but hold their margins
 * as separate numbers, so a change to an offset on one side needs a matching change on the other.
 */
#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"

#include "gui/foundation/lookandfeel/KilnMenuSymbols.h"
#include "gui/foundation/lookandfeel/KilnTooltipPlacement.h"
#include "gui/foundation/raster/KilnDrawWithSkia.h"
#include "gui/foundation/text/KilnSimpleText.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The colour lists name JUCE's ids by value; they must stay JUCE's.
static_assert (juce::ToggleButton::tickColourId == 0x01006502);
static_assert (juce::TextEditor::textColourId == 0x01000201);
static_assert (juce::TextEditor::highlightColourId == 0x01000202);
static_assert (juce::TextEditor::outlineColourId == 0x01000205);
static_assert (juce::TextEditor::focusedOutlineColourId == 0x01000206);
static_assert (juce::ScrollBar::thumbColourId == 0x01000400);
static_assert (juce::ScrollBar::trackColourId == 0x01000401);
static_assert (juce::PopupMenu::textColourId == 0x01000600);
static_assert (juce::PopupMenu::backgroundColourId == 0x01000700);
static_assert (juce::PopupMenu::highlightedTextColourId == 0x01000800);
static_assert (juce::PopupMenu::highlightedBackgroundColourId == 0x01000900);
static_assert (juce::TooltipWindow::backgroundColourId == 0x01001B00);
static_assert (juce::TooltipWindow::textColourId == 0x01001C00);

namespace
{
constexpr const char* tickText = "\xE2\x9C\x94";         // U+2714
constexpr const char* subMenuArrowText = "\xEE\x88\xB8"; // U+E238
constexpr uint32_t textOutline = 0xFF111111;

/** The colour with its alpha multiplied by `factor`, rounded to nearest
    with ties to even, at most 255. */
uint32_t withAlphaScaledBy (uint32_t argb, double factor) noexcept
{
    // Halving 0xD9 (217) gives 108.5, which rounds to the even 108, so 0xD9000000 becomes
    // 0x6C000000. The cap keeps a factor above 1 from overflowing the byte.
    const double alpha = std::min (std::nearbyint (static_cast<double> (argb >> 24) * factor), 255.0);
    return (static_cast<uint32_t> (alpha) << 24) | (argb & 0x00FFFFFFu);
}

/** The bold style of menu section headers. */
KilnTextStyle headerStyle (uint32_t colour)
{
    return KilnTextStyle (KilnFontId::textBold, colour, 0, textOutline, 0, 14);
}

/** The longest line and the height of a laid-out text; zero for none. */
std::pair<float, float> textExtent (const KilnParagraph* text)
{
    // With a zero extent the callers still add their margins, so an empty tooltip measures 10 by
    // 2.
    if (text == nullptr || text->isEmpty() || text->getParagraph() == nullptr)
        return { 0.0f, 0.0f };
    return { text->getParagraph()->getLongestLine(), text->getParagraph()->getHeight() };
}

void paintTextAt (SkCanvas* canvas, const KilnParagraph* text, float x, float y)
{
    if (text != nullptr)
        text->paint (canvas, 0, 0, SkRect::MakeXYWH (x, y, 0, 0));
}

/** Whether the item opens a sub-menu worth showing: one with an item that
    is not a separator, or any sub-menu of an item without an id. */
bool opensSubMenu (const juce::PopupMenu::Item& item)
{
    if (item.subMenu == nullptr)
        return false;
    // Such an item gets its arrow even when its sub-menu is empty or holds only separators.
    if (item.itemID == 0)
        return true;
    for (juce::PopupMenu::MenuItemIterator items (*item.subMenu); items.next();)
        if (! items.getItem().isSeparator)
            return true;
    return false;
}

SkRect rectBetween (int left, int top, int right, int bottom)
{
    return SkRect::MakeLTRB (static_cast<float> (left), static_cast<float> (top), static_cast<float> (right),
                             static_cast<float> (bottom));
}
} // namespace

KilnLookAndFeel::KilnLookAndFeel()
    : palette (KilnColourSchemes::allColours (KilnColourSchemes::light))
{
    // The palette was filled with the light colours, and the colour functions read automatic as
    // light too, so getControlColour() agrees with the palette before a scheme is set.
    colourScheme = KilnColourSchemes::automatic;
    copyPaletteToJuceColours();
}

void KilnLookAndFeel::setColourScheme (int scheme)
{
    colourScheme = scheme;
    // The constructor put all these ids into the palette, so store() finds each one and its result
    // can be ignored. Colours are replaced one by one, so a reader on another thread may see some
    // of both schemes until the loop ends.
    for (const auto& [id, argb] : KilnColourSchemes::schemeColours (scheme))
        palette.store (id, argb);
    // This has to follow the stores, since it copies what the palette holds at that moment.
    copyPaletteToJuceColours();
}

uint32_t KilnLookAndFeel::getControlColour (std::size_t parameterIndex) const
{
    return KilnColourSchemes::parameterColour (parameterIndex, colourScheme.load());
}

void KilnLookAndFeel::copyPaletteToJuceColours()
{
    for (const auto& [id, argb] : palette.toPairs())
        setColour (id, juce::Colour (argb));
}

uint32_t KilnLookAndFeel::paletteColour (int32_t id) const noexcept
{
    // An unknown id gives 0, which is fully transparent, so painting with it leaves no mark.
    return palette.find (id).value_or (0u);
}

juce::Font KilnLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A button 20 high gets a font height of 14; the lower limit keeps the height above zero for a
    // button without height.
    return juce::Font (juce::jlimit (0.1f, 10000.0f, 0.7f * static_cast<float> (buttonHeight)), juce::Font::plain);
}

//==============================================================================
juce::Rectangle<int> KilnLookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                        juce::Rectangle<int> parentArea)
{
    // Measuring needs no colour, so 0 is passed; drawTooltip() asks the same cache for the text
    // with the real one.
    const auto [longestLine, textHeight] = textExtent (tooltipTexts.getWithColour (tipText.toStdString(), 0));
    // The casts drop fractions, which the margins absorb: a text of 83.6 by 15.2 gives 93 by 17,
    // and drawn from x = 5 it still leaves 4.4 free on the right.
    const KilnTooltipArea size { 0, 0, static_cast<int> (longestLine) + 10, static_cast<int> (textHeight) + 2 };
    const auto placed = placeTooltip (size, screenPos.x, screenPos.y,
                                      { parentArea.getX(), parentArea.getY(), parentArea.getWidth(), parentArea.getHeight() },
                                      uiScalePercent.load());
    return { placed.x, placed.y, placed.width, placed.height };
}

void KilnLookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto draw = [&] (SkCanvas* canvas) {
        SkPaint background;
        background.setAntiAlias (true);
        background.setColor (paletteColour (juce::TooltipWindow::backgroundColourId));
        canvas->drawRect (rectBetween (0, 0, width, height), background);

        const auto* laidOut = tooltipTexts.getWithColour (text.toStdString(), paletteColour (juce::TooltipWindow::textColourId));
        paintTextAt (canvas, laidOut, 5, 1);
    };
    drawWithSkia (g, draw, {}, { static_cast<float> (width), static_cast<float> (height) });
}

//==============================================================================
void KilnLookAndFeel::drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area,
                                                    bool isHighlighted, const juce::PopupMenu::Item& item,
                                                    const juce::PopupMenu::Options& options)
{
    // The image reaches the clip's far corner, so a clip that starts inside
    // the item is painted whole too.
    const auto clip = g.getClipBounds();
    drawWithSkia (
        g, [&] (SkCanvas* canvas) { paintPopupMenuItem (canvas, area, isHighlighted, item, options, false); }, {},
        { static_cast<float> (clip.getRight()), static_cast<float> (clip.getBottom()) });
}

void KilnLookAndFeel::getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator,
                                                            int standardHeight, int& width, int& height,
                                                            const juce::PopupMenu::Options& options)
{
    measurePopupMenuItem (text, isSeparator, standardHeight, width, height, options, false);
}

KilnParagraph* KilnLookAndFeel::layOutMenuText (const juce::String& text, uint32_t colour, bool isHeader)
{
    return isHeader ? menuTexts.get (text.toStdString(), headerStyle (colour))
                    : menuTexts.getWithColour (text.toStdString(), colour);
}

void KilnLookAndFeel::measurePopupMenuItem (const juce::String& text, bool isSeparator, int, int& width, int& height,
                                            const juce::PopupMenu::Options& options, bool isHeader)
{
    if (isSeparator)
    {
        width = 50;
        height = 8;
        return;
    }

    // A text of 100.7 by 15.4 gives 134 by 19 before the symbol or minimum width is added, and a
    // header is 22 high. The 34 covers what painting takes from the width: 2 for the inset, up to
    // 10 for the margins and 14 for the tick column, with 8 to spare.
    const auto [longestLine, textHeight] = textExtent (layOutMenuText (text, paletteColour (juce::PopupMenu::textColourId), isHeader));
    height = static_cast<int> (textHeight) + (isHeader ? 7 : 4);
    width = static_cast<int> (longestLine) + 34;
    const bool hasSymbol = ! isHeader && getMenuItemSymbol (text.toStdString()) != nullptr;
    width += hasSymbol ? 30 : options.getMinimumWidth();
}

void KilnLookAndFeel::paintPopupMenuItem (SkCanvas* canvas, juce::Rectangle<int> area, bool isHighlighted,
                                          const juce::PopupMenu::Item& item, const juce::PopupMenu::Options&,
                                          bool isHeader)
{
    const uint32_t menuTextColour = paletteColour (juce::PopupMenu::textColourId);
    if (item.isSeparator)
    {
        SkPaint line;
        line.setAntiAlias (true);
        line.setStyle (SkPaint::kStroke_Style);
        line.setStrokeWidth (1);
        // The line takes its RGB from the menu text, so it follows the scheme, and has a fixed
        // alpha of 0x26, about 15 percent.
        line.setColor ((menuTextColour & 0x00FFFFFFu) | 0x26000000u);
        canvas->drawLine (10, 5, static_cast<float> (area.getWidth() - 10), 5, line);
        return;
    }

    const bool hasSubMenu = opensSubMenu (item);
    // An ARGB of exactly 0, the value of a default juce::Colour, means that the item has no colour
    // of its own.
    const uint32_t baseColour = item.colour.getARGB() != 0 ? item.colour.getARGB() : menuTextColour;
    const auto inner = juce::Rectangle<int> (area.getX() + 1, area.getY() + 1, std::max (area.getWidth() - 2, 0),
                                             std::max (area.getHeight() - 2, 0));

    // The fade comes before the highlight test, and a disabled item fails that test, so it keeps
    // the faded colour even under the pointer.
    uint32_t textColour = withAlphaScaledBy (baseColour, item.isEnabled ? 1.0 : 0.5);
    if (isHighlighted && item.isEnabled)
    {
        SkPaint highlight;
        highlight.setColor (paletteColour (juce::PopupMenu::highlightedBackgroundColourId));
        canvas->drawRect (rectBetween (inner.getX(), inner.getY(), inner.getRight(), inner.getBottom()), highlight);
        // The highlight colour also replaces a colour set on the item itself.
        textColour = paletteColour (juce::PopupMenu::highlightedTextColourId);
    }

    // Integer division makes the margin 3 for an item 60 wide and 5 from a width of 100 up. An
    // area at x = 0 and 134 wide gives inner width 132, available 122 and left 6.
    const int margin = std::min (area.getWidth() / 20, 5);
    const int available = std::max (inner.getWidth() - 2 * margin, 0);
    // The tick column is reserved whether or not the item is ticked, so that the texts of a menu
    // line up; headers start further left.
    const int tickWidth = std::min (available, isHeader ? 4 : 14);
    const int left = inner.getX() + margin;
    const int top = inner.getY();
    const int bottom = inner.getBottom();

    if (item.isTicked)
        drawSimpleTextInRect (canvas, tickText, textColour, rectBetween (left - 2, top, left - 2 + tickWidth, bottom), 16);

    // `rest` is the free width right of the tick column. Each piece is capped by what remains, so
    // it cannot go negative in a narrow item.
    int rest = available - tickWidth;
    if (hasSubMenu)
    {
        // In the 134-wide example the arrow takes 112 to 128 and `rest` falls from 108 to 92.
        const int arrowWidth = std::min (rest, 16);
        drawSimpleTextInRect (canvas, subMenuArrowText, textColour,
                              rectBetween (left + available - arrowWidth, top, left + available, bottom), 16);
        rest -= arrowWidth;
    }

    const int textX = left + tickWidth;
    if (const char* symbol = isHeader ? nullptr : getMenuItemSymbol (item.text.toStdString()))
    {
        // textX + rest is the arrow's left edge, or the right margin without an arrow, so the two
        // never overlap. Beside an arrow the example's symbol takes 96 to 112.
        const int symbolWidth = std::min (rest, hasSubMenu ? 16 : 30);
        // The factor applies on top of the disabled fade: alpha 217 becomes 108 and then 81.
        drawSimpleTextInRect (canvas, symbol, withAlphaScaledBy (textColour, 0.75),
                              rectBetween (textX + rest - symbolWidth, top, textX + rest, bottom), 14);
    }

    // The text gets only a position, and `rest` does not limit it; its room comes from the width
    // that measurePopupMenuItem() asked for.
    paintTextAt (canvas, layOutMenuText (item.text, textColour, isHeader), static_cast<float> (textX),
                 static_cast<float> (top + (isHeader ? 4 : 2)));
}
