#pragma once

#include "platform/skia/core/SkColor.h"
#include "product/KilnGeometry.h"

#include <algorithm>
#include <cmath>

/** A colour as four floats in 0..1: red, green, blue and alpha, not
    premultiplied. The layer sketches keep their colours in this form and
    mix them in HSL (see interpolateHSL). */
struct LYRColourRGBA
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;

    /** A product colour with the given alpha. */
    static constexpr LYRColourRGBA fromRGB (const KilnColourRGB& colour, float alpha) noexcept
    {
        return { colour.red, colour.green, colour.blue, alpha };
    }

    /** The colour as an 8-bit ARGB word, each channel clamped to 0..1 and rounded. */
    SkColor toSkColor() const noexcept
    {
        return SkColorSetARGB (toByte (alpha), toByte (red), toByte (green), toByte (blue));
    }

    constexpr bool operator== (const LYRColourRGBA&) const = default;

private:
    static U8CPU toByte (float channel) noexcept
    {
        const float clamped = channel > 0.0f ? std::min (channel, 1.0f) : 0.0f; // NaN -> 0
        return U8CPU (std::lround (clamped * 255.0f));
    }
};
