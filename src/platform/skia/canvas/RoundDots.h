#pragma once

#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkMatrix.h"

#include <cairo.h>

#include <cstddef>

namespace sklayer
{
/** Round points (discs) drawn as if one after another, without a path.

    Points mode with round caps draws every point as its own disc, so where
    anti-aliased discs overlap they blend over each other. For an opaque
    solid colour drawn source-over under a scale and translation, the same
    picture is one mask: each disc's coverage of a pixel (exact across, on
    8 sample rows down) multiplies what the discs before it left uncovered.
    The mask goes to Cairo for the source and operator cr already has, under
    its clip. Thousands of discs cost a few hundred microseconds, where
    Cairo strokes them one path at a time. Each thread keeps the working
    memory of its largest drawing (centres and pixels) for the next one.

    Thread: the canvas's.
*/
class RoundDots
{
public:
    /** True when the paint and matrix allow the mask: anti-aliased, opaque,
        no shader, mask filter, image filter or path effect, source-over, and a matrix of
        equal scales without skew or perspective. */
    static bool canDraw (const SkPaint& paint, const SkMatrix& matrix);

    /** Draws discs of `radius` (local units) around the points under the
        matrix into the part of the device rectangle `visible` they touch.
        Draws nothing when a point is not finite. Leaves cr's matrix as it
        was. */
    static void draw (cairo_t* cr, size_t count, const SkPoint points[], SkScalar radius, const SkMatrix& matrix, const SkRect& visible);
};
} // namespace sklayer
