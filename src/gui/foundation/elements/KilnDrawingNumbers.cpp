/*
 * Converts JSON numbers to fixed-width values, testing or clamping the range before each narrowing
 * from double, because an out-of-range cast would be undefined. Unsigned is tested before signed,
 * since is_number_integer() is true for both kinds. Anything that is not a number becomes NaN in
 * asDouble and takes the NaN path of each function.
 */
#include "gui/foundation/elements/KilnDrawingNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using nlohmann::json;

/** The value as a double, NaN for anything that is not a number. */
double asDouble (const json& number)
{
    return number.is_number() ? number.get<double>() : std::numeric_limits<double>::quiet_NaN();
}

/** A floating-point value truncated toward zero when it lies in lowest to
    highest (inclusive), nothing otherwise (NaN included). */
template <typename Integer>
std::optional<Integer> truncatedInRange (double value, double lowest, double highest)
{
    // For 0 to 255, 255.9 passes and gives 255, while 256.0 and -0.5 give nothing. The negated
    // test also rejects NaN.
    if (! (value >= lowest && value < highest + 1.0))
        return std::nullopt;
    return static_cast<Integer> (std::trunc (value));
}
} // namespace

uint32_t KilnDrawingNumbers::colour (const json& number)
{
    if (number.is_number_unsigned())
        return static_cast<uint32_t> (number.get<uint64_t>());
    // A colour stored as a signed number wraps: -1 becomes 0xFFFFFFFF.
    if (number.is_number_integer())
        return static_cast<uint32_t> (static_cast<uint64_t> (number.get<int64_t>()));
    return truncatedInRange<uint32_t> (asDouble (number), 0.0, 4294967295.0).value_or (0u);
}

float KilnDrawingNumbers::scalar (const json& number)
{
    const double value = asDouble (number);
    constexpr double largest = std::numeric_limits<float>::max();
    // NaN fails both comparisons and is returned as NaN.
    if (value > largest)
        return std::numeric_limits<float>::infinity();
    if (value < -largest)
        return -std::numeric_limits<float>::infinity();
    return static_cast<float> (value);
}

int32_t KilnDrawingNumbers::wholeNumber (const json& number)
{
    const double value = asDouble (number);
    // Must come before the clamp, which would pass NaN on to the cast.
    if (std::isnan (value))
        return 0;
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t> (std::trunc (std::clamp (value, lowest, highest)));
}

uint8_t KilnDrawingNumbers::verbByte (const json& number)
{
    // Integers wrap but floating-point values do not: 260 gives 4, while 260.0 gives 255.
    if (number.is_number_unsigned())
        return static_cast<uint8_t> (number.get<uint64_t>());
    if (number.is_number_integer())
        return static_cast<uint8_t> (static_cast<uint64_t> (number.get<int64_t>()));
    return truncatedInRange<uint8_t> (asDouble (number), 0.0, 255.0).value_or (uint8_t (255));
}

std::optional<uint32_t> KilnDrawingNumbers::parameterIndex (const json& number)
{
    if (number.is_number_unsigned())
    {
        const auto value = number.get<uint64_t>();
        // Refused instead of wrapped as in colour(), or 4294967296 would pass for parameter 0.
        return value <= std::numeric_limits<uint32_t>::max() ? std::optional<uint32_t> (uint32_t (value)) : std::nullopt;
    }
    if (number.is_number_integer())
    {
        const auto value = number.get<int64_t>();
        return value >= 0 && value <= std::numeric_limits<uint32_t>::max() ? std::optional<uint32_t> (uint32_t (value)) : std::nullopt;
    }
    return truncatedInRange<uint32_t> (asDouble (number), 0.0, 4294967295.0);
}

float KilnDrawingNumbers::effectRadius (const json& number)
{
    const double value = asDouble (number);
    if (! (value > 0.0))
        return 0.0f;
    // Limited while still a double, so 1e300 gives 256.
    return static_cast<float> (std::min (value, double (maxEffectRadius)));
}
