#pragma once

#include "platform/skia/core/SkRRect.h"
#include "platform/skia/path/SkPathTypes.h"

#include <cstdint>
#include <vector>

/** A sequence of contours made of lines, quadratic, conic and cubic curves.

    Each contour starts with a move; a drawing verb added while no contour
    is open (at the start, or after close) first moves to the start of the
    last contour, or to (0, 0). A path with a point that is not finite is
    drawn as nothing. Copies are independent values.
*/
class SkPath
{
public:
    SkPath() = default;

    /** A path from raw points, verbs (SkPathVerb values) and conic weights,
        or an empty path when they do not agree: a verb above 5, a line or
        curve while no contour is open (before the first move or after a
        close without a new move), more points or conic weights needed than
        given, points left over, or a negative count. Extra weights are
        ignored. The volatile hint is not used. */
    static SkPath Make (const SkPoint points[], int pointCount,
                        const uint8_t verbs[], int verbCount,
                        const SkScalar conicWeights[], int conicWeightCount,
                        SkPathFillType fillType, bool isVolatile = false);

    SkPathFillType getFillType() const { return fillType; }
    void setFillType (SkPathFillType type) { fillType = type; }

    /** True when the path has no verbs. */
    bool isEmpty() const { return verbs.empty(); }

    /** True when every point is finite. */
    bool isFinite() const;

    int countPoints() const { return int (points.size()); }
    int countVerbs() const { return int (verbs.size()); }

    /** The last point, when there is one. */
    bool getLastPt (SkPoint* last) const;

    /** The bounds of all points, control points included; empty for an
        empty path or one with a point that is not finite. */
    SkRect getBounds() const;

    SkPath& moveTo (SkScalar x, SkScalar y);
    SkPath& moveTo (SkPoint p) { return moveTo (p.fX, p.fY); }
    SkPath& lineTo (SkScalar x, SkScalar y);
    SkPath& lineTo (SkPoint p) { return lineTo (p.fX, p.fY); }
    SkPath& quadTo (SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2);
    SkPath& quadTo (SkPoint p1, SkPoint p2) { return quadTo (p1.fX, p1.fY, p2.fX, p2.fY); }

    /** A conic through the control point (x1, y1) with weight w. A weight
        of 1 is a quadratic; a weight that is not positive gives a line to
        (x2, y2), an infinite one two lines through the control point. */
    SkPath& conicTo (SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar w);
    SkPath& conicTo (SkPoint p1, SkPoint p2, SkScalar w) { return conicTo (p1.fX, p1.fY, p2.fX, p2.fY, w); }

    SkPath& cubicTo (SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar x3, SkScalar y3);
    SkPath& cubicTo (SkPoint p1, SkPoint p2, SkPoint p3) { return cubicTo (p1.fX, p1.fY, p2.fX, p2.fY, p3.fX, p3.fY); }

    /** Closes the open contour (nothing when none is open). */
    SkPath& close();

    /** Adds a contour from the first point through the others in order,
        closed when close is true. A count that is not positive, or null
        points, adds nothing. */
    SkPath& addPoly (const SkPoint pts[], int count, bool close);

    /** Adds the round rectangle as a closed contour. Clockwise, it starts at
        the lower end of the left side and runs up it; anticlockwise, it
        starts at the upper end of the left side and runs down. Square
        corners and straight sides of zero length add no verbs. */
    SkPath& addRRect (const SkRRect& rrect, SkPathDirection direction = SkPathDirection::kCW);

    /** Adds the rectangle (sorted) as a closed contour of four lines from
        its top-left corner: clockwise along the top side first,
        anticlockwise down the left side first. */
    SkPath& addRect (const SkRect& rect, SkPathDirection direction = SkPathDirection::kCW);

    /** Adds the circle as a closed contour of four quarter-circle conics
        (weight sqrt(2)/2), from its rightmost point: clockwise through the
        bottom first, anticlockwise through the top first. A radius that is
        not positive adds nothing. */
    SkPath& addCircle (SkScalar x, SkScalar y, SkScalar radius, SkPathDirection direction = SkPathDirection::kCW);

    /** Empties the path. */
    SkPath& reset();

    friend bool operator== (const SkPath& a, const SkPath& b);
    friend bool operator!= (const SkPath& a, const SkPath& b) { return ! (a == b); }

private:
    friend class SkPathPriv;

    void startContourIfNeeded();
    void appendVerb (SkPathVerb verb, std::initializer_list<SkPoint> newPoints);

    std::vector<SkPoint> points;
    std::vector<SkPathVerb> verbs;
    std::vector<SkScalar> conicWeights;
    /** Index of the current contour's move point; ~index after a close, -1 before the first move. */
    int lastMoveIndex = -1;
    SkPathFillType fillType = SkPathFillType::kWinding;
};
