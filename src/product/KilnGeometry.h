#pragma once

#include <cmath>
#include <cstdint>

/** Plain geometry and colour values of the product data.

    The product data is read by code with and without a GUI, so it carries its
    own small value types instead of the GUI toolkit's. The GUI converts them
    where it draws (rectangles into its rectangle types, colours into ARGB words).
*/

/** A point in pixels with fractional coordinates, y growing downwards. */
struct KilnPointF
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr bool operator== (const KilnPointF&) const = default;
};

/** A size in whole pixels. */
struct KilnSize
{
    int32_t width = 0;
    int32_t height = 0;

    constexpr bool operator== (const KilnSize&) const = default;
};

/** A rectangle in whole pixels: position of the top left corner and size. */
struct KilnRect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    constexpr bool operator== (const KilnRect&) const = default;
};

/** A rectangle in pixels with fractional positions: {x, y, width, height},
    origin at the top left, y growing downwards. */
struct KilnRectF
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float right() const noexcept { return x + width; }
    constexpr float bottom() const noexcept { return y + height; }

    /** True when `other` lies wholly inside this rectangle (edges included). */
    constexpr bool contains (const KilnRectF& other) const noexcept
    {
        return other.x >= x && other.right() <= right() && other.y >= y && other.bottom() <= bottom();
    }

    /** Every coordinate truncated toward zero, as controls are placed. */
    constexpr KilnRect truncated() const noexcept
    {
        return { static_cast<int32_t> (x), static_cast<int32_t> (y),
                 static_cast<int32_t> (width), static_cast<int32_t> (height) };
    }

    constexpr bool operator== (const KilnRectF&) const = default;
};

/** A colour as red, green and blue in 0..1 (no alpha: the reader chooses it). */
struct KilnColourRGB
{
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    /** The colour of three 8-bit channel values: each stored float is value / 255. */
    static constexpr KilnColourRGB fromBytes (int r, int g, int b) noexcept
    {
        return { static_cast<float> (r) / 255.0f, static_cast<float> (g) / 255.0f,
                 static_cast<float> (b) / 255.0f };
    }

    /** The colour as a 32-bit 0xAARRGGBB word, each channel rounded to 8 bits;
        `alpha` is in 0..1. */
    uint32_t toARGB (float alpha = 1.0f) const noexcept
    {
        return (toByte (alpha) << 24) | (toByte (red) << 16) | (toByte (green) << 8) | toByte (blue);
    }

    constexpr bool operator== (const KilnColourRGB&) const = default;

private:
    static uint32_t toByte (float channel) noexcept
    {
        const float clamped = channel > 0.0f ? (channel < 1.0f ? channel : 1.0f) : 0.0f; // NaN -> 0
        return static_cast<uint32_t> (std::lround (clamped * 255.0f));
    }
};
