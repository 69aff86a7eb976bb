#pragma once

#include "platform/skia/core/SkMatrix.h"

#include <algorithm>
#include <iterator>

/** A 4 x 4 transform, stored column by column. The drawing layer draws
    with 3 x 3 matrices only: an SkM44 made from an SkMatrix holds the
    affine part in the x, y and w rows and columns and leaves z alone
    (row and column 2 are those of the identity), and asM33() drops z again.
*/
class SkM44
{
public:
    /** The identity. */
    constexpr SkM44() = default;

    /** The 3 x 3 matrix with z passed through unchanged. */
    explicit SkM44 (const SkMatrix& m)
    {
        setRC (0, 0, m[SkMatrix::kMScaleX]);
        setRC (0, 1, m[SkMatrix::kMSkewX]);
        setRC (0, 3, m[SkMatrix::kMTransX]);
        setRC (1, 0, m[SkMatrix::kMSkewY]);
        setRC (1, 1, m[SkMatrix::kMScaleY]);
        setRC (1, 3, m[SkMatrix::kMTransY]);
        setRC (3, 0, m[SkMatrix::kMPersp0]);
        setRC (3, 1, m[SkMatrix::kMPersp1]);
        setRC (3, 3, m[SkMatrix::kMPersp2]);
    }

    /** The value in row r and column c (both 0 to 3). */
    constexpr SkScalar rc (int r, int c) const { return values[c * 4 + r]; }
    constexpr void setRC (int r, int c, SkScalar value) { values[c * 4 + r] = value; }

    /** Copies the 16 values column by column. */
    void getColMajor (SkScalar v[]) const { std::copy (std::begin (values), std::end (values), v); }

    /** The 3 x 3 matrix of rows and columns 0, 1 and 3. */
    SkMatrix asM33() const
    {
        return SkMatrix::MakeAll (rc (0, 0), rc (0, 1), rc (0, 3),
                                  rc (1, 0), rc (1, 1), rc (1, 3),
                                  rc (3, 0), rc (3, 1), rc (3, 3));
    }

    friend constexpr bool operator== (const SkM44& a, const SkM44& b)
    {
        for (int i = 0; i < 16; ++i)
            if (a.values[i] != b.values[i])
                return false;
        return true;
    }
    friend constexpr bool operator!= (const SkM44& a, const SkM44& b) { return ! (a == b); }

private:
    SkScalar values[16] { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };
};
