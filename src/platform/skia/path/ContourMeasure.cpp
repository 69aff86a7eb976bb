/*
 * Splits a path into contours and builds for each a table that turns a distance into a place on a
 * curve. ContourMeasureIter::next walks the verbs and hands lines, curves and converted conics to
 * addPiece, which stores the curve and its polyline steps with running distances. getPosTan and
 * getSegment look distances up through locate, then compute on the stored curve, not on the
 * polyline. The iterator refers to the path between calls, so the path must stay alive and
 * unchanged.
 */
#include "platform/skia/path/ContourMeasure.h"

#include "platform/skia/path/ConicToQuads.h"
#include "platform/skia/path/SkPathPriv.h"

#include <algorithm>
#include <cmath>

namespace sklayer
{
namespace
{
constexpr SkScalar flatness = 0.05f;
/** Conics are replaced by quadratics much closer than the flatness, so
    that their lengths stay true to the conic. */
constexpr SkScalar conicToQuadFraction = 0.1f;
constexpr int maxStepsPerCurve = 1024;

int degreeOf (SkPathVerb kind)
{
    return kind == SkPathVerb::kLine ? 1 : kind == SkPathVerb::kQuad ? 2
                                                                     : 3;
}

SkPoint lerp (SkPoint a, SkPoint b, double t)
{
    return { SkScalar (a.fX + (b.fX - a.fX) * t), SkScalar (a.fY + (b.fY - a.fY) * t) };
}

/** De Casteljau at t: the point on the curve, and the control points of
    the part after t (written over the input). */
SkPoint splitKeepingEnd (SkPoint* p, int degree, double t)
{
    // Working front to back lets each blend read p[i + 1] before it is overwritten. A quadratic
    // with x values 0, 4, 4 at t = 0.5 becomes 2, 4, 4 and then 3, 4, 4: the point, then the rest
    // of the later part.
    for (int level = 0; level < degree; ++level)
        for (int i = 0; i < degree - level; ++i)
            p[i] = lerp (p[i], p[i + 1], t);
    return p[0];
}

/** The control points of the curve between t0 and t1. */
void subCurve (const ContourMeasure::Piece& piece, double t0, double t1, SkPoint out[4])
{
    const int degree = degreeOf (piece.kind);
    SkPoint p[4];
    std::copy (piece.points, piece.points + degree + 1, p);

    // Keep the part after t0, then the part of it before t1.
    splitKeepingEnd (p, degree, t0);
    // p now holds only the part after t0, so t1 is rescaled to it: 0.25 to 0.75 gives u = 0.5 /
    // 0.75 = 2/3. At t0 = 1 the division would be by zero.
    const double u = t0 < 1 ? (t1 - t0) / (1 - t0) : 0;
    // Splitting the reversed curve at 1 - u keeps the part before u.
    std::reverse (p, p + degree + 1);
    splitKeepingEnd (p, degree, 1 - u);
    std::reverse (p, p + degree + 1);
    std::copy (p, p + degree + 1, out);
}

SkPoint evaluate (const ContourMeasure::Piece& piece, double t)
{
    SkPoint p[4];
    std::copy (piece.points, piece.points + degreeOf (piece.kind) + 1, p);
    return splitKeepingEnd (p, degreeOf (piece.kind), t);
}

// The derivative of a Bezier curve is a curve one degree lower, with the differences of
// neighbouring control points times the degree as its control points.
SkVector derivative (const ContourMeasure::Piece& piece, double t)
{
    const int degree = degreeOf (piece.kind);
    SkPoint d[3];
    for (int i = 0; i < degree; ++i)
        d[i] = (piece.points[i + 1] - piece.points[i]) * SkScalar (degree);
    return degree == 1 ? d[0] : splitKeepingEnd (d, degree - 1, t);
}

/** Steps that keep a curve within tolerance of its polyline (Wang's bound
    on the second differences of the control points). */
int stepsFor (const ContourMeasure::Piece& piece, SkScalar tolerance)
{
    const int degree = degreeOf (piece.kind);
    if (degree == 1)
        return 1;
    double largest = 0;
    for (int i = 0; i + 2 <= degree; ++i)
    {
        const SkPoint dd = piece.points[i] - piece.points[i + 1] * 2 + piece.points[i + 2];
        largest = std::max (largest, double (dd.length()));
    }
    // For the quadratic (0, 0), (50, 100), (100, 0) the second difference has length 200, so
    // tolerance 0.05 gives sqrt (0.25 * 200 / 0.05) = 31.6, rounded up to 32 steps.
    const double bound = std::sqrt (degree * (degree - 1) / 8.0 * largest / tolerance);
    if (! std::isfinite (bound))
        return 1;
    return std::clamp (int (std::ceil (bound)), 1, maxStepsPerCurve);
}
} // namespace

void ContourMeasure::addPiece (const Piece& piece, SkScalar tolerance)
{
    const int count = stepsFor (piece, tolerance);
    // The index the piece gets if it is stored; a piece without steps is dropped and the next one
    // takes the index.
    const int index = int (pieces.size());
    SkPoint previous = piece.points[0];
    double length = totalLength;
    bool added = false;
    for (int i = 1; i <= count; ++i)
    {
        const double t = double (i) / count;
        // The end point is taken as given, since evaluating at t = 1 can round and the next piece
        // starts from the exact point.
        const SkPoint point = i == count ? piece.points[degreeOf (piece.kind)] : evaluate (piece, t);
        const double stepLength = (point - previous).length();
        previous = point;
        // The parameter range of a skipped step falls to the next stored one, as locate
        // interpolates from the last stored t.
        if (stepLength <= 0)
            continue;
        length += stepLength;
        steps.push_back ({ SkScalar (length), index, SkScalar (t) });
        added = true;
    }
    if (added)
    {
        pieces.push_back (piece);
        totalLength = SkScalar (length);
    }
}

// Finds the first step that ends at or after the distance and interpolates t within it; there must
// be at least one step. With lines of length 10 and 20, distance 15 is 5 of 20 along the second,
// so t = 0.25, while distance 10 is still the end of the first.
ContourMeasure::Location ContourMeasure::locate (SkScalar distance) const
{
    const auto step = std::lower_bound (steps.begin(), steps.end(), distance,
                                        [] (const Step& s, SkScalar d) { return s.distance < d; });
    const auto& at = step == steps.end() ? steps.back() : *step;
    // Distances run on over the whole contour but t starts again at 0 in each piece, so the
    // previous t counts only within the same piece.
    const bool firstOfPiece = step == steps.begin() || (step - 1)->piece != at.piece;
    const SkScalar startDistance = step == steps.begin() ? 0 : (step - 1)->distance;
    const SkScalar startT = firstOfPiece ? 0 : (step - 1)->t;
    const SkScalar span = at.distance - startDistance;
    const SkScalar fraction = span > 0 ? std::clamp ((distance - startDistance) / span, 0.0f, 1.0f) : 1.0f;
    return { at.piece, startT + (at.t - startT) * fraction };
}

bool ContourMeasure::getPosTan (SkScalar distance, SkPoint* position, SkVector* tangent) const
{
    // Clamping would leave a NaN as it is, so it is turned away here.
    if (steps.empty() || std::isnan (distance))
        return false;
    const Location at = locate (std::clamp (distance, 0.0f, totalLength));
    const Piece& piece = pieces[size_t (at.piece)];
    if (position != nullptr)
        *position = evaluate (piece, at.t);
    if (tangent != nullptr)
    {
        // The derivative is zero where a control point coincides with the end point being asked
        // for, so the chord gives the direction instead. If that is zero too, the tangent is (0,
        // 0) and the call still returns true.
        SkVector d = derivative (piece, at.t);
        if (d.length() == 0)
            d = piece.points[degreeOf (piece.kind)] - piece.points[0];
        const SkScalar length = d.length();
        *tangent = length > 0 ? d * (1 / length) : SkVector {};
    }
    return true;
}

bool ContourMeasure::getSegment (SkScalar start, SkScalar stop, SkPath* dst, bool startWithMoveTo) const
{
    if (steps.empty() || dst == nullptr || ! (start <= stop))
        return false;
    start = std::clamp (start, 0.0f, totalLength);
    stop = std::clamp (stop, 0.0f, totalLength);

    const Location from = locate (start);
    const Location to = locate (stop);
    const SkPoint startPoint = evaluate (pieces[size_t (from.piece)], from.t);
    if (startWithMoveTo)
        dst->moveTo (startPoint);
    // Compared after clamping, so distances 12 and 15 on a contour of length 10 both become 10 and
    // give the zero-length line.
    if (start == stop)
    {
        dst->lineTo (startPoint);
        return true;
    }

    for (int index = from.piece; index <= to.piece; ++index)
    {
        const Piece& piece = pieces[size_t (index)];
        const double t0 = index == from.piece ? from.t : 0.0;
        const double t1 = index == to.piece ? to.t : 1.0;
        SkPoint p[4];
        subCurve (piece, t0, t1, p);
        switch (piece.kind)
        {
            case SkPathVerb::kLine: dst->lineTo (p[1]); break;
            case SkPathVerb::kQuad: dst->quadTo (p[1], p[2]); break;
            default: dst->cubicTo (p[1], p[2], p[3]); break;
        }
    }
    return true;
}

ContourMeasureIter::ContourMeasureIter (const SkPath& p, bool close, SkScalar resScale) : path (p),
                                                                                          forceClosed (close),
                                                                                          tolerance (flatness / (resScale > 0 && std::isfinite (resScale) ? resScale : 1.0f))
{
}

std::optional<ContourMeasure> ContourMeasureIter::next()
{
    if (! path.isFinite())
        return std::nullopt;

    std::optional<ContourMeasure> found;
    // Each call walks from the first verb, because the segment iterator has to count points and
    // weights, and skips the verbs already used.
    size_t index = 0;
    ContourMeasure contour;
    SkPoint contourStart {}, current {};
    bool inContour = false;
    std::vector<SkPoint> quads;

    // Ends the open contour, if there is one, and returns true when it has a length and has been
    // moved to found.
    const auto finish = [&] (bool closedByVerb) {
        if (! inContour)
            return false;
        inContour = false;
        if (closedByVerb || forceClosed)
        {
            contour.closed = true;
            if (current != contourStart)
                contour.addPiece ({ SkPathVerb::kLine, { current, contourStart } }, tolerance);
        }
        if (contour.length() > 0)
        {
            found = std::move (contour);
            return true;
        }
        // A new object keeps the closed flag of a contour without length from reaching the next
        // one.
        contour = ContourMeasure();
        return false;
    };

    for (const auto segment : SkPathPriv::Segments (path))
    {
        const size_t thisVerb = index++;
        if (thisVerb < verbIndex)
            continue;
        verbIndex = thisVerb + 1;
        const SkPoint* p = segment.points;
        switch (segment.verb)
        {
            case SkPathVerb::kMove:
                if (finish (false))
                {
                    verbIndex = thisVerb; // start there next time
                    return found;
                }
                inContour = true;
                contourStart = current = p[0];
                break;
            case SkPathVerb::kLine:
                contour.addPiece ({ SkPathVerb::kLine, { p[0], p[1] } }, tolerance);
                current = p[1];
                break;
            case SkPathVerb::kQuad:
                contour.addPiece ({ SkPathVerb::kQuad, { p[0], p[1], p[2] } }, tolerance);
                current = p[2];
                break;
            case SkPathVerb::kConic:
            {
                quads.clear();
                const int count = conicToQuads (p, segment.conicWeight, tolerance * conicToQuadFraction, quads);
                SkPoint from = p[0];
                // quads holds control and end in turn: a count of 2 gives c0, e0, c1, e1 and the
                // pieces (p0, c0, e0) and (e0, c1, e1).
                for (int i = 0; i < count; ++i)
                {
                    contour.addPiece ({ SkPathVerb::kQuad, { from, quads[size_t (2 * i)], quads[size_t (2 * i + 1)] } }, tolerance);
                    from = quads[size_t (2 * i + 1)];
                }
                current = p[2];
                break;
            }
            case SkPathVerb::kCubic:
                contour.addPiece ({ SkPathVerb::kCubic, { p[0], p[1], p[2], p[3] } }, tolerance);
                current = p[3];
                break;
            case SkPathVerb::kClose:
                if (finish (true))
                    return found;
                break;
        }
    }
    // With every verb marked as used, later calls return nothing. The last contour may still be
    // open here, so it is finished too.
    verbIndex = size_t (path.countVerbs());
    finish (false);
    return found;
}
} // namespace sklayer
