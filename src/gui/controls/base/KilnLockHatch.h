#pragma once

#include "platform/skia/path/SkPath.h"
#include "product/KilnGeometry.h"

/** The marker of a locked parameter: short ticks about 2.5 px apart across
    the margin around the control's inner rectangle, and nested L-shaped
    marks in its four corners, each its own sub-path.

    The tick length d is 6 when the margin (the larger of the smaller
    horizontal and the smaller vertical gap between the inner rectangle and
    the control's edges) is at least 6, the margin itself when it lies
    between 3 and 6, else 3. Along the left and right edges n = round((H -
    2d) / 2.5) sections give n - 1 ticks of length d inwards from the edge;
    the same along the top and bottom with the width; the corner marks sit
    at d - 0.5, d - 3, d - 5.5 ... from each corner while at least 2.

    Any thread; pure. */
SkPath buildLockHatch (float width, float height, const KilnRectF& inner);
