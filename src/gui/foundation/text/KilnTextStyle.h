#pragma once

#include "gui/foundation/text/KilnTypefaces.h"
#include "platform/skia/text/SkFont.h"
#include "product/KilnFontId.h"

#include <cstdint>
#include <vector>

/** A design coordinate of a variable font: an OpenType axis tag and its value. */
using KilnAxisCoordinate = SkFontArguments::VariationPosition::Coordinate;

/** How a text of the framework looks: font id, size, colour, alignment and
    outline. Copied by value; copies share the (immutable) typeface, so a
    style may be handed between threads.

    The font is the id's typeface (with the given axis coordinates applied
    on top of the id's own, when there are any) at the size, drawn with
    subpixel anti-aliased edging, no hinting and subpixel positioning.
    Paragraphs ignore the outline; the controls' text shaping draws it.
*/
struct KilnTextStyle
{
    /** A style of a font id of the given typefaces (the product's by default). */
    KilnTextStyle (int32_t fontId, uint32_t colour, int32_t justification, uint32_t outlineColour, int32_t outlineWidth,
                   float size, const std::vector<KilnAxisCoordinate>& axes = {},
                   const KilnTypefaces& typefaces = KilnTypefaces::shared());

    int32_t fontId; ///< a KilnFontId
    SkFont font;
    float size;             ///< in points
    uint32_t colour;        ///< ARGB
    int32_t justification;  ///< 0 left, 1 centre, 2 right
    uint32_t outlineColour; ///< ARGB
    int32_t outlineWidth;   ///< 0: no outline
};
