#pragma once

#include "platform/skia/path/SkPath.h"

#include <span>

/** Read access to a path's storage for the layer's own code.

    Segments() walks the verbs with the points each one uses. For a move,
    points[0] is the new point; for a line, quadratic, conic or cubic,
    points[0] is the current point and the verb's own points follow it
    (2, 3, 3 and 4 points); a close has the contour's last point.
*/
class SkPathPriv
{
public:
    struct Segment
    {
        SkPathVerb verb;
        const SkPoint* points;
        SkScalar conicWeight; ///< 1 unless the verb is a conic
    };

    class SegmentIterator
    {
    public:
        SegmentIterator (const SkPath& path, size_t verbIndex);
        Segment operator*() const;
        SegmentIterator& operator++();
        bool operator!= (const SegmentIterator& other) const { return verbIndex != other.verbIndex; }

    private:
        const SkPath* path;
        size_t verbIndex;
        size_t pointIndex = 0;
        size_t weightIndex = 0;
    };

    struct SegmentRange
    {
        const SkPath& path;
        SegmentIterator begin() const { return { path, 0 }; }
        SegmentIterator end() const { return { path, path.verbs.size() }; }
    };

    static SegmentRange Segments (const SkPath& path) { return { path }; }
    static std::span<const SkPoint> Points (const SkPath& path) { return path.points; }
    static std::span<const SkPathVerb> Verbs (const SkPath& path) { return path.verbs; }

    /** How many points a verb adds to the path. */
    static int PointsAdded (SkPathVerb verb);
};
