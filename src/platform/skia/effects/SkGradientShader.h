#pragma once

#include "platform/skia/effects/SkShader.h"

#include <cstdint>

/** Gradient shaders. */
class SkGradientShader
{
public:
    /** A gradient along the line from pts[0] to pts[1] with count colours,
        at the offsets in pos (null: evenly spaced), unpremultiplied
        interpolation. Offsets are clamped to 0 to 1 and made non-decreasing.
        Returns null for missing points or colours, a count below 1 or
        points that are not finite. One colour, or two equal points, give
        the (last) colour everywhere. flags and localMatrix may be 0 and
        null. */
    static sk_sp<SkShader> MakeLinear (const SkPoint pts[2], const SkColor colors[], const SkScalar pos[],
                                       int count, SkTileMode mode, uint32_t flags = 0,
                                       const SkMatrix* localMatrix = nullptr);
};
