#pragma once

#include "platform/skia/core/SkMatrix.h"
#include "platform/skia/path/SkPath.h"

namespace sklayer
{
/** Cairo rasterises device coordinates in 24.8 fixed point: beyond about
    2^23 pixels from the origin they wrap and shapes come out wrong. A shape
    whose device bounds reach past this limit is first cut down with
    cutFarGeometry. */
constexpr SkScalar maxRasterCoordinate = SkScalar (1 << 22);

/** True when a shape with these device bounds must be cut down first. */
bool reachesBeyondRasterRange (const SkRect& deviceBounds);

/** The part of a path that can show inside `keep` (a device rectangle
    well within the raster range), as lines in the path's own coordinates.

    In device space (matrix must be invertible), curves are flattened to a
    tenth of a pixel where their control points come near `keep`, and
    replaced by their chords where they do not, which leaves the coverage
    inside `keep` unchanged. For a fill each contour is then clipped as a
    polygon to `keep`, which keeps its winding inside; for a stroke each
    contour is cut into the runs of lines that cross `keep`, so `keep` must
    hold the stroke's reach around the visible area.
*/
SkPath cutFarGeometry (const SkPath& path, const SkMatrix& matrix, const SkRect& keep, bool forFill);
} // namespace sklayer
