#pragma once

#include <cmath>
#include <cstdint>

/** Colour components as 8-bit channel values, the way every colour of the
    interface is made from floats: value x 255 rounded to the nearest whole
    number with ties to even, 0 at or below 0 and 255 at or above 1 (NaN
    gives 0). So 0.5 gives 128 (127.5 to even) and 0.925 gives 236. */
namespace KilnColourBytes
{
inline uint32_t fromUnit (float value) noexcept
{
    if (! (value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return static_cast<uint32_t> (std::nearbyint (value * 255.0f)); // the default mode rounds ties to even
}

/** `argb` with its alpha byte replaced by `alpha` (0 to 1). */
inline uint32_t withAlpha (uint32_t argb, float alpha) noexcept
{
    return (argb & 0x00FFFFFFu) | (fromUnit (alpha) << 24);
}
} // namespace KilnColourBytes
