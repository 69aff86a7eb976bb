#pragma once

#include "platform/skia/core/SkRect.h"

/** A rectangle with an elliptical radius pair at each corner.

    Radii are kept valid: a corner with a zero or negative component is
    square, and radii that would overlap along a side are scaled down
    together until they fit. A rectangle that is empty, or not finite,
    makes an empty round rectangle with square corners.
*/
class SkRRect
{
public:
    enum Corner
    {
        kUpperLeft_Corner,
        kUpperRight_Corner,
        kLowerRight_Corner,
        kLowerLeft_Corner
    };

    SkRRect() = default;

    static SkRRect MakeEmpty() { return {}; }
    static SkRRect MakeRect (const SkRect& rect);

    /** The rectangle with the same radii at all four corners. */
    static SkRRect MakeRectXY (const SkRect& rect, SkScalar xRad, SkScalar yRad);

    void setRect (const SkRect& rect);
    void setRectXY (const SkRect& rect, SkScalar xRad, SkScalar yRad);

    /** Radii per corner, in Corner order. */
    void setRectRadii (const SkRect& rect, const SkVector radii[4]);

    const SkRect& rect() const { return bounds; }
    const SkRect& getBounds() const { return bounds; }
    SkVector radii (Corner corner) const { return cornerRadii[corner]; }

    bool isEmpty() const { return bounds.isEmpty(); }

    /** True when no corner is rounded. */
    bool isRect() const;

    /** Moves every edge inwards by dx, dy; rounded corners lose as much
        radius, square corners stay square. An inset that crosses the
        edges over gives an empty result. */
    void inset (SkScalar dx, SkScalar dy, SkRRect* dst) const;
    void inset (SkScalar dx, SkScalar dy) { inset (dx, dy, this); }

    /** Moves every edge outwards by dx, dy; rounded corners grow by as much. */
    void outset (SkScalar dx, SkScalar dy, SkRRect* dst) const { inset (-dx, -dy, dst); }
    void outset (SkScalar dx, SkScalar dy) { inset (-dx, -dy, this); }

private:
    void scaleRadiiToFit();

    SkRect bounds;
    SkVector cornerRadii[4] {};
};
