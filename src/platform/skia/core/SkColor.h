#pragma once

#include "platform/skia/core/SkTypes.h"

#include <cstdint>

/** A colour as 32-bit ARGB, not premultiplied: alpha in the top byte, then
    red, green and blue. The same layout as the colours of the drawing
    document and the palettes. */
using SkColor = uint32_t;

/** An 8-bit alpha value. */
using SkAlpha = uint8_t;

constexpr SkColor SkColorSetARGB (U8CPU a, U8CPU r, U8CPU g, U8CPU b)
{
    return (SkColor (a & 0xFF) << 24) | (SkColor (r & 0xFF) << 16) | (SkColor (g & 0xFF) << 8) | SkColor (b & 0xFF);
}

constexpr U8CPU SkColorGetA (SkColor c) { return (c >> 24) & 0xFF; }
constexpr U8CPU SkColorGetR (SkColor c) { return (c >> 16) & 0xFF; }
constexpr U8CPU SkColorGetG (SkColor c) { return (c >> 8) & 0xFF; }
constexpr U8CPU SkColorGetB (SkColor c) { return c & 0xFF; }

/** The colour with its alpha replaced. */
constexpr SkColor SkColorSetA (SkColor c, U8CPU a) { return (c & 0x00FFFFFF) | (SkColor (a & 0xFF) << 24); }

constexpr SkColor SK_ColorTRANSPARENT = 0x00000000;
constexpr SkColor SK_ColorBLACK = 0xFF000000;
constexpr SkColor SK_ColorWHITE = 0xFFFFFFFF;
