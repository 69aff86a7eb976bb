#pragma once

#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkMatrix.h"
#include "platform/skia/path/SkPath.h"
#include "platform/skia/text/CairoPath.h"

#include <cairo.h>

#include <functional>

namespace sklayer
{
/** The Cairo form of an affine matrix. */
cairo_matrix_t toCairoMatrix (const SkMatrix& matrix);

/** Appends the path to Cairo's current path in the current user space.
    Conics become quadratics within a quarter of a device pixel (resScale:
    device pixels per path unit), quadratics become the equal cubics. */
void appendPath (cairo_t* cr, const SkPath& path, SkScalar resScale);

/** Fills or strokes the path under the matrix with the paint's geometry
    (style, stroke width, caps, joins, miter limit, anti-aliasing) and the
    source and operator cr already has. A stroke of width 0 is a hairline
    one device pixel wide. Leaves cr's matrix at the given one. */
void drawPathCoverage (cairo_t* cr, const SkPath& path, const SkPaint& paint, const SkMatrix& matrix);

/** How far, in device pixels, a stroke with the paint reaches from its path
    (0 for a fill). */
SkScalar strokeReach (const SkPaint& paint, const SkMatrix& matrix);

/** Device-space bounds that hold everything drawPathCoverage can touch. */
SkRect coverageBounds (const SkPath& path, const SkPaint& paint, const SkMatrix& matrix);

/** Paints cr's source with its operator through an A8 mask over the device
    pixels that `area` (device space) touches, under the clip: writeCoverage
    fills the mask, given the pixel rectangle's left, top, width and height,
    its pixels and row stride. Paints nothing for an empty area or when the
    mask cannot be had. Leaves cr's matrix as it was. */
void paintCoverageMask (cairo_t* cr, const SkRect& area,
                        const std::function<void (int left, int top, int width, int height, unsigned char* mask, int stride)>& writeCoverage);

/** The clip's bounds in device space (the space of the surface, or of the
    layer's parent surface inside a layer). */
SkRect deviceClipBounds (cairo_t* cr);
} // namespace sklayer
