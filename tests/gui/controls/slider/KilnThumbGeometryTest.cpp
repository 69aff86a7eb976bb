// The thumb's geometry without a component: Master Pan's thumb turned by 44
// degrees about its centre on the track's middle, the Amount thumbs moved to
// their track, the range roles' offsets, points just inside and outside the
// turned rounded thumb, and where the thumb's centre goes for a value.

#include "gui/controls/slider/KilnThumbGeometry.h"
#include "product/KilnParameterIndex.h"
#include "product/KilnParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Negative because screen y grows downwards, so a negative angle lifts the thumb's right end.
const double tilt = -44.0 * 3.14159265358979323846 / 180.0;

// The row's own control length serves as the thumb's width, so the geometry matches the product's
// table unless a test copies and edits a row itself.
KilnSliderGeometry geometryOf (unsigned index, int role = KilnSliderGeometry::standalone)
{
    const auto& row = KilnParameterTable::records()[index];
    return KilnSliderGeometry::of (row, role, static_cast<float> (row.controlLength));
}

// The box is returned before thumbTransform is applied, so its centre is not yet a screen
// position: Master Pan's lies at y 0 until the transform moves it to 40. The 3 is spare room
// beyond the thumb's half width; 22.5 + 3 fits in the 45 beside Master Pan's track, so it shifts
// nothing here.
KilnThumbBox thumbAt (const KilnSliderGeometry& g, float value)
{
    const auto centre = thumbTargetCentre (g, value, g.thumbWidth, 3.0f);
    return KilnThumbBox::around (centre[0], centre[1], g.thumbWidth, g.thumbHeight);
}

/** The screen point `along` pixels along the turned thumb's long side and
    `across` down its short side from its centre (195.5, 40) at value 0.5. */
std::array<float, 2> masterPanPoint (double along, double across)
{
    // A plain rotation, worked out apart from thumbTransform so that the two can be compared. For
    // (22.5, -10) it gives about (204.7, 17.2).
    return { static_cast<float> (195.5 + along * std::cos (tilt) - across * std::sin (tilt)),
             static_cast<float> (40.0 + along * std::sin (tilt) + across * std::cos (tilt)) };
}
} // namespace

TEST (ThumbGeometry, MasterPansThumbIsTurnedAboutItsCentreOnTheTracksMiddle)
{
    const auto g = geometryOf (KilnParam::MasterPan);
    ASSERT_EQ (g.thumbWidth, 45.0f);
    // The track runs from x 45 to 346, so value 0.5 falls at 45 + 301 / 2 = 195.5.
    ASSERT_EQ (g.track, (KilnRectF { 45, 0, 301, 80 }));
    const auto thumb = thumbAt (g, 0.5f);
    EXPECT_FLOAT_EQ (thumb.centreX(), 195.5f);
    EXPECT_FLOAT_EQ (thumb.centreY(), 0.0f);

    // The 80 is the track's height; the transform brings the thumb from y 0 to half of it.
    const auto t = thumbTransform (g, thumb, 80.0f, true);
    const auto centre = t.map (thumb.centreX(), thumb.centreY());
    EXPECT_NEAR (centre[0], 195.5f, 1e-4f);
    EXPECT_NEAR (centre[1], 40.0f, 1e-4f);

    // The top-right corner, 22.5 right of and 10 above the centre, turned upwards.
    const auto corner = t.map (thumb.x + thumb.width, thumb.y);
    const auto expected = masterPanPoint (22.5, -10.0);
    EXPECT_NEAR (corner[0], expected[0], 1e-4f);
    EXPECT_NEAR (corner[1], expected[1], 1e-4f);
    // Guards the direction of the turn: unturned, this corner would stay at y 30, and the opposite
    // tilt would put it lower on the screen.
    EXPECT_LT (corner[1], 40.0f - 10.0f) << "the right end rises";

    // Turning about the centre must leave the centre where it was, so this agrees with the mapped
    // point above.
    const auto bounded = transformedThumbCentre (t, thumb);
    EXPECT_NEAR (bounded[0], 195.5f, 1e-4f);
    EXPECT_NEAR (bounded[1], 40.0f, 1e-4f);
}

TEST (ThumbGeometry, PointsJustInsideAndOutsideTheTurnedRoundedThumb)
{
    const auto g = geometryOf (KilnParam::MasterPan); // corner radius 4
    const auto thumb = thumbAt (g, 0.5f);
    const auto t = thumbTransform (g, thumb, 80.0f, true);

    // Offsets are in the thumb's own axes. With half sizes 22.5 and 10 and a tolerance of 1, the
    // limits are 23.5 along and 11 across. The corner's rounding is centred at (18.5, 6): (22.4,
    // 9.9) is about 5.5 from it, beyond radius 4 plus 1, while (20.5, 8) is only about 2.8 away.
    const struct
    {
        const char* where;
        double along, across;
        bool inside;
    } cases[] = {
        { "centre", 0, 0, true },
        { "inside the long end", 21.5, 0, true },
        { "within the tolerance of the long end", 23.4, 0, true },
        { "past the tolerance of the long end", 23.7, 0, false },
        { "within the tolerance of the short side", 0, -10.9, true },
        { "past the tolerance of the short side", 0, 11.2, false },
        { "the rectangle's corner, cut away by the rounding", 22.4, 9.9, false },
        { "just inside the rounding", 20.5, 8.0, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        const auto p = masterPanPoint (c.along, c.across);
        EXPECT_EQ (isInsideThumb (g, t, thumb, p[0], p[1], 1.0f), c.inside);
    }

    // Inside the unturned box, outside the turned one.
    EXPECT_FALSE (isInsideThumb (g, t, thumb, 195.5f + 20.0f, 40.0f + 8.0f, 1.0f));
}

TEST (ThumbGeometry, AmountThumbsSitOnTheirTracksMiddleWithValueOneAtTheTop)
{
    const auto g = geometryOf (KilnParam::LevelPanAmt);
    ASSERT_EQ (g.track, (KilnRectF { 0, 18, 97, 162 }));
    for (const float value : { 0.0f, 0.25f, 1.0f })
    {
        SCOPED_TRACE (value);
        const auto thumb = thumbAt (g, value);
        // The box has to go through the transform before comparing, since its x is not yet on the
        // track's middle, 97 / 2 = 48.5.
        const auto centre = thumbTransform (g, thumb, 180.0f, true).map (thumb.centreX(), thumb.centreY());
        EXPECT_FLOAT_EQ (centre[0], 48.5f);
        // Screen y runs against the value: 0 gives 180, 0.25 gives 139.5 and 1 gives 18.
        EXPECT_FLOAT_EQ (centre[1], 18.0f + (1.0f - value) * 162.0f);
    }
}

TEST (ThumbGeometry, RangeRolesMoveTheThumbToTheirEdgeAndTowardsTheMiddle)
{
    auto base = geometryOf (KilnParam::MasterPan);
    const struct
    {
        int role;
        int style;
        float value;
        // Passed as thumbTransform's last argument; false drops the sideways shift but keeps the
        // move to the edge.
        bool offset;
        // The shift changes sign across the track: t is 1 at value 0, 0 at 0.5 and -1 at 1, so dx
        // runs from 7.425 to -7.425. The lower thumb mirrors dy from the bottom, 80 - 15.5 = 64.5.
        float dx, dy;
    } cases[] = {
        // dx = 45 x 0.165 x t, t = 1 at the track's left end; dy = 5.5 + 5 + 20 / 4.
        { KilnSliderGeometry::upperThumb, 0, 0.0f, true, 45.0f * 0.165f, 15.5f },
        { KilnSliderGeometry::upperThumb, 0, 0.5f, true, 0.0f, 15.5f },
        { KilnSliderGeometry::lowerThumb, 0, 1.0f, true, -45.0f * 0.165f, 80.0f - 15.5f },
        { KilnSliderGeometry::lowerThumb, 0, 1.0f, false, 0.0f, 80.0f - 15.5f },
        // Style 10: a square thumb, its height over 12.
        { KilnSliderGeometry::upperThumb, 10, 0.5f, true, 0.0f, 5.5f + 5.0f + 45.0f / 12.0f },
        { 3, 0, 0.0f, true, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "role " << c.role << " style " << c.style << " value " << c.value);
        // A copy, so the changed style stays out of the shared table; it must be set before the
        // geometry is built from the row.
        auto row = KilnParameterTable::records()[KilnParam::MasterPan];
        row.drawStyle = c.style;
        const auto g = KilnSliderGeometry::of (row, c.role, 45.0f);
        const auto thumb = thumbAt (g, c.value);
        const auto t = thumbTransform (g, thumb, 80.0f, c.offset);
        EXPECT_EQ (t.a, 1.0f) << "never turned";
        EXPECT_EQ (t.b, 0.0f);
        EXPECT_NEAR (t.tx, c.dx, 1e-4f);
        EXPECT_NEAR (t.ty, c.dy, 1e-4f);
    }
    EXPECT_EQ (base.rangePadding, 0.0f);
}

TEST (ThumbGeometry, ShownValueAndBesideTextStylesAreNotTurned)
{
    auto row = KilnParameterTable::records()[KilnParam::MasterPan];
    row.drawStyle = 11;
    const auto beside = KilnSliderGeometry::of (row, 0, 45.0f);
    const auto besideT = thumbTransform (beside, thumbAt (beside, 0.5f), 80.0f, true);
    // Half the thumb's width of 45; this style gets a sideways shift and no move down to the
    // track's middle.
    EXPECT_EQ (besideT.tx, 22.5f);
    EXPECT_EQ (besideT.ty, 0.0f);

    row.drawStyle = 10;
    const auto square = KilnSliderGeometry::of (row, 0, 45.0f);
    // Style 10 takes its height from the width, making the thumb square.
    EXPECT_EQ (square.thumbHeight, 45.0f);
    const auto squareT = thumbTransform (square, thumbAt (square, 0.5f), 80.0f, true);
    EXPECT_EQ (squareT.a, 1.0f);
    EXPECT_EQ (squareT.b, 0.0f);
    EXPECT_EQ (squareT.ty, 40.0f) << "moved to the track's middle";
}

TEST (ThumbGeometry, TheTargetCentreHonoursReversalAndKeepsAGrownThumbInside)
{
    auto row = KilnParameterTable::records()[KilnParam::MasterPan]; // bounds 391 wide, track 45..346
    row.inverted = true;
    const auto reversed = KilnSliderGeometry::of (row, 0, 45.0f);
    // Reversal swaps the ends: value 1 lands on the track's left end, 45, and value 0 on its
    // right, 346.
    EXPECT_FLOAT_EQ (thumbTargetCentre (reversed, 1.0f, 45.0f, 3.0f)[0], 45.0f);
    EXPECT_FLOAT_EQ (thumbTargetCentre (reversed, 0.0f, 45.0f, 3.0f)[0], 346.0f);

    row.inverted = false;
    row.drawStyle = 10;
    const auto square = KilnSliderGeometry::of (row, 0, 45.0f);
    // A 120-wide thumb reaches 2 + 60 from its centre; the room is 45.
    const float room = std::min (45.0f, row.bounds.width - 346.0f);
    // Both sides leave 45, so the excess is 62 - 45 = 17 and the end centres become 62 and 329.
    // The thumb's edges then stop at 2 and 389 of the 391 wide bounds, while the middle value
    // needs no correction.
    const float excess = 62.0f - room;
    EXPECT_FLOAT_EQ (thumbTargetCentre (square, 0.0f, 120.0f, 2.0f)[0], 45.0f + excess);
    EXPECT_FLOAT_EQ (thumbTargetCentre (square, 1.0f, 120.0f, 2.0f)[0], 346.0f - excess);
    EXPECT_FLOAT_EQ (thumbTargetCentre (square, 0.5f, 120.0f, 2.0f)[0], 195.5f);
}

TEST (ThumbGeometry, AThumbWithoutAUsableSizeTakesNoPoint)
{
    // The tested point is each box's own origin, so the tolerance of 1 could accept it if the size
    // were not checked first. NaN needs care because every ordered comparison with it is false, so
    // a test for width <= 0 alone would let it through.
    const auto g = geometryOf (KilnParam::MasterPan);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& box : { KilnThumbBox { 0, 0, nan, 20 }, KilnThumbBox { 0, 0, 45, -1 }, KilnThumbBox { 0, 0, 0, 20 } })
        EXPECT_FALSE (isInsideThumb (g, {}, box, 0.0f, 0.0f, 1.0f));
}
