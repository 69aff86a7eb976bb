#pragma once

#include "platform/skia/canvas/SkPaint.h"

/** The anti-aliased paints the interface draws its shapes with. */
namespace KilnPaints
{
/** A fill of `colour`. */
inline SkPaint fill (SkColor colour)
{
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (colour);
    return paint;
}

/** A fill of `colour` with its alpha replaced by `alpha`. */
inline SkPaint fill (SkColor colour, U8CPU alpha)
{
    SkPaint paint = fill (colour);
    paint.setAlpha (alpha);
    return paint;
}

/** A stroke of `colour`, `width` wide. */
inline SkPaint stroke (SkColor colour, float width)
{
    SkPaint paint = fill (colour);
    paint.setStyle (SkPaint::kStroke_Style);
    paint.setStrokeWidth (width);
    return paint;
}
} // namespace KilnPaints
