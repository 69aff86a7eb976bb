/*
 * Builds round rectangles whose radii are valid by the time they are stored. The setters funnel
 * into setRect(), which cleans the bounds and squares the corners, and setRectRadii() then filters
 * the radii and scales them to fit. inset() goes back through the same path, so its results obey
 * the same rules.
 */
#include "platform/skia/core/SkRRect.h"

#include <algorithm>
#include <iterator>

namespace
{
/** The sorted rectangle, or the empty one when it is not finite. */
SkRect validRect (const SkRect& rect)
{
    return rect.isFinite() ? rect.makeSorted() : SkRect::MakeEmpty();
}
} // namespace

SkRRect SkRRect::MakeRect (const SkRect& rect)
{
    SkRRect rrect;
    rrect.setRect (rect);
    return rrect;
}

SkRRect SkRRect::MakeRectXY (const SkRect& rect, SkScalar xRad, SkScalar yRad)
{
    SkRRect rrect;
    rrect.setRectXY (rect, xRad, yRad);
    return rrect;
}

void SkRRect::setRect (const SkRect& rect)
{
    bounds = validRect (rect);
    std::fill (std::begin (cornerRadii), std::end (cornerRadii), SkVector {});
}

void SkRRect::setRectXY (const SkRect& rect, SkScalar xRad, SkScalar yRad)
{
    const SkVector radius = SkIsFinite (xRad, yRad) ? SkVector { xRad, yRad } : SkVector {};
    const SkVector radii[4] = { radius, radius, radius, radius };
    setRectRadii (rect, radii);
}

void SkRRect::setRectRadii (const SkRect& rect, const SkVector radii[4])
{
    setRect (rect);
    if (isEmpty())
        return;

    for (int i = 0; i < 4; ++i)
    {
        // The finite test matters for infinity, which passes > 0 but would turn the common scale
        // into 0 and the radius into NaN.
        const bool rounded = SkIsFinite (radii[i].fX, radii[i].fY) && radii[i].fX > 0 && radii[i].fY > 0;
        cornerRadii[i] = rounded ? radii[i] : SkVector {};
    }
    scaleRadiiToFit();
}

bool SkRRect::isRect() const
{
    return std::all_of (std::begin (cornerRadii), std::end (cornerRadii), [] (SkVector r) { return r.fX == 0 && r.fY == 0; });
}

void SkRRect::scaleRadiiToFit()
{
    // Each side must hold the two radii that meet it; one scale for all
    // corners keeps their proportions.
    const double width = bounds.width();
    const double height = bounds.height();
    const auto& r = cornerRadii;
    double scale = 1.0;
    // For a side of 100 with radii 80 and 120 the scale becomes 100 / 200 = 0.5, giving 40 and 60;
    // the smallest scale over the four sides wins.
    const auto fit = [&scale] (double side, double a, double b) {
        if (a + b > side)
            scale = std::min (scale, side / (a + b));
    };
    fit (width, r[kUpperLeft_Corner].fX, r[kUpperRight_Corner].fX);
    fit (width, r[kLowerLeft_Corner].fX, r[kLowerRight_Corner].fX);
    fit (height, r[kUpperLeft_Corner].fY, r[kLowerLeft_Corner].fY);
    fit (height, r[kUpperRight_Corner].fY, r[kLowerRight_Corner].fY);

    if (scale < 1.0)
        for (auto& radius : cornerRadii)
            radius = { SkScalar (radius.fX * scale), SkScalar (radius.fY * scale) };
}

void SkRRect::inset (SkScalar dx, SkScalar dy, SkRRect* dst) const
{
    const SkRect moved = bounds.makeInset (dx, dy);
    // Tested before setRect(), which would sort crossed edges back into a real rectangle: a width
    // of 10 inset by 6 has edges 6 and 4, not a width of 2.
    if (moved.isEmpty() || ! moved.isFinite())
    {
        dst->setRect (SkRect::MakeEmpty());
        return;
    }

    SkVector radii[4];
    for (int i = 0; i < 4; ++i)
    {
        // Without this test a negative dx, as outset() passes, would round square corners.
        const bool rounded = cornerRadii[i].fX > 0;
        radii[i] = rounded ? SkVector { cornerRadii[i].fX - dx, cornerRadii[i].fY - dy } : SkVector {};
    }
    // The bounds and radii are local copies by now, so dst may be this object. A radius of 10
    // inset by 12 arrives as -2 and becomes square.
    dst->setRectRadii (moved, radii);
}
