#pragma once

// Where the bright pixels of a goniometer picture lie: on which of the four
// lines through the centre of its square, and in which quadrants.
//
//   auto seen = swivel_test::goniometerPixels (raster, { 0, 0, 54, 54 }, 2.0f);
//   EXPECT_EQ (seen.offLine (swivel_test::GoniometerLine::vertical), 0);

#include "support/RasterCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace swivel_test
{
enum class GoniometerLine
{
    vertical,   // mono
    horizontal, // opposite polarity
    rising,     // right channel only: lower left to upper right
    falling     // left channel only: lower right to upper left
};

struct GoniometerPixels
{
    float scale = 1.0f;
    float tolerance = 1.5f;                      // device pixels from the line
    std::vector<std::pair<float, float>> bright; // offsets from the centre, device pixels

    static float distanceFrom (GoniometerLine line, float dx, float dy)
    {
        switch (line)
        {
            case GoniometerLine::vertical: return std::abs (dx);
            case GoniometerLine::horizontal: return std::abs (dy);
            case GoniometerLine::rising: return std::abs (dx + dy) / std::sqrt (2.0f);
            case GoniometerLine::falling: return std::abs (dx - dy) / std::sqrt (2.0f);
        }
        return 0.0f;
    }

    /** Bright pixels farther than the tolerance from the line. */
    int offLine (GoniometerLine line) const
    {
        int count = 0;
        for (auto [dx, dy] : bright)
            count += distanceFrom (line, dx, dy) > tolerance ? 1 : 0;
        return count;
    }

    /** Bright pixels per quadrant (right-up, left-up, left-down, right-down),
        leaving out those within the tolerance of either axis. */
    std::array<int, 4> quadrants() const
    {
        std::array<int, 4> counts {};
        for (auto [dx, dy] : bright)
            if (std::abs (dx) > tolerance && std::abs (dy) > tolerance)
                ++counts[dx > 0 ? (dy < 0 ? 0 : 3) : (dy < 0 ? 1 : 2)];
        return counts;
    }

    /** How far the farthest bright pixel lies from the centre, in units. */
    float reach() const
    {
        float farthest = 0.0f;
        for (auto [dx, dy] : bright)
            farthest = std::max (farthest, std::hypot (dx, dy) / scale);
        return farthest;
    }
};

/** The alpha a 1-unit line centred on the edge between device rows (or
    columns) `edge - 1` and `edge` leaves in them: the sum of both. */
inline int lineAlphaAcross (const RasterCanvas& raster, int x, int y, bool horizontalLine)
{
    return horizontalLine ? raster.alpha (x, y - 1) + raster.alpha (x, y) : raster.alpha (x - 1, y) + raster.alpha (x, y);
}

/** The pixels of `raster` inside the square at (x, y) of `size` units (device
    pixels = units x scale) whose alpha exceeds `threshold` (the cross is
    drawn at about 51). */
inline GoniometerPixels goniometerPixels (const RasterCanvas& raster, float x, float y, float size, float scale,
                                          int threshold = 128)
{
    GoniometerPixels seen;
    seen.scale = scale;
    seen.tolerance = 1.5f * scale;
    const float centreX = (x + size / 2.0f) * scale;
    const float centreY = (y + size / 2.0f) * scale;
    const int left = int (x * scale), top = int (y * scale);
    const int right = int ((x + size) * scale), bottom = int ((y + size) * scale);
    for (int py = top; py < bottom && py < raster.height(); ++py)
        for (int px = left; px < right && px < raster.width(); ++px)
            if (raster.alpha (px, py) > threshold)
                seen.bright.emplace_back (float (px) + 0.5f - centreX, float (py) + 0.5f - centreY);
    return seen;
}
} // namespace swivel_test
