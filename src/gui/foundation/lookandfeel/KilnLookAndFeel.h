#pragma once

#include "gui/foundation/lookandfeel/KilnColorPalette.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/foundation/text/TextCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

class SkCanvas;

/** The framework's JUCE look and feel: the light and dark colour schemes,
    kept both in its own palette (read by every component painter, on the
    render thread too) and in JUCE's colour table (read by what JUCE draws
    itself: popup menus, tooltips, scroll bars, text editors), the colours of
    the parameter controls, and the window scale tooltips are placed for.

    Tooltips and popup-menu items are measured from their laid-out text and
    drawn with Skia into JUCE's graphics context; the laid-out texts are
    kept in two small caches, so that measuring and then drawing a text lays
    it out once.

    One instance exists per process, held by the KilnLookAndFeelWrapper that
    getSharedLookAndFeel() shares.

    Threads: construction, setColourScheme(), JUCE's colour table, the
    measuring and drawing and the text caches on the message thread; the
    palette, getColourScheme(), getControlColour() and `uiScalePercent` on
    any thread.
*/
class KilnLookAndFeel : public juce::LookAndFeel_V4
{
public:
    /** Holds the fixed colours and the light scheme's, in the palette and in
        JUCE's colour table; the scheme reads 2 (automatic) until the editor
        sets the resolved one. */
    KilnLookAndFeel();

    /** Message thread: switches the scheme colours of the palette and of
        JUCE's colour table to `scheme` (1 dark, anything else light). The
        fixed colours stay. */
    void setColourScheme (int scheme);

    /** The scheme last set (2 until the editor sets one). */
    int getColourScheme() const noexcept { return colourScheme.load(); }

    /** The opaque colour of the control of parameter `parameterIndex` in the
        current scheme; an index past the parameter table throws
        std::out_of_range "array::at". */
    uint32_t getControlColour (std::size_t parameterIndex) const;

    /** The colours every component falls back on. */
    const KilnColorPalette& getPalette() const noexcept { return palette; }

    /** The editor window's scale in percent (100 until the editor sets it). */
    std::atomic<int> uiScalePercent { 100 };

    //==============================================================================
    /** The default sans-serif font, plain, 0.7 of the button's height. */
    juce::Font getTextButtonFont (juce::TextButton& button, int buttonHeight) override;

    /** Paints the item with paintPopupMenuItem (no header style). */
    void drawPopupMenuItemWithOptions (juce::Graphics& g, const juce::Rectangle<int>& area, bool isHighlighted,
                                       const juce::PopupMenu::Item& item,
                                       const juce::PopupMenu::Options& options) override;

    /** measurePopupMenuItem without the header style. */
    void getIdealPopupMenuItemSizeWithOptions (const juce::String& text, bool isSeparator, int standardHeight,
                                               int& width, int& height,
                                               const juce::PopupMenu::Options& options) override;

    /** The tooltip's text size plus a margin of 10 across and 2 down, placed
        by placeTooltip() for the pointer, the parent area and
        `uiScalePercent`. */
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;

    /** Fills the tooltip with the scheme's tooltip background and draws its
        text in the tooltip text colour, 5 in from the left and 1 down. */
    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

    //==============================================================================
    /** The size of a popup-menu item: a separator is 50 x 8; any other item
        is its laid-out text plus 34 across (and 30 more for a menu symbol,
        else the options' minimum width) and 4 down, or 7 down in the bold
        header style. `standardHeight` is not used. */
    void measurePopupMenuItem (const juce::String& text, bool isSeparator, int standardHeight, int& width,
                               int& height, const juce::PopupMenu::Options& options, bool isHeader);

    /** Paints a popup-menu item into `area` of the canvas: a separator's
        faint line, or the highlight, the tick, the sub-menu arrow, the menu
        symbol and the text (bold for a header, which shows no symbol);
        disabled items fade their text to half its alpha. */
    void paintPopupMenuItem (SkCanvas* canvas, juce::Rectangle<int> area, bool isHighlighted,
                             const juce::PopupMenu::Item& item, const juce::PopupMenu::Options& options,
                             bool isHeader);

private:
    void copyPaletteToJuceColours();
    uint32_t paletteColour (int32_t id) const noexcept;
    KilnParagraph* layOutMenuText (const juce::String& text, uint32_t colour, bool isHeader);

    std::atomic<int> colourScheme { 0 };
    TextCache tooltipTexts { 2 };
    TextCache menuTexts { 20 };
    KilnColorPalette palette;
};
