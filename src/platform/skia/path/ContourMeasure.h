#pragma once

#include "platform/skia/path/SkPath.h"

#include <optional>
#include <vector>

namespace sklayer
{
/** Length along one contour of a path, and positions and pieces of it by
    distance from the contour's start.

    Conics are first replaced by quadratic curves; curves are measured on a
    polyline that stays within 0.05 / resScale of them (resScale: device
    pixels per path unit). Pieces taken with getSegment are exact sub-curves
    of the original lines and curves. Segments of zero length are left out.
*/
class ContourMeasure
{
public:
    struct Piece
    {
        SkPathVerb kind; ///< kLine, kQuad or kCubic
        SkPoint points[4];
    };

    SkScalar length() const { return totalLength; }

    /** True when the contour was closed, or measured as closed. */
    bool isClosed() const { return closed; }

    /** Position and unit tangent at a distance (clamped to the contour). */
    bool getPosTan (SkScalar distance, SkPoint* position, SkVector* tangent) const;

    /** Appends the part between two distances (clamped to the contour) to
        dst, starting with a move when asked, else continuing the open
        contour. Returns false when start is after stop. Equal distances
        append a line of zero length, so that a stroke can cap it. */
    bool getSegment (SkScalar start, SkScalar stop, SkPath* dst, bool startWithMoveTo) const;

private:
    friend class ContourMeasureIter;

    /** One polyline step: the distance and the curve parameter at its end. */
    struct Step
    {
        SkScalar distance;
        int piece;
        SkScalar t;
    };

    struct Location
    {
        int piece;
        SkScalar t;
    };

    void addPiece (const Piece& piece, SkScalar tolerance);
    Location locate (SkScalar distance) const;

    std::vector<Piece> pieces;
    std::vector<Step> steps;
    SkScalar totalLength = 0;
    bool closed = false;
};

/** Walks the contours of a path, measuring each one that has a length. */
class ContourMeasureIter
{
public:
    ContourMeasureIter (const SkPath& path, bool forceClosed, SkScalar resScale = 1);

    /** The next contour of non-zero length, or nothing at the end. A path
        with a point that is not finite has no contours. */
    std::optional<ContourMeasure> next();

private:
    const SkPath& path;
    bool forceClosed;
    SkScalar tolerance;
    size_t verbIndex = 0; ///< the first verb the next contour may use
};
} // namespace sklayer
