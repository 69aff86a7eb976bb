/*
 * Compares measured path lengths with exact geometry, or with a fine numeric sum where a conic has
 * no simple formula. It also pins down which contour is measured when a path has several, and that
 * empty or non-finite paths measure 0.
 */
#include "platform/skia/path/SkPathMeasure.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** Arc length of a rational quadratic by fine summation. */
double conicLength (SkPoint p0, SkPoint p1, SkPoint p2, double w)
{
    double length = 0;
    SkPoint previous = p0;
    constexpr int steps = 200000;
    for (int i = 1; i <= steps; ++i)
    {
        // The denominator d is what the weight w adds over a plain quadratic; with w at 1 it is
        // always 1.
        const double t = double (i) / steps, u = 1 - t;
        const double d = u * u + 2 * w * t * u + t * t;
        const SkPoint p { SkScalar ((u * u * p0.fX + 2 * w * t * u * p1.fX + t * t * p2.fX) / d),
                          SkScalar ((u * u * p0.fY + 2 * w * t * u * p1.fY + t * t * p2.fY) / d) };
        length += (p - previous).length();
        previous = p;
    }
    return length;
}
} // namespace

TEST (SkPathMeasureTest, LengthsOfLinesCurvesAndRoundRects)
{
    SkPath line;
    line.moveTo (0, 0).lineTo (3, 4).lineTo (3, 10);
    // The first line is a 3-4-5 triangle's long side and the second is 6 long. Forcing the contour
    // closed adds the way back from (3, 10) to the start.
    EXPECT_FLOAT_EQ (SkPathMeasure (line, false).getLength(), 11);
    EXPECT_NEAR (SkPathMeasure (line, true).getLength(), 11 + std::hypot (3.0, 10.0), 1e-4);

    SkPath rounded;
    rounded.addRRect (SkRRect::MakeRectXY (SkRect::MakeWH (100, 50), 10, 10));
    // The radii take 20 off each side, leaving 80 and 30, and the four corners make one full
    // circle.
    EXPECT_NEAR (SkPathMeasure (rounded, false).getLength(), 2 * (80 + 30) + 2 * M_PI * 10, 0.05);

    // The focus ring's bracket corner: a conic of weight 0.5.
    SkPath bracket;
    bracket.moveTo (0, 0).conicTo (20, 0, 20, 20, 0.5f);
    EXPECT_NEAR (SkPathMeasure (bracket, false).getLength(), conicLength ({ 0, 0 }, { 20, 0 }, { 20, 20 }, 0.5), 0.02);
}

TEST (SkPathMeasureTest, OnlyTheFirstContourWithALengthCounts)
{
    SkPath path;
    // The lone move and the line to its own start have no length and are passed over. The contour
    // of 7 is measured and the one of 100 after it is not.
    path.moveTo (5, 5).moveTo (1, 1).lineTo (1, 1).moveTo (0, 0).lineTo (0, 7).moveTo (0, 0).lineTo (100, 0);
    EXPECT_FLOAT_EQ (SkPathMeasure (path, false).getLength(), 7);
    EXPECT_EQ (SkPathMeasure (SkPath(), false).getLength(), 0);

    SkPath broken;
    broken.moveTo (0, 0).lineTo (NAN, 1);
    EXPECT_EQ (SkPathMeasure (broken, false).getLength(), 0);
}
