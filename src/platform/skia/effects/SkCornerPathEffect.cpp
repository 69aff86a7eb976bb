/*
 * Rebuilds a path with curves in place of the corners between lines. The effect walks the source's
 * segments and hands each to a CornerRounder, which stops every line short of its end and leaves
 * the gap to the next call: another line bridges it with a curve, while a curve or the contour's
 * end fills it straight. A contour therefore has to be started before its segments and closed or
 * finished after them, or its last line stays short.
 */
#include "platform/skia/effects/SkCornerPathEffect.h"

#include "platform/skia/path/SkPathPriv.h"

#include <cstddef>
#include <span>

namespace
{
/** True when the contour starting at the move at moveIndex ends in a close. */
bool contourIsClosed (std::span<const SkPathVerb> verbs, size_t moveIndex)
{
    // Reaching another move, or the end of the verbs, before a close means the contour is open.
    for (size_t i = moveIndex + 1; i < verbs.size(); ++i)
    {
        if (verbs[i] == SkPathVerb::kClose)
            return true;
        if (verbs[i] == SkPathVerb::kMove)
            return false;
    }
    return false;
}

/** Writes one contour with its corners rounded, a segment at a time. */
class CornerRounder
{
public:
    CornerRounder (SkPath& destination, SkScalar cornerRadius) : dst (destination), radius (cornerRadius) {}

    void startContour (SkPoint at, bool closed)
    {
        finishOpenContour();
        start = at;
        closedContour = closed;
        begun = false;
        afterLine = false;
        firstStep = {};
    }

    // With radius 10, a line from (0, 0) to (100, 0) is drawn only to (90, 0); a following line to
    // (100, 100) first adds a curve through control point (100, 0) to (100, 10).
    void line (SkPoint from, SkPoint to)
    {
        // How far the line is cut back at each end.
        const SkVector along = to - from;
        const SkScalar length = along.length();
        const bool keepsAMiddle = length > radius * 2;
        // Dividing by length happens only when it exceeds twice the radius, so a zero-length line
        // gets a zero step. At radius 10 a line of length 15 is cut by 7.5 at both ends, which
        // leaves no straight part to draw.
        const SkVector step = keepsAMiddle ? along * (radius / length) : along * 0.5f;
        if (! begun)
        {
            // A closed contour begins past its first corner, because the curve added in close()
            // ends at this same point.
            dst.moveTo (closedContour ? from + step : from);
            firstStep = step;
            begun = true;
        }
        else if (afterLine)
            dst.quadTo (from, from + step);
        if (keepsAMiddle)
            dst.lineTo (to - step);
        corner = to;
        afterLine = true;
    }

    void curve (const SkPathPriv::Segment& segment)
    {
        const SkPoint* p = segment.points;
        beginAtCorner (p[0]);
        switch (segment.verb)
        {
            case SkPathVerb::kQuad: dst.quadTo (p[1], p[2]); break;
            case SkPathVerb::kConic: dst.conicTo (p[1], p[2], segment.conicWeight); break;
            case SkPathVerb::kCubic: dst.cubicTo (p[1], p[2], p[3]); break;
            default: break;
        }
        firstStep = {};
        afterLine = false;
    }

    void close (SkPoint last)
    {
        if (last != start)
            line (last, start);
        if (afterLine && firstStep != SkVector {})
            dst.quadTo (start, start + firstStep);
        else
            beginAtCorner (start);
        dst.close();
        begun = false;
        afterLine = false;
    }

    void finishOpenContour()
    {
        // The last line stopped short of its end, so the missing piece is added here; after
        // close() begun is false and nothing is drawn.
        if (begun && afterLine)
            dst.lineTo (corner);
        begun = false;
        afterLine = false;
    }

private:
    /** Makes sure the contour has begun and reaches the point, which ends
        the last line or starts the contour. */
    void beginAtCorner (SkPoint at)
    {
        if (! begun)
            dst.moveTo (at);
        else if (afterLine)
            dst.lineTo (at);
        begun = true;
    }

    SkPath& dst;
    SkScalar radius;
    // corner is the end of the latest line, which the output has not reached while afterLine is
    // set.
    SkPoint start, corner;
    SkVector firstStep;
    bool closedContour = false;
    bool begun = false;
    bool afterLine = false;
};

class CornerEffect final : public SkPathEffect
{
public:
    explicit CornerEffect (SkScalar cornerRadius) : radius (cornerRadius) {}

private:
    bool onFilterPath (SkPath* dst, const SkPath& src, DrawStyle, SkScalar) const override
    {
        CornerRounder rounder (*dst, radius);
        const auto verbs = SkPathPriv::Verbs (src);
        // Counts verbs in step with the segments, so that at a move it is the position
        // contourIsClosed() searches from.
        size_t index = 0;
        for (const auto segment : SkPathPriv::Segments (src))
        {
            switch (segment.verb)
            {
                case SkPathVerb::kMove: rounder.startContour (segment.points[0], contourIsClosed (verbs, index)); break;
                case SkPathVerb::kLine: rounder.line (segment.points[0], segment.points[1]); break;
                case SkPathVerb::kClose: rounder.close (segment.points[0]); break;
                default: rounder.curve (segment); break;
            }
            ++index;
        }
        rounder.finishOpenContour();
        return true;
    }

    SkScalar radius;
};
} // namespace

sk_sp<SkPathEffect> SkCornerPathEffect::Make (SkScalar radius)
{
    if (! SkIsFinite (radius) || ! (radius > 0))
        return nullptr;
    return sk_sp<SkPathEffect> (new CornerEffect (radius));
}
