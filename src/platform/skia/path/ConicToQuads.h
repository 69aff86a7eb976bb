#pragma once

#include "platform/skia/core/SkPoint.h"

#include <vector>

namespace sklayer
{
/** Replaces a conic (start, control, end, weight) by 2^n quadratic curves
    that stay within tolerance of it, n at most 5.

    The conic is halved n times at its parameter midpoint; each piece is
    then drawn as the quadratic with the same three points. Appends 2 x 2^n
    points to quadPoints: control and end of each quadratic in turn (the
    start is the conic's start, or the previous end). Returns 2^n.
*/
int conicToQuads (const SkPoint conic[3], SkScalar weight, SkScalar tolerance, std::vector<SkPoint>& quadPoints);
} // namespace sklayer
