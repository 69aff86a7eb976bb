#pragma once

#include "gui/sketch/meters/LYRColourRGBA.h"

/** A colour as hue (degrees, 0 to 360), saturation and lightness (0..1) and
    alpha: the form in which the meters mix and brighten their colours. */
struct LYRColourHSL
{
    float hue = 0.0f;
    float saturation = 0.0f;
    float lightness = 0.0f;
    float alpha = 1.0f;

    /** The HSL form of an RGB colour: lightness (max + min) / 2, saturation
        delta / (1 - |2L - 1|), hue from the largest channel in sextants of 60
        degrees (made non-negative). A grey has hue and saturation 0. */
    static LYRColourHSL fromRGBA (const LYRColourRGBA& colour) noexcept;

    /** Back to RGB by the standard rule (chroma, second component, lightness
        offset per sextant). A hue of exactly 360 counts as 0; any other hue
        outside [0, 360) gives the grey of the lightness offset. */
    LYRColourRGBA toRGBA() const noexcept;
};

/** The colour between a (t = 0) and b (t = 1), mixed in HSL: hue along the
    shorter arc (a grey takes the other colour's hue), saturation, lightness
    and alpha linearly. The goniometer's fill and the level meters' bars are
    mixed with it. */
LYRColourRGBA interpolateHSL (const LYRColourRGBA& a, const LYRColourRGBA& b, float t) noexcept;

/** The colour with its HSL lightness replaced by 1 - lightness (the dark look
    of a light colour). */
LYRColourRGBA withInvertedLightness (const LYRColourRGBA& colour) noexcept;
