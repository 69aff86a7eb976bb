#pragma once

#include "platform/skia/core/SkTypes.h"

/** Vertical metrics of a font at its size, in pixels. Distances above the
    baseline are negative (fAscent, fTop), below it positive. */
struct SkFontMetrics
{
    SkScalar fTop = 0;       ///< highest extent of any glyph (the font's bounding box)
    SkScalar fAscent = 0;    ///< distance to reserve above the baseline
    SkScalar fDescent = 0;   ///< distance to reserve below the baseline
    SkScalar fBottom = 0;    ///< lowest extent of any glyph
    SkScalar fLeading = 0;   ///< distance to add between lines
    SkScalar fXHeight = 0;   ///< height of lower-case letters, positive
    SkScalar fCapHeight = 0; ///< height of capitals, positive
};
