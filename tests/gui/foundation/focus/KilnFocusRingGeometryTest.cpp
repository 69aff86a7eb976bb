// The focus ring's outlines for each shape and the dashes fitted to an
// outline's length: always a whole number of periods, and no dashes (a solid
// outline) where not even one period fits.

#include "gui/foundation/focus/KilnFocusRingGeometry.h"
#include "platform/skia/path/SkPathMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// The element is 40 x 20 at the origin and the ring keeps its default outset, so the grown box
// runs from -3, -3 to 43, 23 and measures 46 x 26. The expected numbers below rest on these
// values.
KilnFocusRing::Data ringOfShape (int shape, float cornerRadius = 0.0f)
{
    KilnFocusRing::Data ring;
    ring.shape = shape;
    ring.x = 0.0f;
    ring.y = 0.0f;
    ring.width = 40.0f;
    ring.height = 20.0f;
    ring.cornerRadius = cornerRadius;
    return ring; // outset 3
}

// SkPathMeasure starts on the first contour and is not moved on here, so the second of two lines
// is not counted. Passing false keeps open outlines open; forcing them closed would add the way
// back to the start.
float firstContourLength (const SkPath& path)
{
    return SkPathMeasure (path, false, 1.0f).getLength();
}

struct OutlineCase
{
    const char* name;
    int shape;
    float cornerRadius;
    SkRect bounds;
    float length; ///< of the first contour
};

TEST (KilnFocusRingGeometry, EachShapeHasItsOutline)
{
    const float diagonal = std::hypot (40.0f, 20.0f);
    // The radius grows with the box, 4 + 3 = 7, which leaves straight sides of 46 - 14 = 32 and 26
    // - 14 = 12. Two of each give 88 and the four corners make one full circle of about 43.98,
    // together about 131.98.
    const float roundedPerimeter = 2.0f * ((46.0f - 14.0f) + (26.0f - 14.0f)) + 2.0f * float (M_PI) * 7.0f;
    const OutlineCase cases[] = {
        { "square rectangle grown by the outset", 0, 0.0f, SkRect::MakeLTRB (-3, -3, 43, 23), 2.0f * (46.0f + 26.0f) },
        { "rounded corners grow with the outset", 0, 4.0f, SkRect::MakeLTRB (-3, -3, 43, 23), roundedPerimeter },
        { "diagonal line", 1, 0.0f, SkRect::MakeLTRB (0, 0, 40, 20), diagonal },
        { "bracket open on the left", 2, 4.0f, SkRect::MakeLTRB (0, -3, 43, 23), std::nanf ("") },
        { "two lines, the lower 2 further out", 3, 0.0f, SkRect::MakeLTRB (0, -3, 43, 25), 43.0f },
        { "an unknown shape is the diagonal", 7, 0.0f, SkRect::MakeLTRB (0, 0, 40, 20), diagonal },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto path = KilnFocusRingGeometry::makePath (ringOfShape (c.shape, c.cornerRadius));
        const auto bounds = path.getBounds();
        EXPECT_NEAR (bounds.fLeft, c.bounds.fLeft, 1e-4f);
        EXPECT_NEAR (bounds.fTop, c.bounds.fTop, 1e-4f);
        EXPECT_NEAR (bounds.fRight, c.bounds.fRight, 1e-4f);
        EXPECT_NEAR (bounds.fBottom, c.bounds.fBottom, 1e-4f);
        // NaN marks the bracket, whose length is only bounded, in the next test. Comparing with
        // NaN here would fail whatever the path.
        if (! std::isnan (c.length))
        {
            EXPECT_NEAR (firstContourLength (path), c.length, 0.05f);
        }
    }
}

TEST (KilnFocusRingGeometry, BracketRunsFromTopLeftRoundTheRightToBottomLeft)
{
    const auto path = KilnFocusRingGeometry::makePath (ringOfShape (2, 4.0f));
    SkPoint last {};
    ASSERT_TRUE (path.getLastPt (&last));
    EXPECT_EQ (last, (SkPoint { 0.0f, 23.0f }));

    // Straight parts 39 + 18 + 39 units, plus two conic corners a little
    // shorter than their two 4-unit legs.
    const float length = firstContourLength (path);
    // A corner cannot be shorter than its chord, 4 times the square root of 2 or about 5.66, nor
    // as long as its two legs together, so the whole length must lie between 107.2 and 112.
    EXPECT_GT (length, 96.0f + 2.0f * 5.6f);
    EXPECT_LT (length, 96.0f + 2.0f * 8.0f);
}

TEST (KilnFocusRingGeometry, TransformBecomesTheCanvasMatrix)
{
    // Six different coefficients, so that swapped or transposed ones show: the point 1, 2 must
    // land on 2 + 1 + 7 = 10 and -0.25 + 6 + 11 = 16.75.
    const auto transform = juce::AffineTransform (2.0f, 0.5f, 7.0f, -0.25f, 3.0f, 11.0f);
    const auto mapped = KilnFocusRingGeometry::makeMatrix (transform).mapXY (1.0f, 2.0f);
    float x = 1.0f, y = 2.0f;
    transform.transformPoint (x, y);
    EXPECT_FLOAT_EQ (mapped.fX, x);
    EXPECT_FLOAT_EQ (mapped.fY, y);
}

struct DashCase
{
    float length, dashOn, dashOff;
    int periods; ///< 0: no dashes
};

TEST (KilnFocusRingGeometry, DashesFitAWholeNumberOfPeriods)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const DashCase cases[] = {
        { 110.0f, 4.0f, 3.0f, 16 },  // 15.71 periods round up
        { 144.0f, 4.0f, 3.0f, 21 },  // 20.57
        { 101.5f, 4.0f, 3.0f, 15 },  // 14.5 rounds away from zero
        { 7.0f, 4.0f, 3.0f, 1 },     // exactly one
        { 3.5f, 4.0f, 3.0f, 1 },     // half a period still makes one
        { 3.4f, 4.0f, 3.0f, 0 },     // too short: solid
        { 0.0f, 4.0f, 3.0f, 0 },     // nothing to dash
        { 50.0f, 3.0f, 2.0f, 10 },   // the toggle's pattern
        { 50.0f, 0.0f, 0.0f, 0 },    // no pattern at all
        { 50.0f, -1.0f, 3.0f, 0 },   // a negative dash
        { infinity, 4.0f, 3.0f, 0 }, // an outline of no finite length
        { std::nanf (""), 4.0f, 3.0f, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "length " << c.length << ", dash " << c.dashOn << ", gap " << c.dashOff);
        const auto dashes = KilnFocusRingGeometry::fitDashes (c.length, c.dashOn, c.dashOff, 0.0f);
        // An empty result must not be dereferenced, so the solid cases end here.
        if (c.periods == 0)
        {
            EXPECT_FALSE (dashes.has_value());
            continue;
        }
        ASSERT_TRUE (dashes.has_value());
        EXPECT_EQ (dashes->periods, c.periods);
        const float period = dashes->intervals[0] + dashes->intervals[1];
        // The periods must add up to the outline again, as 16 of 6.875 make 110; the tolerance
        // scales with the length.
        EXPECT_NEAR (float (c.periods) * period, c.length, c.length * 1e-6f);
        // Dash and gap are stretched by the same factor, so their ratio survives the fit.
        EXPECT_NEAR (dashes->intervals[0] / dashes->intervals[1], c.dashOn / c.dashOff, 1e-5f);
        EXPECT_TRUE (std::isfinite (dashes->intervals[0]) && std::isfinite (dashes->intervals[1]));
    }
}

TEST (KilnFocusRingGeometry, RingOf110UnitsGetsSixteenPeriodsOf6875)
{
    // 110 / 7 rounds to 16, which makes the period 6.875, split 4 to 3. The phase goes in as a
    // share of a period and comes out in units, so -0.5 becomes -3.4375.
    const auto dashes = KilnFocusRingGeometry::fitDashes (110.0f, 4.0f, 3.0f, -0.5f);
    ASSERT_TRUE (dashes.has_value());
    EXPECT_NEAR (dashes->intervals[0], 3.9286f, 1e-4f);
    EXPECT_NEAR (dashes->intervals[1], 2.9464f, 1e-4f);
    EXPECT_NEAR (dashes->phase, -0.5f * 6.875f, 1e-4f);
}
} // namespace
