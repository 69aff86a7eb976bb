#pragma once

#include "platform/skia/core/SkMatrix.h"
#include "platform/skia/path/SkPath.h"

#include <cairo.h>

namespace sklayer
{
/** Anti-aliased fills of paths with many edges under the non-zero rule.

    Cairo's scan converter keeps its crossing edges sorted on every sample
    row, which costs far more than the pixels are worth when thousands of
    long edges cross each other (a polyline through noise). This one flattens
    the path into device-space lines (curves within 0.1 pixel, as Cairo does),
    adds each line's crossings of the sample rows as winding steps into a
    grid of 16 x 8 samples per pixel, sums each sample row from the left and
    counts the samples whose winding is not 0. The resulting coverage goes to
    Cairo as an A8 mask for the source and operator cr already has, under its
    clip. Pictures equal Cairo's own fill up to anti-aliasing (a few levels on
    edge pixels).

    Used for fills where manyEdges() holds; the canvas fills the others with
    Cairo. Each thread keeps the working memory of its largest fill (edges
    and sample grid) for the next one, so repeated fills of similar paths
    ask for no memory but the mask's. Thread: the canvas's.
*/
class WindingCoverage
{
public:
    /** Samples per pixel across and down. */
    static constexpr int sampleColumns = 16;
    static constexpr int sampleRows = 8;

    /** True for a path of 1024 verbs or more: there the own fill pays off,
        and text and ordinary shapes stay with Cairo. */
    static bool manyEdges (const SkPath& path);

    /** Fills the path under the matrix (local to device) into the part of
        the device rectangle `visible` it touches. Leaves cr's matrix as it
        was. */
    static void fill (cairo_t* cr, const SkPath& path, const SkMatrix& matrix, const SkRect& visible);
};
} // namespace sklayer
