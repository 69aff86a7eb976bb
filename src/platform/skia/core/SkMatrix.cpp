/*
 * Builds, multiplies, inverts and applies 3 x 3 matrices held row by row, with points as columns,
 * so the translation sits in the third column. Values are stored as float, but products, inverses
 * and scale measures are worked out in double and rounded at the end. The factories fill their
 * result through MakeAll and setAll, and both in-place concatenations go through Concat.
 */
#include "platform/skia/core/SkMatrix.h"

#include <algorithm>
#include <iterator>
#include <cmath>

SkMatrix SkMatrix::Translate (SkScalar dx, SkScalar dy)
{
    return MakeAll (1, 0, dx, 0, 1, dy, 0, 0, 1);
}

SkMatrix SkMatrix::Scale (SkScalar sx, SkScalar sy)
{
    return MakeAll (sx, 0, 0, 0, sy, 0, 0, 0, 1);
}

namespace
{
/** sin or cos in float, with values within float precision of zero made zero. */
SkScalar trigSnappedToZero (double value)
{
    const auto single = static_cast<SkScalar> (value);
    // The limit is about 6e-8. The cosine of 90 degrees comes out near 6e-17 and becomes 0, so
    // quarter turns have no stray skew or scale.
    return std::abs (single) <= 1.0f / (1 << 24) ? 0.0f : single;
}
} // namespace

// A turn of 90 degrees about (10, 20) has sine 1 and cosine 0, giving the translation (30, 10),
// which maps (10, 20) to itself.
SkMatrix SkMatrix::RotateDeg (SkScalar degrees, SkScalar px, SkScalar py)
{
    const double radians = static_cast<double> (degrees) * 3.14159265358979323846 / 180.0;
    const SkScalar sine = trigSnappedToZero (std::sin (radians));
    const SkScalar cosine = trigSnappedToZero (std::cos (radians));
    // About (px, py): move the point to the origin, rotate, move it back.
    return MakeAll (cosine, -sine, px - cosine * px + sine * py, sine, cosine, py - sine * px - cosine * py, 0, 0, 1);
}

SkMatrix SkMatrix::MakeAll (SkScalar scaleX, SkScalar skewX, SkScalar transX,
                            SkScalar skewY, SkScalar scaleY, SkScalar transY,
                            SkScalar persp0, SkScalar persp1, SkScalar persp2)
{
    SkMatrix m;
    m.setAll (scaleX, skewX, transX, skewY, scaleY, transY, persp0, persp1, persp2);
    return m;
}

SkMatrix& SkMatrix::setAll (SkScalar scaleX, SkScalar skewX, SkScalar transX,
                            SkScalar skewY, SkScalar scaleY, SkScalar transY,
                            SkScalar persp0, SkScalar persp1, SkScalar persp2)
{
    const SkScalar all[9] = { scaleX, skewX, transX, skewY, scaleY, transY, persp0, persp1, persp2 };
    std::copy (std::begin (all), std::end (all), values);
    return *this;
}

// The result applies b first, then a. Concat (Translate (10, 0), Scale (2, 2)) takes x = 3 to 16;
// swapped, it gives 26. The separate product lets either operand be the matrix that is assigned
// afterwards.
SkMatrix SkMatrix::Concat (const SkMatrix& a, const SkMatrix& b)
{
    // Products in double so that chains of canvas transforms keep their precision.
    SkMatrix product;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
        {
            double sum = 0;
            for (int k = 0; k < 3; ++k)
                sum += double (a.values[row * 3 + k]) * double (b.values[k * 3 + column]);
            product.values[row * 3 + column] = SkScalar (sum);
        }
    return product;
}

// Here other acts on points before the present transform; in postConcat it acts after.
SkMatrix& SkMatrix::preConcat (const SkMatrix& other)
{
    return *this = Concat (*this, other);
}

SkMatrix& SkMatrix::postConcat (const SkMatrix& other)
{
    return *this = Concat (other, *this);
}

bool SkMatrix::hasPerspective() const
{
    // The comparison is exact: a bottom row of 0, 0, 2 counts as perspective too, and invert then
    // refuses it.
    return values[kMPersp0] != 0 || values[kMPersp1] != 0 || values[kMPersp2] != 1;
}

bool SkMatrix::isFinite() const
{
    return std::all_of (std::begin (values), std::end (values), [] (SkScalar v) { return std::isfinite (v); });
}

// On failure *inverse is left as it was. A null inverse just tests for invertibility, and inverse
// may point to this matrix, since the result is complete before it is stored.
bool SkMatrix::invert (SkMatrix* inverse) const
{
    if (hasPerspective() || ! isFinite())
        return false;

    const double a = values[kMScaleX], c = values[kMSkewX], tx = values[kMTransX];
    const double b = values[kMSkewY], d = values[kMScaleY], ty = values[kMTransY];
    const double determinant = a * d - b * c;
    if (determinant == 0 || ! std::isfinite (1.0 / determinant))
        return false;

    const double s = 1.0 / determinant;
    // For scale 2 and translation 10 on both axes the determinant is 4, giving scale 0.5 and
    // translation -5.
    const SkMatrix result = MakeAll (SkScalar (d * s), SkScalar (-c * s), SkScalar ((c * ty - d * tx) * s),
                                     SkScalar (-b * s), SkScalar (a * s), SkScalar ((b * tx - a * ty) * s),
                                     0, 0, 1);
    // An inverse may fit double but not float: a scale of 1e-40 would need 1e40.
    if (! result.isFinite())
        return false;
    if (inverse != nullptr)
        *inverse = result;
    return true;
}

SkPoint SkMatrix::mapXY (SkScalar x, SkScalar y) const
{
    const SkScalar mappedX = values[kMScaleX] * x + values[kMSkewX] * y + values[kMTransX];
    const SkScalar mappedY = values[kMSkewY] * x + values[kMScaleY] * y + values[kMTransY];
    if (! hasPerspective())
        return { mappedX, mappedY };

    const SkScalar w = values[kMPersp0] * x + values[kMPersp1] * y + values[kMPersp2];
    return { mappedX / w, mappedY / w };
}

void SkMatrix::mapPoints (SkPoint dst[], const SkPoint src[], int count) const
{
    for (int i = 0; i < count; ++i)
        dst[i] = mapPoint (src[i]);
}

// A vector is a difference between points, so the translation is left out.
SkVector SkMatrix::mapVector (SkScalar dx, SkScalar dy) const
{
    return { values[kMScaleX] * dx + values[kMSkewX] * dy, values[kMSkewY] * dx + values[kMScaleY] * dy };
}

SkRect SkMatrix::mapRect (const SkRect& rect) const
{
    // All four corners are needed, as rotation or skew can make any of them the extreme one.
    const SkPoint corners[4] = { { rect.fLeft, rect.fTop }, { rect.fRight, rect.fTop }, { rect.fRight, rect.fBottom }, { rect.fLeft, rect.fBottom } };
    SkPoint mapped[4];
    mapPoints (mapped, corners, 4);
    SkRect bounds;
    bounds.setBounds (mapped, 4);
    return bounds;
}

// Takes the geometric mean of the two mapped axis lengths: under Scale (4, 9) a radius of 1
// becomes 6.
SkScalar SkMatrix::mapRadius (SkScalar radius) const
{
    const double lengthX = mapVector (radius, 0).length();
    const double lengthY = mapVector (0, radius).length();
    return SkScalar (std::sqrt (lengthX * lengthY));
}

SkScalar SkMatrix::getMaxScale() const
{
    if (hasPerspective())
        return -1;

    // The largest singular value of the 2 x 2 part.
    const double a = values[kMScaleX], c = values[kMSkewX];
    const double b = values[kMSkewY], d = values[kMScaleY];
    // Scale (3, 4) gives a sum of 25, a determinant of 12 and a root of 7, so the result is sqrt
    // (16) = 4.
    const double sumOfSquares = a * a + b * b + c * c + d * d;
    const double determinant = a * d - b * c;
    // For rotations and uniform scales the two terms are equal, and rounding could leave a tiny
    // negative difference, whose root would be NaN.
    const double root = std::sqrt (std::max (0.0, sumOfSquares * sumOfSquares - 4 * determinant * determinant));
    return SkScalar (std::sqrt ((sumOfSquares + root) * 0.5));
}

bool operator== (const SkMatrix& a, const SkMatrix& b)
{
    // Compared as floats, 0 equals -0, and a matrix holding NaN differs even from itself.
    return std::equal (std::begin (a.values), std::end (a.values), std::begin (b.values));
}
