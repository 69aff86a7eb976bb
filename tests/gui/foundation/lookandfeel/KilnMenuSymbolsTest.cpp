// The symbols of popup-menu items, chosen by the items' texts.

#include "gui/foundation/lookandfeel/KilnMenuSymbols.h"

#include <gtest/gtest.h>

#include <string>

TEST (MenuSymbols, KnownTextsGetTheirSymbolsAndOthersNone)
{
    // "language", "Language " and "Manual pages" have no symbol: case matters, and so do extra
    // characters after a known text.
    const struct
    {
        const char* text;
        const char* symbol; // UTF-8, or null
    } cases[] = {
        { "Language", "\uE11C" },
        { "MIDI Learn", "\uE120" },
        { "Diagnostics", "\uE11E" },
        { "Preferences", "\uE104" },
        { "Reset Meters", "\uE11F" },
        { "User Manual", "\uE11B" },
        { "Manual", "\uE11B" },
        { "Copy as URL", "\uE11D" },
        { "Copy as URL (with settings)", "\uE11D" },
        { "language", nullptr },
        { "Language ", nullptr },
        { "Manual pages", nullptr },
        { "Copy", nullptr },
        { "", nullptr },
    };
    for (const auto& c : cases)
    {
        const char* symbol = getMenuItemSymbol (c.text);
        // Null is checked apart because a std::string cannot be made from it. When a symbol is
        // expected but missing, "(none)" stands in for it, so the failure is readable instead of a
        // crash.
        if (c.symbol == nullptr)
            EXPECT_EQ (symbol, nullptr) << c.text;
        else
            EXPECT_EQ (std::string (symbol != nullptr ? symbol : "(none)"), c.symbol) << c.text;
    }
}
