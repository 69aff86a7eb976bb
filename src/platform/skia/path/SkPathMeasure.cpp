/*
 * Keeps the length of the first contour the iterator yields; without one, the length stays 0.
 */
#include "platform/skia/path/SkPathMeasure.h"

#include "platform/skia/path/ContourMeasure.h"

SkPathMeasure::SkPathMeasure (const SkPath& path, bool forceClosed, SkScalar resScale)
{
    sklayer::ContourMeasureIter contours (path, forceClosed, resScale);
    if (const auto first = contours.next())
        length = first->length();
}
