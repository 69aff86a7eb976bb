#pragma once

#include "platform/skia/effects/SkImageFilter.h"

/** Factories of the image filters the drawing layer applies to layers. */
class SkImageFilters
{
public:
    /** The layer's pixels over their own shadow: the layer's alpha blurred
        by a Gaussian of standard deviation sigma (0 is a sharp copy), moved
        by (dx, dy) and painted in `color`; all in the layer's local units.

        Returns null (the layer is drawn without a shadow) when an offset or
        sigma is not finite, a sigma is negative, sigmaX differs from sigmaY
        (the layer blurs both axes alike) or an input filter is given (the
        layer filters only its own pixels). */
    static sk_sp<SkImageFilter> DropShadow (SkScalar dx, SkScalar dy, SkScalar sigmaX, SkScalar sigmaY, SkColor color,
                                            sk_sp<SkImageFilter> input);
};
