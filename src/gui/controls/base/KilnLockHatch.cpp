/*
 * Builds one path out of two passes, ticks along the four edges and then L-shaped marks in the
 * corners. tickLength() first settles the depth d that both passes share. The ticks stay outside
 * the d by d corner squares and the marks inside them, so the two do not overlap.
 */
#include "gui/controls/base/KilnLockHatch.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float tickSpacing = 2.5f;

float tickLength (float width, float height, const KilnRectF& inner)
{
    // Gaps of 4 left, 6 right, 5 above and 8 below give max (4, 5) = 5.
    const float margin = std::max (std::min (inner.x, width - inner.right()), std::min (inner.y, height - inner.bottom()));
    if (margin >= 6.0f)
        return 6.0f;
    return margin > 3.0f ? margin : 3.0f;
}

/** How many sections an edge of `length` is cut into (halves away from zero). */
int sectionsAlong (float length)
{
    return static_cast<int> (std::round (length / tickSpacing));
}

void addSegment (SkPath& path, float x0, float y0, float x1, float y1)
{
    path.moveTo (x0, y0).lineTo (x1, y1);
}

void addEdgeTicks (SkPath& path, float width, float height, float d)
{
    const float sideLength = height - 2.0f * d;
    // With fewer than two sections there is no inner division to mark. This also covers a negative
    // length, when the control is smaller than 2d.
    if (const int n = sectionsAlong (sideLength); n >= 2)
        for (int i = 1; i < n; ++i)
        {
            // For height 32 and d = 6 the length 20 has 8 sections, with ticks at 8.5, 11 and so
            // on to 23.5.
            const float y = static_cast<float> (i) * sideLength / static_cast<float> (n) + d;
            addSegment (path, 0.0f, y, d, y);
            addSegment (path, width - d, y, width, y);
        }

    const float topLength = width - 2.0f * d;
    if (const int n = sectionsAlong (topLength); n >= 2)
        for (int i = 1; i < n; ++i)
        {
            const float x = static_cast<float> (i) * topLength / static_cast<float> (n) + d;
            addSegment (path, x, 0.0f, x, d);
            addSegment (path, x, height - d, x, height);
        }
}

void addCornerMarks (SkPath& path, float width, float height, float d)
{
    // d = 6 gives marks at 5.5 and 3; the smallest d, 3, still gives one at 2.5.
    for (float e = d - 0.5f; e >= 2.0f; e -= tickSpacing)
    {
        path.moveTo (e, 0.0f).lineTo (e, e).lineTo (0.0f, e);
        path.moveTo (width - e, 0.0f).lineTo (width - e, e).lineTo (width, e);
        path.moveTo (e, height).lineTo (e, height - e).lineTo (0.0f, height - e);
        path.moveTo (width - e, height).lineTo (width - e, height - e).lineTo (width, height - e);
    }
}
} // namespace

SkPath buildLockHatch (float width, float height, const KilnRectF& inner)
{
    const float d = tickLength (width, height, inner);
    SkPath path;
    addEdgeTicks (path, width, height, d);
    addCornerMarks (path, width, height, d);
    return path;
}
