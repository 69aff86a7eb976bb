/*
 * Edge arithmetic for float rectangles: bounds of points, moving, growing, sorting, overlap and
 * union. The make variants change a copy, the others change the object itself.
 */
#include "platform/skia/core/SkRect.h"

#include <algorithm>

void SkRect::setBounds (const SkPoint points[], int count)
{
    if (points == nullptr || count <= 0)
    {
        *this = MakeEmpty();
        return;
    }

    // Starting from the first point, not from zeros, keeps the origin out of the bounds. A single
    // point gives zero width and height, which isEmpty() reports as empty.
    SkRect bounds { points[0].fX, points[0].fY, points[0].fX, points[0].fY };
    for (int i = 1; i < count; ++i)
    {
        bounds.fLeft = std::min (bounds.fLeft, points[i].fX);
        bounds.fTop = std::min (bounds.fTop, points[i].fY);
        bounds.fRight = std::max (bounds.fRight, points[i].fX);
        bounds.fBottom = std::max (bounds.fBottom, points[i].fY);
    }
    *this = bounds;
}

void SkRect::offset (SkScalar dx, SkScalar dy)
{
    fLeft += dx;
    fTop += dy;
    fRight += dx;
    fBottom += dy;
}

void SkRect::outset (SkScalar dx, SkScalar dy)
{
    // Negative amounts shrink, which is how the insets work. Edges may cross: 0 to 10 with dx = -6
    // becomes 6 to 4, which counts as empty.
    fLeft -= dx;
    fTop -= dy;
    fRight += dx;
    fBottom += dy;
}

SkRect SkRect::makeOffset (SkScalar dx, SkScalar dy) const
{
    SkRect moved = *this;
    moved.offset (dx, dy);
    return moved;
}

SkRect SkRect::makeOutset (SkScalar dx, SkScalar dy) const
{
    SkRect grown = *this;
    grown.outset (dx, dy);
    return grown;
}

SkRect SkRect::makeSorted() const
{
    return { std::min (fLeft, fRight), std::min (fTop, fBottom), std::max (fLeft, fRight), std::max (fTop, fBottom) };
}

bool SkRect::intersect (const SkRect& other)
{
    // Rectangles that merely touch do not overlap: 0 to 5 and 5 to 9 give 5 to 5, which is empty.
    const SkRect overlap { std::max (fLeft, other.fLeft), std::max (fTop, other.fTop),
                           std::min (fRight, other.fRight), std::min (fBottom, other.fBottom) };
    if (overlap.isEmpty())
        return false;
    *this = overlap;
    return true;
}

void SkRect::join (const SkRect& other)
{
    if (other.isEmpty())
        return;
    // An empty rectangle's edges must not take part, or joining a default one with (5, 5, 9, 9)
    // would stretch the result to the origin.
    if (isEmpty())
    {
        *this = other;
        return;
    }
    fLeft = std::min (fLeft, other.fLeft);
    fTop = std::min (fTop, other.fTop);
    fRight = std::max (fRight, other.fRight);
    fBottom = std::max (fBottom, other.fBottom);
}
