#pragma once

#include "platform/skia/core/SkPoint.h"
#include "platform/skia/text/SkFont.h"

#include <cairo.h>

#include <cstddef>

namespace sklayer
{
/** Glyphs drawn from coverage masks kept per glyph and quarter pixel, so
    that they land at fractional device positions without their outlines
    being filled on every draw (Cairo's own glyph drawing puts each glyph
    on a whole pixel).

    A mask is the glyph's outline filled once, at the font's size under a
    device scale, offset by 0, 1/4, 1/2 or 3/4 of a pixel in x and in y;
    a glyph is drawn with the mask of its position's nearest quarter. Masks
    are shared by every thread and all dropped when they pass a few
    megabytes (dropping them only costs time).
*/

/** True when masks can draw the font's glyphs under an axis-aligned device
    scale: positive and finite, and glyphs at most 256 device pixels high. */
bool glyphMasksCanDraw (const SkFont& font, SkScalar scaleX, SkScalar scaleY);

/** Paints cr's source and operator through the coverage of the glyphs at
    their device positions, within the clip (cr's matrix must be the
    identity). Glyphs at positions that are not finite or lie millions of
    pixels away are left out. Returns false, having drawn nothing, when a
    glyph is too large for a mask. */
bool drawGlyphMasks (cairo_t* cr, const SkFont& font, SkScalar scaleX, SkScalar scaleY, const SkGlyphID glyphs[],
                     const SkPoint devicePositions[], size_t count);
} // namespace sklayer
