/*
 * Carries a pair of floats by value through the geometry code, as a position or, through the
 * SkVector alias, as a displacement or a pair of corner radii. The operators return new pairs and
 * leave their operands alone; set() overwrites in place.
 */
#pragma once

#include "platform/skia/core/SkTypes.h"

#include <cmath>

/** A point or vector of two floats. */
struct SkPoint
{
    SkScalar fX = 0;
    SkScalar fY = 0;

    static constexpr SkPoint Make (SkScalar x, SkScalar y) { return { x, y }; }

    constexpr SkScalar x() const { return fX; }
    constexpr SkScalar y() const { return fY; }

    void set (SkScalar x, SkScalar y)
    {
        fX = x;
        fY = y;
    }

    bool isFinite() const { return SkIsFinite (fX, fY); }

    /** Distance from the origin. */
    SkScalar length() const { return std::hypot (fX, fY); }

    friend constexpr SkPoint operator+ (SkPoint a, SkPoint b) { return { a.fX + b.fX, a.fY + b.fY }; }
    friend constexpr SkPoint operator- (SkPoint a, SkPoint b) { return { a.fX - b.fX, a.fY - b.fY }; }
    friend constexpr SkPoint operator* (SkPoint a, SkScalar s) { return { a.fX * s, a.fY * s }; }
    /* Exact comparison without tolerance: 0 equals -0, and a point with a NaN coordinate differs
       even from itself. */
    friend constexpr bool operator== (SkPoint a, SkPoint b) { return a.fX == b.fX && a.fY == b.fY; }
    friend constexpr bool operator!= (SkPoint a, SkPoint b) { return ! (a == b); }
};

using SkVector = SkPoint;
