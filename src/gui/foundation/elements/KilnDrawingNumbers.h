#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

/** The numbers of the window drawing read as the values drawing needs.

    The drawing's numbers are JSON numbers: unsigned, signed or floating
    point. Each reading here is defined for every number, so that no value of
    a document (also one from outside the plug-in) makes a conversion that is
    undefined: integers keep their value where it fits, floating-point values
    are truncated toward zero, and what cannot be represented gets the reading
    documented with each function. Every function expects a JSON number
    (callers check the kinds first) and gives the documented fallback for any
    other value.

    Pure functions; any thread.
*/
namespace KilnDrawingNumbers
{
/** The largest blur or shadow radius drawn, in drawing units. The drawing's
    radii are a few units; a larger one is drawn with this one, so that a
    blur never needs a mask far larger than the window. */
inline constexpr float maxEffectRadius = 256.0f;

/** An ARGB colour: an integer as its low 32 bits (the unsigned 32-bit
    conversion), a floating-point value truncated when it lies in 0 to
    2^32 - 1, otherwise 0 (transparent). */
uint32_t colour (const nlohmann::json& number);

/** A coordinate, length or opacity in single precision; values beyond the
    float range become infinities (which the drawing layer draws as nothing). */
float scalar (const nlohmann::json& number);

/** A whole number with the fraction dropped (1.5 gives 1, -1.5 gives -1),
    saturated to the 32-bit range; 0 for NaN. */
int32_t wholeNumber (const nlohmann::json& number);

/** A path verb "taken as a byte": integers by their low 8 bits, a
    floating-point value truncated when it lies in 0 to 255; anything else
    gives 255, a verb no path accepts. */
uint8_t verbByte (const nlohmann::json& number);

/** A parameter index: the whole number when it is one from 0 to 2^32 - 1
    (floating-point values truncated); nothing for a negative or larger
    value, which no parameter has. */
std::optional<uint32_t> parameterIndex (const nlohmann::json& number);

/** A blur or shadow radius limited to 0 to maxEffectRadius; NaN and
    negative values give 0 (no blur). */
float effectRadius (const nlohmann::json& number);
} // namespace KilnDrawingNumbers
