/*
 * Breaks paths into short pieces and checks that the joints between them are pushed sideways by a
 * bounded amount that repeats from draw to draw. Point counts show how the length was divided, and
 * the offsets from a horizontal line show the jitter itself.
 */
#include "platform/skia/effects/SkDiscretePathEffect.h"
#include "platform/skia/path/SkPathPriv.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Style = SkPathEffect::DrawStyle;

SkPath jittered (const SkPath& path, SkScalar segment, SkScalar deviation, Style style = Style::kStroke)
{
    SkPath result;
    // The effect is used without a null check, so segment and deviation have to be valid; refused
    // values are tested on Make directly.
    EXPECT_TRUE (SkDiscretePathEffect::Make (segment, deviation)->filterPath (&result, path, style, 1));
    return result;
}
} // namespace

TEST (SkDiscretePathEffectTest, JointsMoveSidewaysWithinTheDeviation)
{
    SkPath line;
    line.moveTo (0, 0).lineTo (100, 0);
    const SkPath result = jittered (line, 5, 3);
    // 100 / 5 gives 20 pieces and so 21 points.
    EXPECT_EQ (result.countPoints(), 21);
    SkScalar largest = 0;
    for (const SkPoint p : SkPathPriv::Points (result))
    {
        EXPECT_LE (std::abs (p.fY), 3.0f);
        largest = std::max (largest, std::abs (p.fY));
    }
    EXPECT_GT (largest, 1.0f) << "the line was not jittered";
    EXPECT_EQ (result, jittered (line, 5, 3)) << "jitter must be the same on every draw";
}

TEST (SkDiscretePathEffectTest, ClosedContoursStayClosedAndShortOnesStayAsTheyAre)
{
    SkPath square;
    square.addRRect (SkRRect::MakeRect (SkRect::MakeWH (40, 40)));
    const SkPath result = jittered (square, 10, 2, Style::kFill);
    // The outline of 160 gives 16 pieces; the start point is not repeated, since the close verb
    // returns to it.
    EXPECT_EQ (result.countPoints(), 16);
    EXPECT_EQ (SkPathPriv::Verbs (result).back(), SkPathVerb::kClose);

    SkPath shortLine;
    shortLine.moveTo (0, 0).lineTo (15, 0);
    // 15 is less than two segments of 10, so the line stays flat.
    const SkPath unchanged = jittered (shortLine, 10, 2);
    for (const SkPoint p : SkPathPriv::Points (unchanged))
        EXPECT_EQ (p.fY, 0);

    EXPECT_EQ (SkDiscretePathEffect::Make (0, 2), nullptr);
    EXPECT_EQ (SkDiscretePathEffect::Make (5, NAN), nullptr);
}
