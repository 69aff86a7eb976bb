/*
 * Turns a radius into a sigma: 10 gives about 6.27, NaN gives 0.
 */
#include "platform/skia/effects/SkBlurMask.h"

SkScalar SkBlurMask::ConvertRadiusToSigma (SkScalar radius)
{
    return radius > 0 ? 0.57735f * radius + 0.5f : 0.0f;
}
