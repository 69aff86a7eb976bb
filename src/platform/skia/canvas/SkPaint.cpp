/*
 * Guards stroke width and miter limit: zero is accepted, while a rejected value leaves the
 * previous one standing.
 */
#include "platform/skia/canvas/SkPaint.h"

#include <cmath>

void SkPaint::setStrokeWidth (SkScalar width)
{
    if (std::isfinite (width) && width >= 0)
        strokeWidth = width;
}

void SkPaint::setStrokeMiter (SkScalar limit)
{
    if (std::isfinite (limit) && limit >= 0)
        strokeMiter = limit;
}
