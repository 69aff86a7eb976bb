/*
 * Plain width and height pairs, one in floats and one in whole pixels, both zero by default.
 * Negative sides are stored as given; for whole pixels isEmpty() catches them.
 */
#pragma once

#include "platform/skia/core/SkTypes.h"

/** A width and a height. */
struct SkSize
{
    SkScalar fWidth = 0;
    SkScalar fHeight = 0;

    static constexpr SkSize Make (SkScalar w, SkScalar h) { return { w, h }; }

    constexpr SkScalar width() const { return fWidth; }
    constexpr SkScalar height() const { return fHeight; }
};

/** A whole-pixel width and height. */
struct SkISize
{
    int32_t fWidth = 0;
    int32_t fHeight = 0;

    static constexpr SkISize Make (int32_t w, int32_t h) { return { w, h }; }

    constexpr int32_t width() const { return fWidth; }
    constexpr int32_t height() const { return fHeight; }

    /** True when either side is not positive. */
    constexpr bool isEmpty() const { return fWidth <= 0 || fHeight <= 0; }

    /* Compares the sides, not emptiness: 0 x 5 and 5 x 0 are both empty yet unequal. */
    friend constexpr bool operator== (SkISize a, SkISize b) { return a.fWidth == b.fWidth && a.fHeight == b.fHeight; }
    friend constexpr bool operator!= (SkISize a, SkISize b) { return ! (a == b); }
};
