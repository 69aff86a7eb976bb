#pragma once

#include "gui/foundation/lookandfeel/KilnColorPalette.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

/** The framework's JUCE look and feel: the light and dark colour schemes,
    kept both in its own palette (read by every component painter, on the
    render thread too) and in JUCE's colour table (read by what JUCE draws
    itself: popup menus, tooltips, scroll bars, text editors), the colours of
    the parameter controls, and the window scale tooltips are placed for.

    One instance exists per process, held by the KilnLookAndFeelWrapper that
    getSharedLookAndFeel() shares.

    Threads: construction, setColourScheme() and JUCE's colour table on the
    message thread; the palette, getColourScheme(), getControlColour() and
    `uiScalePercent` on any thread.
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

private:
    void copyPaletteToJuceColours();

    std::atomic<int> colourScheme { 0 };
    KilnColorPalette palette;
};
