#pragma once

#include <string_view>

/** The symbol shown at the right of a popup-menu item, a private-use glyph
    of the symbols font (font id 3), chosen by the item's text:

    | text | symbol |
    |---|---|
    | "Language" | U+E11C globe |
    | "MIDI Learn" | U+E120 keyboard |
    | "Diagnostics" | U+E11E stethoscope |
    | "Preferences" | U+E104 cog |
    | "Reset Meters" | U+E11F refresh |
    | ends in "Manual" | U+E11B book |
    | starts with "Copy as URL" | U+E11D link |

    The first five match the whole text exactly. Returns the symbol as
    UTF-8, or null for any other text. Section headers never show one.
*/
const char* getMenuItemSymbol (std::string_view itemText) noexcept;
