#pragma once

#include "platform/skia/effects/SkPathEffect.h"

#include <cstdint>

/** Jitter: each contour is cut into pieces of about segLength and every
    joint is moved sideways (along the contour's normal) by a pseudo-random
    amount of at most deviation. The same path, lengths and seed give the
    same jitter on every draw. Contours shorter than two pieces (three when
    filled) stay as they are.
*/
class SkDiscretePathEffect
{
public:
    /** Returns null (the path is drawn as it is) when a length is not
        finite or the segment length is not positive. seedAssist varies the
        pseudo-random sequence. */
    static sk_sp<SkPathEffect> Make (SkScalar segLength, SkScalar deviation, uint32_t seedAssist = 0);
};
