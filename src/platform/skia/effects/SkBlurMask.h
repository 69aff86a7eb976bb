#pragma once

#include "platform/skia/core/SkTypes.h"

/** Conversions between the blur radius of the drawing tools and the
    Gaussian's standard deviation. */
class SkBlurMask
{
public:
    /** sigma = 0.57735 radius + 0.5 for a positive radius; 0 (no blur)
        otherwise. */
    static SkScalar ConvertRadiusToSigma (SkScalar radius);
};
