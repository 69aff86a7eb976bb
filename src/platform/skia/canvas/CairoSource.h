#pragma once

#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkMatrix.h"

#include <cairo.h>

namespace sklayer
{
/** Makes the paint's colour, or its shader at the paint's alpha, cr's
    source for drawing in the local space of the matrix (cr's matrix is left
    at it), and the paint's blend mode cr's operator. Returns false when the
    paint draws nothing (a shader whose local matrix cannot be inverted). */
bool setPaintSource (cairo_t* cr, const SkPaint& paint, const SkMatrix& matrix);

/** The operator for a blend mode. */
cairo_operator_t toCairoOperator (SkBlendMode mode);
} // namespace sklayer
