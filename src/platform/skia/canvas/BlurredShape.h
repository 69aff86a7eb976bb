#pragma once

#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkMatrix.h"
#include "platform/skia/path/SkPath.h"

#include <cairo.h>

namespace sklayer
{
/** Draws a path through a Gaussian blur of its coverage, with the paint's
    source and blend mode, under cr's clip.

    The coverage is rendered into an 8-bit mask at device resolution that
    covers the shape and the clip, each grown by the blur's reach (3 sigma):
    nothing outside the clip plus that reach can show, so the mask never
    grows with a shape that reaches far beyond the surface. The mask is
    blurred (sigma in device pixels, limited to maxDeviceBlurSigma) and the
    source painted through it. sigma must be positive and finite.
*/
void drawBlurredPath (cairo_t* cr, const SkPath& path, const SkPaint& paint, const SkMatrix& matrix, SkScalar deviceSigma);
} // namespace sklayer
