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
