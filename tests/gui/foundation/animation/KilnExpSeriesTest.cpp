// The exponential series: exact at 0, the editor's e^-5 as five divisions by
// the single-precision e, close to std::exp over the range in use, and no
// argument that recurses or loops without end.

#include "gui/foundation/animation/KilnExpSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST (ExpSeries, IsExactlyOneAtZeroAndFiveDivisionsAtMinusFive)
{
    EXPECT_EQ (expSeries (0.0f), 1.0f);

    float fiveDivisions = 1.0f;
    for (int i = 0; i < 5; ++i)
        fiveDivisions /= 2.7182817f;
    EXPECT_EQ (expSeries (-5.0f), fiveDivisions);
}

TEST (ExpSeries, FollowsStdExpOverTheRangeInUse)
{
    for (float x = -20.0f; x <= 8.0f; x += 0.125f)
    {
        const double expected = std::exp (static_cast<double> (x));
        const double relative = std::fabs (expSeries (x) - expected) / expected;
        // Single precision, plus one rounded division per unit below zero.
        EXPECT_LT (relative, 4.0e-7 * (1.0 + std::fabs (std::fmin (x, 0.0f)))) << "x = " << x;
    }
}

TEST (ExpSeries, AHalfStepBelowZeroIsTheSeriesAtAHalfDividedOnce)
{
    EXPECT_EQ (expSeries (-0.5f), expSeries (0.5f) / 2.7182817f);
    EXPECT_EQ (expSeries (-2.25f), expSeries (0.75f) / 2.7182817f / 2.7182817f / 2.7182817f);
}

TEST (ExpSeries, FarArgumentsEndAtOnce)
{
    EXPECT_EQ (expSeries (-150.0f), 0.0f) << "the divisions underflow to zero";
    EXPECT_EQ (expSeries (-1.0e6f), 0.0f);
    EXPECT_EQ (expSeries (-1.0e30f), 0.0f) << "adding 1 would no longer change the argument";
    EXPECT_EQ (expSeries (-std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ (expSeries (200.0f), std::numeric_limits<float>::infinity());
    EXPECT_TRUE (std::isnan (expSeries (std::numeric_limits<float>::quiet_NaN())));
}
