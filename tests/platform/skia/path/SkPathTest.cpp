/*
 * Feeds paths built by hand, from raw arrays or by the shape calls, into SkPath and compares what
 * is stored with worked-out verbs and points. Array input goes through a table of counts and verb
 * bytes. The drawing calls are checked either by reading the path back segment by segment or by
 * comparing it with a second path built from plain moves and lines. The stored order matters as
 * much as the shape, so the start point and direction of each tested contour are pinned down.
 */
#include "platform/skia/path/SkPath.h"
#include "platform/skia/path/SkPathPriv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// One call of SkPath::Make. The points and weights are only counts here; the test makes the data
// to go with them.
struct MakeCase
{
    std::string name;
    // Raw bytes rather than SkPathVerb values, so that a row can hold one outside the enumeration,
    // such as 6.
    std::vector<uint8_t> verbs;
    // Must equal what the verbs use up: one for a move or line, two for a quad or conic, three for
    // a cubic, none for a close.
    int points;
    int weights;
    bool valid;
};

// In the second row the verbs 0, 1, 5, 0, 2, 4 use 1 + 1 + 0 + 1 + 2 + 3 = 8 points. The two rows
// with a misplaced line have matching point counts, so the order of their verbs is the one reason
// to refuse them. A surplus of points is refused, while a surplus of weights is accepted.
const std::vector<MakeCase> makeCases = {
    { "closed triangle", { 0, 1, 1, 5 }, 3, 0, true },
    { "two contours", { 0, 1, 5, 0, 2, 4 }, 8, 0, true },
    { "nothing at all", {}, 0, 0, true },
    { "conic with its weight", { 0, 3 }, 3, 1, true },
    { "extra weights are ignored", { 0, 3 }, 3, 4, true },
    { "close with no contour open is ignored", { 0, 1, 5, 5 }, 2, 0, true },
    { "too few points", { 0, 1, 1 }, 2, 0, false },
    { "points left over", { 0, 1 }, 3, 0, false },
    { "line before any move", { 1, 0 }, 2, 0, false },
    { "line after close without a move", { 0, 1, 5, 1 }, 3, 0, false },
    { "verb above 5", { 0, 6 }, 1, 0, false },
    { "conic without a weight", { 0, 3 }, 3, 0, false },
};

// Gives (0, 0), (3, 1), (6, 4) and so on: finite and all different. A count of 0 gives an empty
// vector.
std::vector<SkPoint> somePoints (int count)
{
    std::vector<SkPoint> points;
    for (int i = 0; i < count; ++i)
        points.push_back ({ SkScalar (i * 3), SkScalar (i * i) });
    return points;
}

/** Verbs and points as they are stored, for comparing whole paths. */
std::vector<std::pair<SkPathVerb, SkPoint>> endPoints (const SkPath& path)
{
    std::vector<std::pair<SkPathVerb, SkPoint>> result;
    for (const auto segment : SkPathPriv::Segments (path))
    {
        // A drawing segment holds the point it starts from at index 0, so its end lies at the
        // number of points it adds: 1 for a line, 2 for a quad. A move has its own point at index
        // 0, and a close is read there too.
        const int last = segment.verb == SkPathVerb::kMove || segment.verb == SkPathVerb::kClose ? 0 : SkPathPriv::PointsAdded (segment.verb);
        result.push_back ({ segment.verb, segment.points[last] });
    }
    return result;
}
} // namespace

TEST (SkPathTest, MakeAcceptsConsistentArraysAndGivesAnEmptyPathOtherwise)
{
    // Shared by all rows, so no row may ask for more than four weights.
    const SkScalar weights[4] = { 0.5f, 2, 3, 4 };
    for (const auto& c : makeCases)
    {
        const auto points = somePoints (c.points);
        const SkPath path = SkPath::Make (points.data(), c.points, c.verbs.data(), int (c.verbs.size()),
                                          weights, c.weights, SkPathFillType::kWinding);
        // An empty path is the sign of refusal, but the valid row without verbs is empty as well,
        // hence the second condition.
        EXPECT_EQ (! path.isEmpty(), c.valid && ! c.verbs.empty()) << c.name;
        if (c.valid)
        {
            EXPECT_EQ (path.countPoints(), c.points) << c.name;
        }
    }

    // One point and one move are valid together, so each call below fails through its single
    // spoilt argument.
    const SkPoint p[1] = { { 1, 1 } };
    const uint8_t v[1] = { 0 };
    EXPECT_TRUE (SkPath::Make (p, -1, v, 1, nullptr, 0, SkPathFillType::kWinding).isEmpty());
    EXPECT_TRUE (SkPath::Make (nullptr, 1, v, 1, nullptr, 0, SkPathFillType::kWinding).isEmpty());
}

TEST (SkPathTest, DrawingWithoutAnOpenContourStartsAtTheLastContourStart)
{
    SkPath path;
    path.lineTo (5, 5);                           // starts at (0, 0)
    path.moveTo (10, 10).lineTo (20, 10).close(); // closed
    path.lineTo (30, 30);                         // starts again at (10, 10)

    // The two missing moves are stored as real verbs: move, line, move, line, close, move, line
    // makes seven, with the added ones at 0 and 5.
    const auto ends = endPoints (path);
    ASSERT_EQ (ends.size(), 7u);
    EXPECT_EQ (ends[0].first, SkPathVerb::kMove);
    EXPECT_EQ (ends[0].second, (SkPoint { 0, 0 }));
    EXPECT_EQ (ends[5].first, SkPathVerb::kMove);
    EXPECT_EQ (ends[5].second, (SkPoint { 10, 10 }));
}

TEST (SkPathTest, ConicWeightsOfOneOrOutOfRangeBecomeSimplerVerbs)
{
    SkPath path;
    path.moveTo (0, 0).conicTo (1, 0, 1, 1, 1).conicTo (2, 0, 2, 2, 0).conicTo (3, 0, 3, 3, INFINITY).conicTo (4, 0, 4, 4, 0.5f);
    // Weight 1 gives a quad and weight 0 a single line to the end point. Infinity gives two lines,
    // by way of the control point, and 0.5 stays a conic.
    const std::vector<SkPathVerb> expected = { SkPathVerb::kMove, SkPathVerb::kQuad, SkPathVerb::kLine,
                                               SkPathVerb::kLine, SkPathVerb::kLine, SkPathVerb::kConic };
    const auto verbs = SkPathPriv::Verbs (path);
    EXPECT_EQ (std::vector<SkPathVerb> (verbs.begin(), verbs.end()), expected);
}

TEST (SkPathTest, ClockwiseRoundRectStartsAtTheBottomOfTheLeftSideAndRunsUp)
{
    SkPath path;
    path.addRRect (SkRRect::MakeRectXY (SkRect::MakeLTRB (10, 20, 110, 70), 5, 5));
    const auto ends = endPoints (path);
    ASSERT_EQ (ends.size(), 10u); // move, 4 sides and 4 corners, close
    // With y running down, the left side spans 20 to 70. Less the radius of 5 at each end, its
    // straight part runs from 65 up to 25.
    EXPECT_EQ (ends[0].second, (SkPoint { 10, 65 }));
    EXPECT_EQ (ends[1].first, SkPathVerb::kLine);
    EXPECT_EQ (ends[1].second, (SkPoint { 10, 25 }));
    EXPECT_EQ (ends[2].first, SkPathVerb::kConic);
    EXPECT_EQ (ends[2].second, (SkPoint { 15, 20 }));
    // Entry 8 is the last corner, which ends where the contour began, so the close adds no visible
    // line.
    EXPECT_EQ (ends[8].second, (SkPoint { 10, 65 }));
    EXPECT_EQ (path.getBounds(), SkRect::MakeLTRB (10, 20, 110, 70));

    SkPath anticlockwise;
    anticlockwise.addRRect (SkRRect::MakeRectXY (SkRect::MakeLTRB (10, 20, 110, 70), 5, 5), SkPathDirection::kCCW);
    const auto reverse = endPoints (anticlockwise);
    // The other direction starts at the top of the same side and runs down it.
    EXPECT_EQ (reverse[0].second, (SkPoint { 10, 25 }));
    EXPECT_EQ (reverse[1].second, (SkPoint { 10, 65 }));

    SkPath square;
    // Without radii the corners vanish altogether and leave no conics of zero size behind.
    square.addRRect (SkRRect::MakeRect (SkRect::MakeLTRB (0, 0, 4, 3)));
    const auto corners = endPoints (square);
    ASSERT_EQ (corners.size(), 6u); // move, 4 lines, close
    EXPECT_EQ (corners[0].second, (SkPoint { 0, 3 }));
    EXPECT_EQ (corners[1].second, (SkPoint { 0, 0 }));
}

TEST (SkPathTest, BoundsHoldEveryPointAndANonFinitePathHasNone)
{
    SkPath path;
    path.moveTo (5, 5).quadTo (20, -10, 30, 5);
    // The top is the control point's -10, although the curve itself rises only to -2.5 at its
    // middle. Bounds enclose the stored points, not the tight outline.
    EXPECT_EQ (path.getBounds(), SkRect::MakeLTRB (5, -10, 30, 5));
    path.lineTo (NAN, 3);
    EXPECT_FALSE (path.isFinite());
    EXPECT_TRUE (path.getBounds().isEmpty());
}

TEST (SkPathTest, RectanglesAndCirclesAreClosedContoursInTheirDirection)
{
    SkPath clockwise;
    // The edges are given the wrong way round. The path must still start at the top left and run
    // clockwise, as if they had been sorted.
    clockwise.addRect (SkRect::MakeLTRB (10, 20, 0, 0));
    SkPath expected;
    expected.moveTo (0, 0).lineTo (10, 0).lineTo (10, 20).lineTo (0, 20).close();
    EXPECT_EQ (clockwise, expected);

    SkPath anticlockwise;
    anticlockwise.addRect (SkRect::MakeLTRB (0, 0, 10, 20), SkPathDirection::kCCW);
    expected.reset().moveTo (0, 0).lineTo (0, 20).lineTo (10, 20).lineTo (10, 0).close();
    EXPECT_EQ (anticlockwise, expected);

    SkPath circle;
    circle.addCircle (5, 5, 2);
    EXPECT_EQ (circle.countVerbs(), 6) << "a move, four conics and a close";
    EXPECT_EQ (circle.getBounds(), SkRect::MakeLTRB (3, 3, 7, 7));
    SkPoint last;
    // The close stores no point, so the last one is the end of the fourth conic.
    ASSERT_TRUE (circle.getLastPt (&last));
    EXPECT_EQ (last, SkPoint::Make (7, 5)) << "from and back to the rightmost point";

    SkPath none;
    none.addCircle (5, 5, 0).addCircle (5, 5, -1);
    EXPECT_TRUE (none.isEmpty());
}

TEST (SkPathTest, AddPolyStartsAContourThroughThePointsClosedOnlyWhenAsked)
{
    const SkPoint corners[3] = { { 1, 2 }, { 9, 2 }, { 5, 8 } };
    SkPath open, closed;
    // The polygon begins with a move of its own and isn't joined to (3, 3) by a line.
    open.moveTo (0, 0).lineTo (3, 3).addPoly (corners, 3, false);
    closed.addPoly (corners, 3, true);

    SkPath expected;
    expected.moveTo (0, 0).lineTo (3, 3).moveTo (1, 2).lineTo (9, 2).lineTo (5, 8);
    EXPECT_EQ (open, expected);
    expected.reset().moveTo (1, 2).lineTo (9, 2).lineTo (5, 8).close();
    EXPECT_EQ (closed, expected);

    SkPath none;
    // Neither call may leave a lone move or close behind, even when closing is asked for.
    none.addPoly (corners, 0, true).addPoly (nullptr, 3, false);
    EXPECT_TRUE (none.isEmpty());
}
