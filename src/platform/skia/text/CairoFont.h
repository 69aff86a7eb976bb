#pragma once

#include "platform/skia/text/SkFont.h"

#include <cairo.h>

namespace sklayer
{
/** The typeface a font draws with: its own, or the default one. */
sk_sp<SkTypeface> typefaceOf (const SkFont& font);

/** Puts the font on cr: its typeface's face (with its variation), a font
    matrix of its size (narrowed by a synthesised width), unhinted metrics
    and outlines, and its edging. Returns false when the font has no face to
    draw with. */
bool setCairoFont (cairo_t* cr, const SkFont& font);

/** A scaled font for measuring at an identity matrix (caller destroys it),
    or null when the font has no face. */
cairo_scaled_font_t* makeScaledFont (const SkFont& font);
} // namespace sklayer
