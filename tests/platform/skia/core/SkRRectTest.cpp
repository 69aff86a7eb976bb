/*
 * Builds rounded rectangles from a rectangle and one pair of radii, then checks how the radii are
 * adjusted to fit, to follow an outset and to cope with bad input. Bad edges make the whole shape
 * empty, while bad radii merely make it square.
 */
#include "platform/skia/core/SkRRect.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// Fits shapes whose four corners share the same radii; the corner in the message tells which one
// is off.
void expectRadii (const SkRRect& rrect, SkScalar x, SkScalar y)
{
    for (auto corner : { SkRRect::kUpperLeft_Corner, SkRRect::kUpperRight_Corner, SkRRect::kLowerRight_Corner, SkRRect::kLowerLeft_Corner })
    {
        EXPECT_FLOAT_EQ (rrect.radii (corner).fX, x) << "corner " << corner;
        EXPECT_FLOAT_EQ (rrect.radii (corner).fY, y) << "corner " << corner;
    }
}
} // namespace

TEST (SkRRectTest, RadiiTooLargeForTheSidesShrinkTogether)
{
    // 2 x 30 > 40 wide: both radii scale by 40/60.
    const auto rrect = SkRRect::MakeRectXY (SkRect::MakeWH (40, 100), 30, 15);
    // The height alone would fit, as 2 x 15 is below 100, but y shrinks by the same factor to keep
    // the corner's proportions: 15 x 40/60 = 10.
    expectRadii (rrect, 20, 10);
}

TEST (SkRRectTest, OutsetGrowsRoundedCornersAndKeepsSquareOnesSquare)
{
    auto rounded = SkRRect::MakeRectXY (SkRect::MakeLTRB (10, 10, 50, 30), 4, 4);
    rounded.outset (3, 3);
    EXPECT_EQ (rounded.rect(), SkRect::MakeLTRB (7, 7, 53, 33));
    expectRadii (rounded, 7, 7);

    auto square = SkRRect::MakeRectXY (SkRect::MakeLTRB (10, 10, 50, 30), 0, 0);
    // A radius of 0 stays 0 instead of growing to 3.
    square.outset (3, 3);
    EXPECT_EQ (square.rect(), SkRect::MakeLTRB (7, 7, 53, 33));
    EXPECT_TRUE (square.isRect());
}

TEST (SkRRectTest, EmptyOrNonFiniteInputGivesSquareCornersOrAnEmptyShape)
{
    const SkScalar nan = std::numeric_limits<SkScalar>::quiet_NaN();
    EXPECT_TRUE (SkRRect::MakeRectXY (SkRect::MakeLTRB (0, 0, 0, 10), 3, 3).isEmpty());
    EXPECT_TRUE (SkRRect::MakeRectXY (SkRect::MakeLTRB (0, nan, 10, 10), 3, 3).isEmpty());
    EXPECT_TRUE (SkRRect::MakeRectXY (SkRect::MakeWH (10, 10), nan, 3).isRect());
    EXPECT_TRUE (SkRRect::MakeRectXY (SkRect::MakeWH (10, 10), -2, 3).isRect());

    auto shrunk = SkRRect::MakeRectXY (SkRect::MakeWH (10, 10), 2, 2);
    // Taking 6 from both sides of 10 leaves less than nothing, which counts as empty.
    shrunk.inset (6, 6);
    EXPECT_TRUE (shrunk.isEmpty());
}
