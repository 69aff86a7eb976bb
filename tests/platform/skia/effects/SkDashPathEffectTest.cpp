/*
 * Dashes simple paths and reduces the outcome to where each dash starts and ends, so that
 * expectations can be written as short lists of distances. Helpers build a horizontal line, apply
 * the effect and collect the contours of the result, one per dash. The tests then cover
 * validation, phase, the place where a closed contour starts, the joining of dashes across that
 * start, and the cases where the effect declines to act.
 */
#include "platform/skia/effects/SkDashPathEffect.h"
#include "platform/skia/path/SkPathMeasure.h"
#include "platform/skia/path/SkPathPriv.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using Style = SkPathEffect::DrawStyle;

// The end points of one dash; what lies between them, such as a corner, is not recorded.
struct Dash
{
    SkPoint start;
    SkPoint end;
};

/** The contours of a dashed path by their first and last points. */
std::vector<Dash> dashesOf (const SkPath& path)
{
    std::vector<Dash> dashes;
    for (const auto segment : SkPathPriv::Segments (path))
    {
        // A move opens a dash with both ends on the same point, and each later verb pulls the end
        // along. points[0] is where a segment begins, so the number of points it adds is also the
        // index of its last one: 1 for a line. A close adds no end point and is skipped.
        if (segment.verb == SkPathVerb::kMove)
            dashes.push_back ({ segment.points[0], segment.points[0] });
        else if (segment.verb != SkPathVerb::kClose)
            dashes.back().end = segment.points[SkPathPriv::PointsAdded (segment.verb)];
    }
    return dashes;
}

SkPath horizontalLine (SkScalar length)
{
    SkPath line;
    line.moveTo (0, 0).lineTo (length, 0);
    return line;
}

std::vector<std::pair<SkScalar, SkScalar>> dashSpans (const SkPath& path, std::vector<SkScalar> intervals, SkScalar phase)
{
    const auto effect = SkDashPathEffect::Make (intervals.data(), int (intervals.size()), phase);
    SkPath dashed;
    // The null check comes first, so a refused effect is reported instead of dereferenced. An
    // ASSERT cannot be used in a function that returns a value; after a failure the spans simply
    // come back without dashes.
    EXPECT_TRUE (effect != nullptr && effect->filterPath (&dashed, path, Style::kStroke, 1));
    std::vector<std::pair<SkScalar, SkScalar>> spans;
    // Keeping x alone is enough because the lines measured here are horizontal.
    for (const auto& dash : dashesOf (dashed))
        spans.push_back ({ dash.start.fX, dash.end.fX });
    return spans;
}

using Spans = std::vector<std::pair<SkScalar, SkScalar>>;
} // namespace

TEST (SkDashPathEffectTest, InvalidIntervalsGiveNoEffect)
{
    const SkScalar inf = std::numeric_limits<SkScalar>::infinity();
    const SkScalar big = std::numeric_limits<SkScalar>::max();
    const std::vector<std::pair<std::string, std::vector<SkScalar>>> invalid = {
        { "odd count", { 4, 2, 1 } },
        { "one interval", { 4 } },
        { "none", {} },
        { "negative", { 4, -2 } },
        { "NaN", { 4, NAN } },
        { "infinite", { inf, 2 } },
        { "all zero", { 0, 0 } },
        { "sum overflows", { big, big } },
    };
    for (const auto& [name, intervals] : invalid)
        EXPECT_EQ (SkDashPathEffect::Make (intervals.data(), int (intervals.size()), 0), nullptr) << name;

    // The intervals are fine here, so the phase or the null pointer is what gets refused.
    const SkScalar valid[2] = { 4, 2 };
    EXPECT_EQ (SkDashPathEffect::Make (valid, 2, NAN), nullptr);
    EXPECT_EQ (SkDashPathEffect::Make (nullptr, 2, 0), nullptr);
    // Zero-length dashes are allowed as long as the period as a whole is positive.
    const SkScalar dots[2] = { 0, 5 };
    EXPECT_NE (SkDashPathEffect::Make (dots, 2, 0), nullptr);
}

TEST (SkDashPathEffectTest, DashesRepeatWithThePeriodFromThePhase)
{
    const SkPath line = horizontalLine (20);
    EXPECT_EQ (dashSpans (line, { 4, 2 }, 0), (Spans { { 0, 4 }, { 6, 10 }, { 12, 16 }, { 18, 20 } }));
    // Phase 1 starts one unit into the first dash, leaving 3 of its 4; the gap then runs from 3 to
    // 5.
    EXPECT_EQ (dashSpans (line, { 4, 2 }, 1), (Spans { { 0, 3 }, { 5, 9 }, { 11, 15 }, { 17, 20 } }));
    // The phase is taken modulo the period, also when negative: -1 is 5.
    EXPECT_EQ (dashSpans (line, { 4, 2 }, -1), (Spans { { 1, 5 }, { 7, 11 }, { 13, 17 }, { 19, 20 } }));
    // Adding three periods of 6 to -13 gives 5, and 12 is exactly two periods.
    EXPECT_EQ (dashSpans (line, { 4, 2 }, -13), dashSpans (line, { 4, 2 }, 5));
    EXPECT_EQ (dashSpans (line, { 4, 2 }, 12), dashSpans (line, { 4, 2 }, 0));
    // Each contour restarts the pattern.
    SkPath two = line;
    two.moveTo (0, 5).lineTo (5, 5);
    EXPECT_EQ (dashSpans (two, { 4, 2 }, 0), (Spans { { 0, 4 }, { 6, 10 }, { 12, 16 }, { 18, 20 }, { 0, 4 } }));
}

TEST (SkDashPathEffectTest, ClockwiseRoundRectDashStartsUpTheLeftSide)
{
    SkPath rrect;
    rrect.addRRect (SkRRect::MakeRectXY (SkRect::MakeLTRB (10, 10, 50, 40), 5, 5));
    // The gap is longer than the whole outline, so a single dash comes out and shows where the
    // contour starts and which way it runs.
    const SkScalar once[2] = { 6, 1000 };
    SkPath dashed;
    ASSERT_TRUE (SkDashPathEffect::Make (once, 2, 0)->filterPath (&dashed, rrect, Style::kStroke, 1));
    const auto dashes = dashesOf (dashed);
    ASSERT_EQ (dashes.size(), 1u);
    // The left side is straight from y 35 up to y 15, so 6 units from its lower end reach y 29.
    EXPECT_EQ (dashes[0].start, (SkPoint { 10, 35 }));
    EXPECT_NEAR (dashes[0].end.fX, 10, 1e-5);
    EXPECT_NEAR (dashes[0].end.fY, 29, 1e-4);
}

TEST (SkDashPathEffectTest, OnAClosedContourTheLastDashContinuesIntoTheFirst)
{
    SkPath square;
    square.addRRect (SkRRect::MakeRect (SkRect::MakeWH (10, 10))); // 40 long
    const SkScalar intervals[2] = { 10, 5 };                       // on 0-10, 15-25, 30-40
    SkPath dashed;
    // The contour starts at (0, 10) and goes up. The dashes on 30-40 and 0-10 meet there and
    // become one contour of length 20, which is emitted last; the dash on 15-25 comes first.
    ASSERT_TRUE (SkDashPathEffect::Make (intervals, 2, 0)->filterPath (&dashed, square, Style::kStroke, 1));
    const auto dashes = dashesOf (dashed);
    ASSERT_EQ (dashes.size(), 2u);
    EXPECT_EQ (dashes[1].start, (SkPoint { 10, 10 })); // 30: the bottom-right corner
    EXPECT_EQ (dashes[1].end, (SkPoint { 0, 0 }));     // on through the start to 10
    EXPECT_EQ (dashes[0].start, (SkPoint { 5, 0 }));
    // The measure covers the first contour, which is the separate dash of 10.
    EXPECT_FLOAT_EQ (SkPathMeasure (dashed, false).getLength(), 10);
}

TEST (SkDashPathEffectTest, FillsAreNotDashedAndHugeDashCountsAreLeftUndashed)
{
    const SkScalar intervals[2] = { 4, 2 };
    const auto effect = SkDashPathEffect::Make (intervals, 2, 0);
    SkPath result;
    EXPECT_FALSE (effect->filterPath (&result, horizontalLine (20), Style::kFill, 1));

    // A period of 0.0002 over a length of 10000 would make 50 million dashes.
    const SkScalar tiny[2] = { 1e-4f, 1e-4f };
    EXPECT_FALSE (SkDashPathEffect::Make (tiny, 2, 0)->filterPath (&result, horizontalLine (1e4f), Style::kStroke, 1));

    // One NaN point makes the effect decline the path, even though its first line is valid.
    SkPath broken = horizontalLine (20);
    broken.lineTo (NAN, 0);
    EXPECT_FALSE (effect->filterPath (&result, broken, Style::kStroke, 1));
}
