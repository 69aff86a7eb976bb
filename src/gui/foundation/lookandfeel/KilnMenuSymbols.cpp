/*
 * Maps a menu item's text to a glyph string by trying whole-text matches from a constant table
 * first, then one suffix and one prefix.
 */
#include "gui/foundation/lookandfeel/KilnMenuSymbols.h"

#include <array>
#include <utility>

const char* getMenuItemSymbol (std::string_view itemText) noexcept
{
    static constexpr std::array<std::pair<std::string_view, const char*>, 5> exactTexts { {
        { "Language", "\xEE\x84\x9C" },     // U+E11C
        { "MIDI Learn", "\xEE\x84\xA0" },   // U+E120
        { "Diagnostics", "\xEE\x84\x9E" },  // U+E11E
        { "Preferences", "\xEE\x84\x84" },  // U+E104
        { "Reset Meters", "\xEE\x84\x9F" }, // U+E11F
    } };

    for (const auto& [text, symbol] : exactTexts)
        if (itemText == text)
            return symbol;

    // Comparison is case-sensitive: "User Manual" matches, "User manual" does not.
    if (itemText.ends_with ("Manual"))
        return "\xEE\x84\x9B"; // U+E11B
    if (itemText.starts_with ("Copy as URL"))
        return "\xEE\x84\x9D"; // U+E11D
    // Callers must test for null before using the result as a string.
    return nullptr;
}
