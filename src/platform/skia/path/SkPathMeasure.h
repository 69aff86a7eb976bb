#pragma once

#include "platform/skia/path/SkPath.h"

/** Measures the length of a path's first contour that has a length.

    Curves (conics included) are measured on a polyline that stays within
    0.05 / resScale of them; resScale is the number of device pixels per
    path unit the caller draws at.
*/
class SkPathMeasure
{
public:
    /** Measures nothing: the length is 0. */
    SkPathMeasure() = default;

    /** Measures the path; with forceClosed, an open contour counts the line
        back to its start. */
    SkPathMeasure (const SkPath& path, bool forceClosed, SkScalar resScale = 1);

    /** The length of the first contour of non-zero length, or 0 when there
        is none (or a point is not finite). */
    SkScalar getLength() const { return length; }

private:
    SkScalar length = 0;
};
