/*
 * Cuts a path down to the part inside a device-space box. Segments are mapped to device space in
 * double precision and flattened into one polyline per contour. Fills are then clipped as
 * polygons, while strokes are cut into open runs so that no line is drawn along the box. The
 * points return through the inverse matrix, so the result, made of lines only, is drawn under the
 * same matrix as the input. A separate test tells whether bounds exceed the raster limit;
 * cutFarGeometry does not call it.
 */
#include "platform/skia/canvas/FarGeometry.h"

#include "platform/skia/path/ConicToQuads.h"
#include "platform/skia/path/SkPathPriv.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sklayer
{
namespace
{
constexpr double flatnessPixels = 0.1;
// Ends the halving even for a curve that never passes the flatness test.
constexpr int maxCurveDepth = 24;

struct Point
{
    double x, y;
};

using Polyline = std::vector<Point>;

struct Box
{
    double left, top, right, bottom;
    bool contains (Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    Point clamp (Point p) const { return { std::clamp (p.x, left, right), std::clamp (p.y, top, bottom) }; }
};

// A Bézier curve stays within the bounds of its control points, so if those lie wholly to one side
// of the box the curve cannot enter it. Bounds that merely touch the box count as a hit, which
// costs only extra halving.
bool hullMisses (const Point* p, int count, const Box& box)
{
    double l = p[0].x, r = p[0].x, t = p[0].y, b = p[0].y;
    for (int i = 1; i < count; ++i)
    {
        l = std::min (l, p[i].x);
        r = std::max (r, p[i].x);
        t = std::min (t, p[i].y);
        b = std::max (b, p[i].y);
    }
    return r < box.left || l > box.right || b < box.top || t > box.bottom;
}

bool isFlat (const Point* p, int count)
{
    const double dx = p[count - 1].x - p[0].x, dy = p[count - 1].y - p[0].y;
    const double length = std::hypot (dx, dy);
    for (int i = 1; i < count - 1; ++i)
    {
        const double ex = p[i].x - p[0].x, ey = p[i].y - p[0].y;
        // The cross product over the chord length is the distance from the chord's line: for a
        // chord from (0, 0) to (10, 0), a control point at (5, 2) gives 20 / 10 = 2, so the curve
        // is split. When both ends coincide there is no line, and the distance from the start is
        // used.
        const double distance = length > 0 ? std::abs (ex * dy - ey * dx) / length : std::hypot (ex, ey);
        if (distance > flatnessPixels)
            return false;
    }
    return true;
}

/** Appends the curve's end points of a flattening near the box, chords elsewhere. */
void flattenCurve (const Point* p, int count, const Box& box, int depth, Polyline& out)
{
    // Only the end point is added; the start must already be the last point in out.
    if (depth >= maxCurveDepth || hullMisses (p, count, box) || isFlat (p, count))
    {
        out.push_back (p[count - 1]);
        return;
    }
    // De Casteljau halves.
    Point work[4], left[4], right[4];
    std::copy (p, p + count, work);
    // Each level takes the outer points for the two halves and then averages neighbours: values 0,
    // 4, 4 give left 0, 2, 3 and right 3, 4, 4.
    for (int level = 0; level < count; ++level)
    {
        left[level] = work[0];
        right[count - 1 - level] = work[count - 1 - level];
        for (int i = 0; i < count - 1 - level; ++i)
            work[i] = { (work[i].x + work[i + 1].x) * 0.5, (work[i].y + work[i + 1].y) * 0.5 };
    }
    // Left before right keeps the points in drawing order.
    flattenCurve (left, count, box, depth + 1, out);
    flattenCurve (right, count, box, depth + 1, out);
}

struct Contour
{
    Polyline points;
    bool closed = false;
};

std::vector<Contour> deviceContours (const SkPath& path, const SkMatrix& matrix, const Box& box)
{
    std::vector<Contour> contours;
    std::vector<SkPoint> quads;
    // Computed in double because float would lose fractions of a pixel at far coordinates.
    const auto toDevice = [&matrix] (SkPoint p) {
        const double x = p.fX, y = p.fY;
        return Point { matrix.getScaleX() * x + matrix.getSkewX() * y + matrix.getTranslateX(),
                       matrix.getSkewY() * x + matrix.getScaleY() * y + matrix.getTranslateY() };
    };
    for (const auto segment : SkPathPriv::Segments (path))
    {
        const SkPoint* p = segment.points;
        Point device[4];
        // Segments other than a move also carry their start point, hence the extra 1; a cubic
        // fills all four entries of device.
        const int count = segment.verb == SkPathVerb::kClose ? 0 : SkPathPriv::PointsAdded (segment.verb) + (segment.verb == SkPathVerb::kMove ? 0 : 1);
        for (int i = 0; i < count; ++i)
            device[i] = toDevice (p[i]);
        switch (segment.verb)
        {
            // Only a move starts a contour. The other verbs use contours.back(), so the first
            // segment must be a move.
            case SkPathVerb::kMove: contours.push_back ({ { device[0] }, false }); break;
            case SkPathVerb::kLine: contours.back().points.push_back (device[1]); break;
            case SkPathVerb::kQuad:
            case SkPathVerb::kCubic: flattenCurve (device, count, box, 0, contours.back().points); break;
            case SkPathVerb::kConic:
            {
                quads.clear();
                const int pieces = conicToQuads (p, segment.conicWeight, 0.25f / std::max (matrix.getMaxScale(), 1e-6f), quads);
                Point quad[3] = { device[0] };
                for (int i = 0; i < pieces; ++i)
                {
                    quad[1] = toDevice (quads[size_t (2 * i)]);
                    quad[2] = toDevice (quads[size_t (2 * i + 1)]);
                    flattenCurve (quad, 3, box, 0, contours.back().points);
                    quad[0] = quad[2];
                }
                break;
            }
            case SkPathVerb::kClose: contours.back().closed = true; break;
        }
    }
    return contours;
}

Point lerp (Point a, Point b, double t)
{
    return { a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t };
}

/** Sutherland-Hodgman against one edge of the box: inside when
    side(p) >= 0. Crossings are put exactly on the edge: between far points
    the other coordinate is only as good as the points' own precision, and
    sides parallel to the box stay exact. */
template <typename Side, typename Pin>
Polyline clipAgainst (const Polyline& polygon, Side side, Pin pinToEdge)
{
    Polyline result;
    // The modulo joins the last point to the first, so an open contour is treated as closed, as
    // filling does.
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point a = polygon[i];
        const Point b = polygon[(i + 1) % polygon.size()];
        const double sa = side (a), sb = side (b);
        if (sa >= 0)
            result.push_back (a);
        // The signs differ here, so sa - sb cannot be 0: distances 3 and -1 put the crossing at t
        // = 3 / 4.
        if ((sa >= 0) != (sb >= 0))
            result.push_back (pinToEdge (lerp (a, b, sa / (sa - sb))));
    }
    return result;
}

// Each pass clips the previous pass's result against one edge. Parts outside collapse onto the
// box's edges, which keeps the winding inside intact.
Polyline clipPolygon (Polyline polygon, const Box& box)
{
    polygon = clipAgainst (
        polygon, [&] (Point p) { return p.x - box.left; }, [&] (Point p) { return Point { box.left, p.y }; });
    polygon = clipAgainst (
        polygon, [&] (Point p) { return box.right - p.x; }, [&] (Point p) { return Point { box.right, p.y }; });
    polygon = clipAgainst (
        polygon, [&] (Point p) { return p.y - box.top; }, [&] (Point p) { return Point { p.x, box.top }; });
    return clipAgainst (
        polygon, [&] (Point p) { return box.bottom - p.y; }, [&] (Point p) { return Point { p.x, box.bottom }; });
}

/** Liang-Barsky: the part of a to b inside the box, as parameters t0 <= t1. */
bool clipLine (Point a, Point b, const Box& box, double& t0, double& t1)
{
    t0 = 0;
    t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double directions[4] = { -dx, dx, -dy, dy };
    const double distances[4] = { a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y };
    // Negative directions enter through an edge and raise t0, positive ones leave and lower t1.
    // With a box from 0 to 10 and x going from -5 to 15, t0 becomes 5 / 20 = 0.25 and t1 15 / 20 =
    // 0.75. A line parallel to an edge is rejected only if it lies outside it.
    for (int i = 0; i < 4; ++i)
    {
        if (directions[i] == 0)
        {
            if (distances[i] < 0)
                return false;
            continue;
        }
        const double t = distances[i] / directions[i];
        if (directions[i] < 0)
            t0 = std::max (t0, t);
        else
            t1 = std::min (t1, t);
    }
    return t0 <= t1;
}

/** The runs of a contour's lines that cross the box; a closed contour whose
    start is inside keeps going through it. */
std::vector<Polyline> cutPolyline (const Contour& contour, const Box& box)
{
    Polyline points = contour.points;
    if (contour.closed && points.size() > 1)
        points.push_back (points.front());

    std::vector<Polyline> runs;
    // True while the last run ends exactly where the next line starts, so that line can extend it.
    bool open = false;
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        double t0 = 0, t1 = 0;
        if (! clipLine (points[i], points[i + 1], box, t0, t1))
        {
            open = false;
            continue;
        }
        // A line entering from outside (t0 > 0) starts a new run even if the previous one was
        // open. The clamp removes rounding left by the interpolation.
        if (! open || t0 > 0)
            runs.push_back ({ box.clamp (lerp (points[i], points[i + 1], t0)) });
        runs.back().push_back (box.clamp (lerp (points[i], points[i + 1], t1)));
        open = t1 >= 1;
    }
    // The last run ends at the contour's start and the first begins there, so they are merged
    // without repeating that point; otherwise the stroke would have two caps there instead of a
    // join.
    if (contour.closed && runs.size() > 1 && open && box.contains (points.front()))
    {
        runs.back().insert (runs.back().end(), runs.front().begin() + 1, runs.front().end());
        runs.erase (runs.begin());
    }
    return runs;
}

void appendLocal (SkPath& out, const Polyline& points, const SkMatrix& inverse, bool close)
{
    for (size_t i = 0; i < points.size(); ++i)
    {
        const SkPoint local = inverse.mapXY (SkScalar (points[i].x), SkScalar (points[i].y));
        if (i == 0)
            out.moveTo (local);
        else
            out.lineTo (local);
    }
    if (close)
        out.close();
}
} // namespace

bool reachesBeyondRasterRange (const SkRect& b)
{
    // Written as a negated "all within" so that a NaN bound, which fails each comparison, also
    // counts as beyond the range.
    return ! (b.fLeft >= -maxRasterCoordinate && b.fTop >= -maxRasterCoordinate
              && b.fRight <= maxRasterCoordinate && b.fBottom <= maxRasterCoordinate);
}

SkPath cutFarGeometry (const SkPath& path, const SkMatrix& matrix, const SkRect& keep, bool forFill)
{
    SkMatrix inverse;
    if (! matrix.invert (&inverse))
        return {};
    const Box box { keep.fLeft, keep.fTop, keep.fRight, keep.fBottom };
    SkPath result;
    for (const auto& contour : deviceContours (path, matrix, box))
    {
        if (forFill)
        {
            const Polyline polygon = clipPolygon (contour.points, box);
            // Fewer than three points enclose no area.
            if (polygon.size() >= 3)
                appendLocal (result, polygon, inverse, true);
            continue;
        }
        // The box is convex, so if the points are inside, the lines between them are too. Such a
        // contour keeps its closing and with it its last join.
        const bool whole = std::all_of (contour.points.begin(), contour.points.end(), [&box] (Point p) { return box.contains (p); });
        if (whole)
        {
            appendLocal (result, contour.points, inverse, contour.closed);
            continue;
        }
        // Runs stay open, so their cut ends get caps at the box's edge; keep must extend past the
        // visible area by the stroke's reach to hide them.
        for (const auto& run : cutPolyline (contour, box))
            appendLocal (result, run, inverse, false);
    }
    return result;
}
} // namespace sklayer
