/*
 * Runs a corner-rounding effect over small paths and compares each result with a path written out
 * by hand. The table covers open and closed contours, lines too short for the full radius, and
 * curves next to lines. Comparison is exact, so the order of verbs matters as much as the points.
 */
#include "platform/skia/effects/SkCornerPathEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
struct CornerCase
{
    std::string name;
    SkPath source;
    SkPath rounded; ///< radius 10
};

SkPath polyline (std::initializer_list<SkPoint> points, bool close)
{
    const std::vector<SkPoint> list (points);
    SkPath path;
    return path.addPoly (list.data(), int (list.size()), close);
}

// Lines of 40 are cut 10 from a corner, at 30. A line of 6 has no room for two cuts of 10, so both
// stop at its middle, 3, and the two curves meet with no line between them. A closed contour
// therefore starts at (10, 0), where the curve around its first corner ends.
const std::vector<CornerCase> cornerCases = {
    { "open corner: ends stay, the corner is cut back by the radius",
      polyline ({ { 0, 0 }, { 40, 0 }, { 40, 40 } }, false),
      SkPath().moveTo (0, 0).lineTo (30, 0).quadTo (40, 0, 40, 10).lineTo (40, 30).lineTo (40, 40) },
    { "short middle line: cut back by half from each end",
      polyline ({ { 0, 0 }, { 40, 0 }, { 40, 6 }, { 0, 6 } }, false),
      SkPath().moveTo (0, 0).lineTo (30, 0).quadTo (40, 0, 40, 3).quadTo (40, 6, 30, 6).lineTo (10, 6).lineTo (0, 6) },
    { "closed contour: its start corner is rounded too, closing line implied",
      polyline ({ { 0, 0 }, { 40, 0 }, { 40, 6 }, { 0, 6 } }, true),
      SkPath().moveTo (10, 0).lineTo (30, 0).quadTo (40, 0, 40, 3).quadTo (40, 6, 30, 6).lineTo (10, 6).quadTo (0, 6, 0, 3).quadTo (0, 0, 10, 0).close() },
    { "a curve stays, its corners sharp",
      SkPath().moveTo (0, 0).lineTo (40, 0).quadTo (50, 10, 40, 20).lineTo (0, 20),
      SkPath().moveTo (0, 0).lineTo (30, 0).lineTo (40, 0).quadTo (50, 10, 40, 20).lineTo (10, 20).lineTo (0, 20) },
};
} // namespace

TEST (SkCornerPathEffectTest, CornersBecomeQuadraticsBetweenPointsTheRadiusBackAlongEachLine)
{
    const sk_sp<SkPathEffect> effect = SkCornerPathEffect::Make (10);
    for (const auto& c : cornerCases)
    {
        SkPath result;
        // A failed filter ends the test here, as its result would have nothing to compare.
        ASSERT_TRUE (effect->filterPath (&result, c.source, SkPathEffect::DrawStyle::kFill, 1)) << c.name;
        EXPECT_EQ (result, c.rounded) << c.name;
    }
}

TEST (SkCornerPathEffectTest, RadiusThatIsNotPositiveOrNotFiniteGivesNoEffect)
{
    // The result is null for these radii, so a caller has to check it before filtering.
    for (const SkScalar radius : { 0.0f, -1.0f, NAN, INFINITY })
        EXPECT_EQ (SkCornerPathEffect::Make (radius), nullptr) << radius;
}
