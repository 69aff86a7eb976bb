/*
 * Checks two pure functions: the choice of a glyph for a unit's text, and the number of device
 * pixels that one unit of width covers. The glyph cases are rows of a table, run through one
 * parameterised test that compares UTF-8 text. The scale is checked with plain calls, including
 * rounding and zero width.
 */
#include "model/text/KilnDisplayTextCore.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct GlyphCase
{
    const char* unit;
    int symbolSet;
    const char* expected; // UTF-8; empty: no glyph
};

class UnitGlyphs : public ::testing::TestWithParam<GlyphCase>
{
};

TEST_P (UnitGlyphs, LooksUpTheSetThenTheGeneralSet)
{
    const auto& c = GetParam();
    EXPECT_EQ (std::string (KilnDisplayText::symbolForUnit (c.unit, c.symbolSet)), c.expected)
        << c.unit << " in set " << c.symbolSet;
}

// Sets 1 and 2 have their own glyph for ms, while BPM gives U+E808 in both and the unknown sets 3
// and -1 fall back to U+E806. Matching is exact: MS, db and "ms " with a trailing space find
// nothing.
INSTANTIATE_TEST_SUITE_P (
    KilnDisplayText,
    UnitGlyphs,
    ::testing::Values (
        GlyphCase { "dB/Oct", 1, "\uEB00" }, GlyphCase { "dB/Oct", 2, "\uEC00" }, GlyphCase { "dB/Oct", 0, "\uE800" },
        GlyphCase { "kHz", 1, "\uEB01" }, GlyphCase { "Hz", 2, "\uEC02" }, GlyphCase { "dB", 0, "\uE803" },
        GlyphCase { "%", 1, "\uEB04" }, GlyphCase { "s", 2, "\uEC05" },
        GlyphCase { "ms", 1, "\uEB06" }, GlyphCase { "ms", 2, "\uEC06" }, GlyphCase { "ms", 0, "\uE806" },
        GlyphCase { "ms", 3, "\uE806" }, GlyphCase { "ms", -1, "\uE806" },
        GlyphCase { "BPM", 1, "\uE808" }, GlyphCase { "BPM", 2, "\uE808" }, GlyphCase { "x", 1, "\uE809" },
        GlyphCase { "#", 0, "\u266F" }, GlyphCase { "b", 2, "\u266D" },
        GlyphCase { "MS", 0, "" }, GlyphCase { "db", 1, "" }, GlyphCase { "", 0, "" }, GlyphCase { "ms ", 0, "" }));

// The first two arguments multiply to device pixels and the third divides them: 200 x 2.0 is 400,
// and 400 / 100 is 4.
TEST (KilnDisplayText, DevicePixelsPerUnitWidth)
{
    // Twice its size by a transform, on a display of scale factor 2.
    EXPECT_FLOAT_EQ (KilnDisplayText::devicePixelsPerUnitWidth (200, 2.0, 100), 4.0f);
    EXPECT_FLOAT_EQ (KilnDisplayText::devicePixelsPerUnitWidth (100, 1.0, 100), 1.0f);
    // Device pixels are whole: 151.5 rounds up to 152.
    EXPECT_FLOAT_EQ (KilnDisplayText::devicePixelsPerUnitWidth (101, 1.5, 100), 1.52f);
    // No width: no meaningful scale.
    EXPECT_EQ (KilnDisplayText::devicePixelsPerUnitWidth (0, 2.0, 0), 0.0f);
}
} // namespace
