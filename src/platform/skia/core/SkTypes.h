#pragma once

#include <cmath>
#include <cstdint>

/** Basic scalar and tag types of the drawing layer.

    Coordinates, lengths and angles are single-precision floats, as in the
    rest of the layer; 8-bit channel values travel as unsigned ints.
*/
using SkScalar = float;

/** An 8-bit value (0 to 255) passed as an unsigned int. */
using U8CPU = unsigned;

/** A Unicode code point. */
using SkUnichar = int32_t;

/** The index of a glyph in a font. */
using SkGlyphID = uint16_t;

/** A four-character OpenType tag packed big-endian into 32 bits. */
using SkFourByteTag = uint32_t;

/** Packs four characters into a tag ('w', 'g', 'h', 't' gives "wght"). */
constexpr SkFourByteTag SkSetFourByteTag (char a, char b, char c, char d)
{
    return (SkFourByteTag (uint8_t (a)) << 24) | (SkFourByteTag (uint8_t (b)) << 16)
           | (SkFourByteTag (uint8_t (c)) << 8) | SkFourByteTag (uint8_t (d));
}

/** True when every value is neither infinite nor NaN. */
template <typename... Values>
bool SkIsFinite (Values... values)
{
    return (std::isfinite (values) && ...);
}
