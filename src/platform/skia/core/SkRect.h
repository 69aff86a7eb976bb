#pragma once

#include "platform/skia/core/SkPoint.h"

#include <algorithm>

/** A rectangle of floats by its edges. It is empty unless left < right and
    top < bottom (so a rectangle with NaN edges is empty too). */
struct SkRect
{
    SkScalar fLeft = 0;
    SkScalar fTop = 0;
    SkScalar fRight = 0;
    SkScalar fBottom = 0;

    static constexpr SkRect MakeEmpty() { return {}; }
    static constexpr SkRect MakeWH (SkScalar w, SkScalar h) { return { 0, 0, w, h }; }
    static constexpr SkRect MakeLTRB (SkScalar l, SkScalar t, SkScalar r, SkScalar b) { return { l, t, r, b }; }
    static constexpr SkRect MakeXYWH (SkScalar x, SkScalar y, SkScalar w, SkScalar h) { return { x, y, x + w, y + h }; }

    constexpr SkScalar x() const { return fLeft; }
    constexpr SkScalar y() const { return fTop; }
    constexpr SkScalar left() const { return fLeft; }
    constexpr SkScalar top() const { return fTop; }
    constexpr SkScalar right() const { return fRight; }
    constexpr SkScalar bottom() const { return fBottom; }
    constexpr SkScalar width() const { return fRight - fLeft; }
    constexpr SkScalar height() const { return fBottom - fTop; }
    constexpr SkScalar centerX() const { return (fLeft + fRight) * 0.5f; }
    constexpr SkScalar centerY() const { return (fTop + fBottom) * 0.5f; }

    constexpr bool isEmpty() const { return ! (fLeft < fRight && fTop < fBottom); }
    bool isFinite() const { return SkIsFinite (fLeft, fTop, fRight, fBottom); }

    void setLTRB (SkScalar l, SkScalar t, SkScalar r, SkScalar b) { *this = { l, t, r, b }; }
    void setXYWH (SkScalar x, SkScalar y, SkScalar w, SkScalar h) { *this = MakeXYWH (x, y, w, h); }

    /** The smallest rectangle holding the points (empty for none). */
    void setBounds (const SkPoint points[], int count);

    void offset (SkScalar dx, SkScalar dy);
    void inset (SkScalar dx, SkScalar dy) { outset (-dx, -dy); }
    void outset (SkScalar dx, SkScalar dy);
    SkRect makeOffset (SkScalar dx, SkScalar dy) const;
    SkRect makeOutset (SkScalar dx, SkScalar dy) const;
    SkRect makeInset (SkScalar dx, SkScalar dy) const { return makeOutset (-dx, -dy); }

    /** The rectangle with left <= right and top <= bottom. */
    SkRect makeSorted() const;

    /** Becomes the overlap with other and returns true, or stays as it is
        and returns false when they do not overlap. */
    bool intersect (const SkRect& other);

    /** Grows to hold other as well; an empty other changes nothing, an
        empty this becomes other. */
    void join (const SkRect& other);

    /** True when the two rectangles overlap (neither may be empty). */
    static bool Intersects (const SkRect& a, const SkRect& b)
    {
        return std::max (a.fLeft, b.fLeft) < std::min (a.fRight, b.fRight) && std::max (a.fTop, b.fTop) < std::min (a.fBottom, b.fBottom);
    }

    bool contains (SkScalar x, SkScalar y) const { return x >= fLeft && x < fRight && y >= fTop && y < fBottom; }

    friend constexpr bool operator== (const SkRect& a, const SkRect& b)
    {
        return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom;
    }
    friend constexpr bool operator!= (const SkRect& a, const SkRect& b) { return ! (a == b); }
};
