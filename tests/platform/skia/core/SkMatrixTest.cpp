/*
 * Maps single points through matrices and compares them with results worked out by hand, since
 * order and sign mistakes show up directly in the coordinates. The pre-operations are checked to
 * act on the point before the existing matrix does. Inversion reports failure through its return
 * value, so a caller has to check that before using the result.
 */
#include "platform/skia/core/SkMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (SkMatrixTest, PreConcatAppliesTheNewTransformFirst)
{
    SkMatrix m = SkMatrix::Translate (10, 20);
    m.preScale (2, 3);
    // Scaling first gives 2 + 10 and 3 + 20. The other order would give (22, 63).
    const SkPoint p = m.mapXY (1, 1);
    EXPECT_FLOAT_EQ (p.fX, 12);
    EXPECT_FLOAT_EQ (p.fY, 23);
}

TEST (SkMatrixTest, RotationTurnsClockwiseOnScreenAboutItsPoint)
{
    // With y growing downwards, a turn from (1, 0) to (0, 1) is clockwise on screen.
    const SkPoint quarter = SkMatrix::RotateDeg (90).mapXY (1, 0);
    EXPECT_EQ (quarter.fX, 0.0f) << "snapped to exactly zero";
    EXPECT_EQ (quarter.fY, 1.0f);

    SkMatrix aboutPoint;
    aboutPoint.setRotate (-44, 10, 5);
    const SkPoint fixed = aboutPoint.mapXY (10, 5);
    EXPECT_FLOAT_EQ (fixed.fX, 10);
    EXPECT_FLOAT_EQ (fixed.fY, 5);
    const SkPoint turned = aboutPoint.mapXY (20, 5);
    const double radians = -44.0 * 3.14159265358979323846 / 180.0;
    EXPECT_NEAR (turned.fX, 10 + 10 * std::cos (radians), 1e-5);
    EXPECT_NEAR (turned.fY, 5 + 10 * std::sin (radians), 1e-5) << "negative angles turn upwards";

    SkMatrix m = SkMatrix::Translate (3, 4);
    m.preRotate (180, 0, 0);
    // The half turn takes (1, 1) to (-1, -1), and the translation then moves it to (2, 3).
    const SkPoint p = m.mapXY (1, 1);
    EXPECT_FLOAT_EQ (p.fX, 2);
    EXPECT_FLOAT_EQ (p.fY, 3) << "the rotation applies first";
}

TEST (SkMatrixTest, SixAffineValuesMapAsTheyDoInATwoByThreeTransform)
{
    // x' = a x + c y + tx, y' = b x + d y + ty with a=1, b=2, c=3, d=4, tx=5, ty=6.
    const SkMatrix m = SkMatrix::MakeAll (1, 3, 5, 2, 4, 6, 0, 0, 1);
    // MakeAll reads row by row, so c comes before b in its arguments.
    const SkPoint p = m.mapXY (1, 10);
    EXPECT_FLOAT_EQ (p.fX, 1 + 30 + 5);
    EXPECT_FLOAT_EQ (p.fY, 2 + 40 + 6);
    EXPECT_FALSE (m.hasPerspective());
    EXPECT_TRUE (SkMatrix::MakeAll (1, 0, 0, 0, 1, 0, 0.5f, 0, 1).hasPerspective());
}

TEST (SkMatrixTest, InverseUndoesTheMatrixAndSingularMatricesHaveNone)
{
    // The determinant is 2 x 3 - 1 x (-1) = 7, so an inverse exists; (4, -2) maps to (11, -3) and
    // back.
    const SkMatrix m = SkMatrix::MakeAll (2, 1, 5, -1, 3, 7, 0, 0, 1);
    SkMatrix inverse;
    ASSERT_TRUE (m.invert (&inverse));
    const SkPoint back = inverse.mapPoint (m.mapXY (4, -2));
    EXPECT_NEAR (back.fX, 4, 1e-5);
    EXPECT_NEAR (back.fY, -2, 1e-5);

    EXPECT_FALSE (SkMatrix::Scale (0, 1).invert (&inverse));
    EXPECT_FALSE (SkMatrix::Scale (NAN, 1).invert (&inverse));
}

TEST (SkMatrixTest, RadiusAndScaleFollowTheStretch)
{
    // A radius grows by the geometric mean of the two scales, here the square root of 2 x 8.
    EXPECT_FLOAT_EQ (SkMatrix::Scale (2, 8).mapRadius (1), 4);
    EXPECT_FLOAT_EQ (SkMatrix::Scale (2, 8).getMaxScale(), 8);
    // The diagonal is zero here, so the scale cannot be read from it alone.
    SkMatrix rotated = SkMatrix::MakeAll (0, -3, 0, 3, 0, 0, 0, 0, 1); // 90 degrees, scale 3
    EXPECT_FLOAT_EQ (rotated.mapRadius (2), 6);
    EXPECT_NEAR (rotated.getMaxScale(), 3, 1e-6);
}
