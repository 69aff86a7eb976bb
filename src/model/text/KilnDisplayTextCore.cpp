#include "model/text/KilnDisplayTextCore.h"

#include <array>
#include <cmath>

namespace KilnDisplayText
{
namespace
{
/** One unit with its glyph in the two symbol-font sets and the general set;
        an empty glyph means "use the general set". */
struct UnitGlyphs
{
    std::string_view unit;
    std::string_view set1;
    std::string_view set2;
    std::string_view general;
};

// The glyphs are characters of Unicode's private-use area drawn by the
// product's fonts, and the two musical signs. Narrow literals are UTF-8.
static_assert (sizeof ("\uEB00") == 4, "narrow string literals must be UTF-8");

// clang-format off
    constexpr std::array<UnitGlyphs, 11> unitGlyphs { {
        { "dB/Oct", "\uEB00", "\uEC00", "\uE800" },
        { "kHz", "\uEB01", "\uEC01", "\uE801" },
        { "Hz", "\uEB02", "\uEC02", "\uE802" },
        { "dB", "\uEB03", "\uEC03", "\uE803" },
        { "%", "\uEB04", "\uEC04", "\uE804" },
        { "s", "\uEB05", "\uEC05", "\uE805" },
        { "ms", "\uEB06", "\uEC06", "\uE806" },
        { "BPM", {}, {}, "\uE808" },
        { "x", {}, {}, "\uE809" },
        { "#", {}, {}, "\u266F" },
        { "b", {}, {}, "\u266D" },
    } };
// clang-format on

std::string_view glyphInSet (const UnitGlyphs& row, int symbolSet) noexcept
{
    if (symbolSet == 1 && ! row.set1.empty())
        return row.set1;

    if (symbolSet == 2 && ! row.set2.empty())
        return row.set2;

    return row.general;
}
} // namespace

std::string_view symbolForUnit (std::string_view unit, int symbolSet) noexcept
{
    for (const auto& row : unitGlyphs)
        if (row.unit == unit)
            return glyphInSet (row, symbolSet);

    return {};
}

float devicePixelsPerUnitWidth (int widthInTopLevel, double displayScale, int componentWidth) noexcept
{
    if (componentWidth <= 0)
        return 0.0f;

    const auto devicePixels = std::ceil (static_cast<double> (widthInTopLevel) * displayScale);
    return static_cast<float> (devicePixels / componentWidth);
}
} // namespace KilnDisplayText
