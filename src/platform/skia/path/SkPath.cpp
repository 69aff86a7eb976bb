/*
 * Builds a path as lists of verbs, points and conic weights, and reads them back segment by
 * segment. Lines and curves go through appendVerb, which opens a contour first when none is open,
 * so each has a current point before it. The shape methods are built on these calls, and Make
 * checks raw verbs before replaying them. SegmentIterator relies on the resulting order: it walks
 * the verbs and keeps its own places in the points and weights.
 */
#include "platform/skia/path/SkPath.h"

#include "platform/skia/path/SkPathPriv.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int maxVerbValue = int (SkPathVerb::kClose);

/** What a list of raw verbs needs, or nothing when the verbs are not in a valid order. */
struct VerbNeeds
{
    bool valid = true;
    int64_t points = 0;
    int64_t conicWeights = 0;
};

VerbNeeds analyseVerbs (const uint8_t verbs[], int verbCount)
{
    VerbNeeds needs;
    bool contourOpen = false;
    for (int i = 0; i < verbCount && needs.valid; ++i)
    {
        if (verbs[i] > maxVerbValue)
        {
            needs.valid = false;
            break;
        }
        const auto verb = SkPathVerb (verbs[i]);
        // A close while no contour is open passes; it uses no points, and close() ignores it when
        // Make replays the verbs.
        if (verb == SkPathVerb::kMove)
            contourOpen = true;
        else if (verb == SkPathVerb::kClose)
            contourOpen = false;
        else if (! contourOpen)
            needs.valid = false;

        needs.points += SkPathPriv::PointsAdded (verb);
        needs.conicWeights += verb == SkPathVerb::kConic ? 1 : 0;
    }
    return needs;
}
} // namespace

SkPath SkPath::Make (const SkPoint points[], int pointCount,
                     const uint8_t verbs[], int verbCount,
                     const SkScalar conicWeights[], int conicWeightCount,
                     SkPathFillType fillType, bool /*isVolatile*/)
{
    if (pointCount < 0 || verbCount < 0 || conicWeightCount < 0
        || (pointCount > 0 && points == nullptr) || (verbCount > 0 && verbs == nullptr)
        || (conicWeightCount > 0 && conicWeights == nullptr))
        return {};

    const VerbNeeds needs = analyseVerbs (verbs, verbCount);
    // Move, quadratic, close needs 1 + 2 + 0 = 3 points, and exactly 3 must be given; only weights
    // may be left over.
    if (! needs.valid || needs.points != pointCount || needs.conicWeights > conicWeightCount)
        return {};

    SkPath path;
    path.setFillType (fillType);
    const SkPoint* p = points;
    const SkScalar* w = conicWeights;
    // Replaying through the drawing methods applies their rules, so a conic of weight 1 is stored
    // as a quadratic. p and w still advance by the raw verb, which keeps them in step with the
    // input.
    for (int i = 0; i < verbCount; ++i)
    {
        switch (SkPathVerb (verbs[i]))
        {
            case SkPathVerb::kMove: path.moveTo (p[0]); break;
            case SkPathVerb::kLine: path.lineTo (p[0]); break;
            case SkPathVerb::kQuad: path.quadTo (p[0], p[1]); break;
            case SkPathVerb::kConic: path.conicTo (p[0], p[1], *w++); break;
            case SkPathVerb::kCubic: path.cubicTo (p[0], p[1], p[2]); break;
            case SkPathVerb::kClose: path.close(); break;
        }
        p += SkPathPriv::PointsAdded (SkPathVerb (verbs[i]));
    }
    return path;
}

bool SkPath::isFinite() const
{
    return std::all_of (points.begin(), points.end(), [] (SkPoint p) { return p.isFinite(); });
}

// A close adds no point, so after one this is still the last point added, which need not be the
// contour's start.
bool SkPath::getLastPt (SkPoint* last) const
{
    if (points.empty())
        return false;
    if (last != nullptr)
        *last = points.back();
    return true;
}

SkRect SkPath::getBounds() const
{
    if (! isFinite())
        return SkRect::MakeEmpty();
    SkRect bounds;
    bounds.setBounds (points.data(), int (points.size()));
    return bounds;
}

SkPath& SkPath::moveTo (SkScalar x, SkScalar y)
{
    lastMoveIndex = int (points.size());
    verbs.push_back (SkPathVerb::kMove);
    points.push_back ({ x, y });
    return *this;
}

void SkPath::startContourIfNeeded()
{
    if (lastMoveIndex >= 0)
        return;
    const SkPoint start = lastMoveIndex == -1 ? SkPoint {} : points[size_t (~lastMoveIndex)];
    moveTo (start);
}

void SkPath::appendVerb (SkPathVerb verb, std::initializer_list<SkPoint> newPoints)
{
    // Has to come first, as it may add a move verb and point that must precede this verb's own.
    startContourIfNeeded();
    verbs.push_back (verb);
    points.insert (points.end(), newPoints);
}

SkPath& SkPath::lineTo (SkScalar x, SkScalar y)
{
    appendVerb (SkPathVerb::kLine, { { x, y } });
    return *this;
}

SkPath& SkPath::quadTo (SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2)
{
    appendVerb (SkPathVerb::kQuad, { { x1, y1 }, { x2, y2 } });
    return *this;
}

SkPath& SkPath::conicTo (SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar w)
{
    // The negated test also turns a NaN weight into a line. Together the three tests leave only
    // finite positive weights other than 1 to be stored, one for each conic verb, as the segment
    // iterator expects.
    if (! (w > 0))
        return lineTo (x2, y2);
    if (! std::isfinite (w))
        return lineTo (x1, y1).lineTo (x2, y2);
    if (w == 1)
        return quadTo (x1, y1, x2, y2);

    appendVerb (SkPathVerb::kConic, { { x1, y1 }, { x2, y2 } });
    conicWeights.push_back (w);
    return *this;
}

SkPath& SkPath::cubicTo (SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar x3, SkScalar y3)
{
    appendVerb (SkPathVerb::kCubic, { { x1, y1 }, { x2, y2 }, { x3, y3 } });
    return *this;
}

SkPath& SkPath::close()
{
    if (lastMoveIndex >= 0)
    {
        verbs.push_back (SkPathVerb::kClose);
        lastMoveIndex = ~lastMoveIndex;
    }
    return *this;
}

SkPath& SkPath::addPoly (const SkPoint pts[], int count, bool closeContour)
{
    if (pts == nullptr || count <= 0)
        return *this;
    moveTo (pts[0]);
    for (int i = 1; i < count; ++i)
        lineTo (pts[i]);
    return closeContour ? close() : *this;
}

SkPath& SkPath::addRRect (const SkRRect& rrect, SkPathDirection direction)
{
    // The eight points where sides and corners meet, clockwise from the
    // left end of the top side; the corners between them are quarter
    // ellipses, conics of weight sqrt(2)/2 through the rectangle's corners.
    const SkRect& r = rrect.rect();
    const SkVector ul = rrect.radii (SkRRect::kUpperLeft_Corner);
    const SkVector ur = rrect.radii (SkRRect::kUpperRight_Corner);
    const SkVector lr = rrect.radii (SkRRect::kLowerRight_Corner);
    const SkVector ll = rrect.radii (SkRRect::kLowerLeft_Corner);
    const SkPoint ends[8] = { { r.fLeft + ul.fX, r.fTop }, { r.fRight - ur.fX, r.fTop }, { r.fRight, r.fTop + ur.fY }, { r.fRight, r.fBottom - lr.fY }, { r.fRight - lr.fX, r.fBottom }, { r.fLeft + ll.fX, r.fBottom }, { r.fLeft, r.fBottom - ll.fY }, { r.fLeft, r.fTop + ul.fY } };
    // Corner i lies between ends[2i+1] and ends[2i+2] (wrapping).
    const SkPoint corners[4] = { { r.fRight, r.fTop }, { r.fRight, r.fBottom }, { r.fLeft, r.fBottom }, { r.fLeft, r.fTop } };
    constexpr SkScalar quarterEllipseWeight = 0.70710678f;

    const bool clockwise = direction == SkPathDirection::kCW;
    // Clockwise visits 6, 7, 0 and on to 5 and back to 6; anticlockwise visits 7, 6, 5 and so on,
    // since adding 7 modulo 8 steps back by one. Both begin with the left side and end with a
    // corner.
    const int start = clockwise ? 6 : 7;
    const int step = clockwise ? 1 : 7;
    moveTo (ends[start]);
    for (int i = 0, from = start; i < 8; ++i)
    {
        const int to = (from + step) % 8;
        // Sides join an even index to the next odd one. A corner is numbered by half its odd end,
        // which is from when clockwise and to when anticlockwise: 7 to 0 gives 7 / 2 = 3, the
        // upper left.
        const bool alongSide = clockwise ? (from % 2 == 0) : (from % 2 == 1);
        // A corner with zero radii has equal ends, so a rectangle with square corners gets four
        // lines and no conics.
        if (ends[from] != ends[to])
        {
            if (alongSide)
                lineTo (ends[to]);
            else
                conicTo (corners[(clockwise ? from : to) / 2], ends[to], quarterEllipseWeight);
        }
        from = to;
    }
    return close();
}

SkPath& SkPath::addRect (const SkRect& rect, SkPathDirection direction)
{
    // Without sorting, a rectangle with only left and right swapped would run in the opposite
    // direction.
    const SkRect r = rect.makeSorted();
    moveTo (r.fLeft, r.fTop);
    if (direction == SkPathDirection::kCW)
        lineTo (r.fRight, r.fTop).lineTo (r.fRight, r.fBottom).lineTo (r.fLeft, r.fBottom);
    else
        lineTo (r.fLeft, r.fBottom).lineTo (r.fRight, r.fBottom).lineTo (r.fRight, r.fTop);
    // The close stands for the fourth side, so no line back is added.
    return close();
}

SkPath& SkPath::addCircle (SkScalar x, SkScalar y, SkScalar radius, SkPathDirection direction)
{
    if (! (radius > 0))
        return *this;
    constexpr SkScalar quarterCircleWeight = 0.70710678f;
    // The sign mirrors the circle vertically. Around (0, 0) with radius 10, clockwise visits (10,
    // 0), (0, 10), (-10, 0), (0, -10) and returns to the start.
    const SkScalar turn = direction == SkPathDirection::kCW ? radius : -radius;
    moveTo (x + radius, y);
    conicTo (x + radius, y + turn, x, y + turn, quarterCircleWeight);
    conicTo (x - radius, y + turn, x - radius, y, quarterCircleWeight);
    conicTo (x - radius, y - turn, x, y - turn, quarterCircleWeight);
    conicTo (x + radius, y - turn, x + radius, y, quarterCircleWeight);
    return close();
}

SkPath& SkPath::reset()
{
    // Assigning a new path also restores the default fill type and contour state.
    return *this = SkPath();
}

// lastMoveIndex is not compared, as it follows from the verbs.
bool operator== (const SkPath& a, const SkPath& b)
{
    return a.fillType == b.fillType && a.verbs == b.verbs && a.points == b.points && a.conicWeights == b.conicWeights;
}

// Make and the segment iterator step through points by these counts, so they must equal what the
// drawing methods append for each verb.
int SkPathPriv::PointsAdded (SkPathVerb verb)
{
    switch (verb)
    {
        case SkPathVerb::kMove:
        case SkPathVerb::kLine: return 1;
        case SkPathVerb::kQuad:
        case SkPathVerb::kConic: return 2;
        case SkPathVerb::kCubic: return 3;
        case SkPathVerb::kClose: return 0;
    }
    return 0;
}

// The point and weight places start at 0 whatever the index is, so a walk has to begin at verb 0;
// the end iterator serves only for comparison.
SkPathPriv::SegmentIterator::SegmentIterator (const SkPath& p, size_t index) : path (&p), verbIndex (index)
{
}

SkPathPriv::Segment SkPathPriv::SegmentIterator::operator*() const
{
    const SkPathVerb verb = path->verbs[verbIndex];
    // Verbs other than a move step back by one to take in the current point. In move, line,
    // quadratic, the quadratic's own points are 2 and 3, so its segment starts at 1. A path's
    // first verb is a move, so pointIndex is at least 1 by then.
    const size_t first = verb == SkPathVerb::kMove ? pointIndex : pointIndex - 1;
    const SkScalar weight = verb == SkPathVerb::kConic ? path->conicWeights[weightIndex] : 1.0f;
    return { verb, path->points.data() + first, weight };
}

SkPathPriv::SegmentIterator& SkPathPriv::SegmentIterator::operator++()
{
    const SkPathVerb verb = path->verbs[verbIndex];
    pointIndex += size_t (PointsAdded (verb));
    weightIndex += verb == SkPathVerb::kConic ? 1 : 0;
    ++verbIndex;
    return *this;
}
