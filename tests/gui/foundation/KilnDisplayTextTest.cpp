/*
 * Pins the text helpers to exact code points: a unit and a small integer together select a glyph,
 * a unit without one passes through, and quotes go even around empty text.
 */
#include "gui/foundation/KilnDisplayText.h"

#include <gtest/gtest.h>

namespace
{
TEST (KilnDisplayText, UnitToSymbolTextUsesTheGlyphTable)
{
    EXPECT_EQ (unitToSymbolText ("BPM", 1), juce::String::charToString (0xE808));
    // The same unit gives different glyphs for 2 and 0, so the integer takes part in the lookup.
    EXPECT_EQ (unitToSymbolText ("ms", 2), juce::String::charToString (0xEC06));
    EXPECT_EQ (unitToSymbolText ("ms", 0), juce::String::charToString (0xE806));
    EXPECT_EQ (unitToSymbolText ("#", 1), juce::String::charToString (0x266F));
}

TEST (KilnDisplayText, UnitWithoutGlyphComesBackUnchanged)
{
    // The lookup is case-sensitive: "ms" has a glyph at 0, "MS" has none.
    EXPECT_EQ (unitToSymbolText ("MS", 0), juce::String ("MS"));
    EXPECT_EQ (unitToSymbolText (juce::String::fromUTF8 ("\xc2\xb0"), 1), juce::String::fromUTF8 ("\xc2\xb0"));
    EXPECT_EQ (unitToSymbolText ({}, 2), juce::String());
}

TEST (KilnDisplayText, WrapInCurlyQuotes)
{
    const auto open = juce::String::charToString (0x201C);
    const auto close = juce::String::charToString (0x201D);

    EXPECT_EQ (wrapInCurlyQuotes ({}), open + close);
    EXPECT_EQ (wrapInCurlyQuotes ("Warm Room"), open + "Warm Room" + close);
    EXPECT_EQ (wrapInCurlyQuotes ("Warm Room").toStdString(), "\u201CWarm Room\u201D");
}
} // namespace
