#pragma once

#include <string_view>

/** The display-text utilities that need no GUI toolkit: the table of unit
    glyphs and the device-pixel arithmetic. The JUCE-facing functions build on
    them (gui/foundation/KilnDisplayText.h).

    No state; any thread.
*/
namespace KilnDisplayText
{
/** The glyph (UTF-8) that the product's symbol fonts draw for a unit text, or
    an empty view when the table has no row for it. symbolSet 1 and 2 select the
    two glyph sets used with the symbol font, falling back to the general set
    for units they lack; any other value selects the general set. Units compare
    exactly (case-sensitive). */
std::string_view symbolForUnit (std::string_view unit, int symbolSet) noexcept;

/** The number of device pixels per unit of a component's own width:
    ceil (widthInTopLevel * displayScale) / componentWidth. `widthInTopLevel`
    is the component's width in its top-level window's coordinates (it includes
    any scaling transform on the way). 0 for a component without width. */
float devicePixelsPerUnitWidth (int widthInTopLevel, double displayScale, int componentWidth) noexcept;
} // namespace KilnDisplayText
