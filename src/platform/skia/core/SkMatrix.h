#pragma once

#include "platform/skia/core/SkRect.h"

/** A 3 x 3 transform of points, stored row by row:

        | scaleX  skewX   transX |
        | skewY   scaleY  transY |
        | persp0  persp1  persp2 |

    A point (x, y) maps to (scaleX x + skewX y + transX, skewY x + scaleY y
    + transY). The drawing layer draws only with affine matrices (bottom row
    0, 0, 1); the canvas draws nothing while its matrix has perspective or is
    not finite. A transform from another toolkit with six affine values
    (a, b, c, d, tx, ty: x' = a x + c y + tx, y' = b x + d y + ty) becomes
    MakeAll (a, c, tx, b, d, ty, 0, 0, 1).
*/
class SkMatrix
{
public:
    static constexpr int kMScaleX = 0;
    static constexpr int kMSkewX = 1;
    static constexpr int kMTransX = 2;
    static constexpr int kMSkewY = 3;
    static constexpr int kMScaleY = 4;
    static constexpr int kMTransY = 5;
    static constexpr int kMPersp0 = 6;
    static constexpr int kMPersp1 = 7;
    static constexpr int kMPersp2 = 8;

    /** The identity. */
    constexpr SkMatrix() = default;

    static SkMatrix I() { return {}; }
    static SkMatrix Translate (SkScalar dx, SkScalar dy);
    static SkMatrix Scale (SkScalar sx, SkScalar sy);

    /** A rotation by `degrees` about the origin, or about (px, py); positive
        angles turn the x axis towards the y axis (clockwise on screen).
        Sines and cosines within float precision of zero become exactly zero,
        so quarter turns map whole pixels to whole pixels. */
    static SkMatrix RotateDeg (SkScalar degrees) { return RotateDeg (degrees, 0, 0); }
    static SkMatrix RotateDeg (SkScalar degrees, SkScalar px, SkScalar py);
    static SkMatrix MakeAll (SkScalar scaleX, SkScalar skewX, SkScalar transX,
                             SkScalar skewY, SkScalar scaleY, SkScalar transY,
                             SkScalar persp0, SkScalar persp1, SkScalar persp2);

    /** a x b: maps by b first, then by a. */
    static SkMatrix Concat (const SkMatrix& a, const SkMatrix& b);

    SkMatrix& setAll (SkScalar scaleX, SkScalar skewX, SkScalar transX,
                      SkScalar skewY, SkScalar scaleY, SkScalar transY,
                      SkScalar persp0, SkScalar persp1, SkScalar persp2);
    SkMatrix& setIdentity() { return *this = SkMatrix(); }
    SkMatrix& reset() { return setIdentity(); }
    SkMatrix& setTranslate (SkScalar dx, SkScalar dy) { return *this = Translate (dx, dy); }
    SkMatrix& setScale (SkScalar sx, SkScalar sy) { return *this = Scale (sx, sy); }
    SkMatrix& setRotate (SkScalar degrees, SkScalar px, SkScalar py) { return *this = RotateDeg (degrees, px, py); }

    /** this = this x other: other applies first, as canvas calls do. */
    SkMatrix& preConcat (const SkMatrix& other);
    SkMatrix& preTranslate (SkScalar dx, SkScalar dy) { return preConcat (Translate (dx, dy)); }
    SkMatrix& preScale (SkScalar sx, SkScalar sy) { return preConcat (Scale (sx, sy)); }
    SkMatrix& preRotate (SkScalar degrees, SkScalar px, SkScalar py) { return preConcat (RotateDeg (degrees, px, py)); }

    /** this = other x this. */
    SkMatrix& postConcat (const SkMatrix& other);

    SkScalar get (int index) const { return values[index]; }
    SkScalar operator[] (int index) const { return values[index]; }
    SkScalar getScaleX() const { return values[kMScaleX]; }
    SkScalar getScaleY() const { return values[kMScaleY]; }
    SkScalar getSkewX() const { return values[kMSkewX]; }
    SkScalar getSkewY() const { return values[kMSkewY]; }
    SkScalar getTranslateX() const { return values[kMTransX]; }
    SkScalar getTranslateY() const { return values[kMTransY]; }

    bool isIdentity() const { return *this == SkMatrix(); }
    bool hasPerspective() const;
    bool isFinite() const;

    /** Writes the inverse to inverse (when not null) and returns true, or
        returns false for a matrix that cannot be inverted. */
    bool invert (SkMatrix* inverse) const;

    SkPoint mapXY (SkScalar x, SkScalar y) const;
    SkPoint mapPoint (SkPoint p) const { return mapXY (p.fX, p.fY); }
    void mapPoints (SkPoint dst[], const SkPoint src[], int count) const;

    /** The vector mapped without the translation. */
    SkVector mapVector (SkScalar dx, SkScalar dy) const;

    /** The bounds of the mapped corners. */
    SkRect mapRect (const SkRect& rect) const;

    /** The mean radius of a circle of the given radius after mapping: the
        square root of the lengths of the mapped unit axes' product. */
    SkScalar mapRadius (SkScalar radius) const;

    /** The largest factor by which the matrix stretches any vector, or -1
        with perspective. */
    SkScalar getMaxScale() const;

    friend bool operator== (const SkMatrix& a, const SkMatrix& b);
    friend bool operator!= (const SkMatrix& a, const SkMatrix& b) { return ! (a == b); }

private:
    SkScalar values[9] { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
};
