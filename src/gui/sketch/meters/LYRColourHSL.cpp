/*
 * Converts colours between RGB and hue, saturation and lightness, and builds mixing and lightness
 * inversion on that round trip. Greys are the special case throughout: they come out with
 * saturation exactly 0, which the mixing tests to decide whose hue counts. Alpha bypasses the
 * conversion and is only carried along or mixed linearly.
 */
#include "gui/sketch/meters/LYRColourHSL.h"

#include <algorithm>
#include <cmath>

namespace
{
// Needs a delta other than 0, which fromRGBA() ensures. The red branch can go negative: (1, 0,
// 0.5) gives 60 x -0.5 = -30, returned as 330.
float hueOfLargestChannel (const LYRColourRGBA& c, float largest, float delta) noexcept
{
    float hue = 0.0f;
    if (largest == c.red)
        hue = 60.0f * std::fmod ((c.green - c.blue) / delta, 6.0f);
    else if (largest == c.green)
        hue = 60.0f * ((c.blue - c.red) / delta + 2.0f);
    else
        hue = 60.0f * ((c.red - c.green) / delta + 4.0f);
    return hue < 0.0f ? hue + 360.0f : hue;
}

// Expects a hue in [0, 360). The channel a case leaves out stays 0 and so ends up as the smallest,
// equal to offset.
LYRColourRGBA sextantColour (float hue, float chroma, float second, float offset, float alpha) noexcept
{
    const int sextant = int (hue / 60.0f);
    float r = 0.0f, g = 0.0f, b = 0.0f;
    switch (sextant)
    {
        case 0: r = chroma, g = second; break;
        case 1: r = second, g = chroma; break;
        case 2: g = chroma, b = second; break;
        case 3: g = second, b = chroma; break;
        case 4: r = second, b = chroma; break;
        default: r = chroma, b = second; break;
    }
    return { r + offset, g + offset, b + offset, alpha };
}

float hueAlongShorterArc (float h1, float h2, float t) noexcept
{
    if (std::abs (h1 - h2) <= 180.0f)
        return h1 * (1.0f - t) + h2 * t;
    // Lifts the smaller hue by a full turn: 350 and 10 at t = 0.5 become 350 and 370, mix to 360
    // and wrap to 0 instead of passing through 180.
    if (h1 < h2)
        h1 += 360.0f;
    else
        h2 += 360.0f;
    return std::fmod (h1 * (1.0f - t) + h2 * t, 360.0f);
}

float mix (float a, float b, float t) noexcept { return a * (1.0f - t) + b * t; }
} // namespace

LYRColourHSL LYRColourHSL::fromRGBA (const LYRColourRGBA& colour) noexcept
{
    const float largest = std::max ({ colour.red, colour.green, colour.blue });
    const float smallest = std::min ({ colour.red, colour.green, colour.blue });
    const float delta = largest - smallest;
    const float lightness = (largest + smallest) / 2.0f;
    // Returns before the division below, which for black or white would be 0 / 0.
    if (delta == 0.0f)
        return { 0.0f, 0.0f, lightness, colour.alpha };
    const float saturation = delta / (1.0f - std::abs (2.0f * lightness - 1.0f));
    return { hueOfLargestChannel (colour, largest, delta), saturation, lightness, colour.alpha };
}

LYRColourRGBA LYRColourHSL::toRGBA() const noexcept
{
    const float chroma = (1.0f - std::abs (2.0f * lightness - 1.0f)) * saturation;
    const float h = hue == 360.0f ? 0.0f : hue;
    const float second = chroma * (1.0f - std::abs (std::fmod (h / 60.0f, 2.0f) - 1.0f));
    const float offset = lightness - chroma / 2.0f;
    // Written as a negation so that a NaN hue also lands here and is never converted to int.
    if (! (h >= 0.0f && h < 360.0f))
        return { offset, offset, offset, alpha };
    return sextantColour (h, chroma, second, offset, alpha);
}

LYRColourRGBA interpolateHSL (const LYRColourRGBA& a, const LYRColourRGBA& b, float t) noexcept
{
    auto first = LYRColourHSL::fromRGBA (a);
    auto second = LYRColourHSL::fromRGBA (b);
    // A grey's hue of 0 is only a placeholder; mixed in, it would pull the result towards red.
    if (first.saturation == 0.0f && second.saturation != 0.0f)
        first.hue = second.hue;
    else if (second.saturation == 0.0f && first.saturation != 0.0f)
        second.hue = first.hue;
    return LYRColourHSL { hueAlongShorterArc (first.hue, second.hue, t), mix (first.saturation, second.saturation, t),
                          mix (first.lightness, second.lightness, t), mix (first.alpha, second.alpha, t) }
        .toRGBA();
}

LYRColourRGBA withInvertedLightness (const LYRColourRGBA& colour) noexcept
{
    auto hsl = LYRColourHSL::fromRGBA (colour);
    // Chroma depends on |2L - 1|, which is the same for L and 1 - L, so only the offset moves:
    // (0.8, 0.9, 1.0) becomes about (0, 0.1, 0.2).
    hsl.lightness = 1.0f - hsl.lightness;
    return hsl.toRGBA();
}
