#pragma once

#include "platform/skia/effects/SkPathEffect.h"

/** Rounded corners: where two lines meet, each is cut back by the radius
    and a quadratic curve with its control point on the corner joins the two
    cut ends. A line shorter than twice the radius is cut back by half its
    length from each end, so that the curves on either side meet at its
    middle. The start and end of an open contour stay where they are; a
    closed contour's corner at its start is rounded too. Curves are kept as
    they are, and a corner where a curve meets another segment stays sharp.
    Applies to fills and strokes alike.
*/
class SkCornerPathEffect
{
public:
    /** Returns null (the path is drawn as it is) for a radius that is not
        positive or not finite. */
    static sk_sp<SkPathEffect> Make (SkScalar radius);
};
