/*
 * Computes a tooltip rectangle by plain arithmetic, without touching a window. The parent area is
 * first unscaled into integer edges, the pointer is clamped between them, and the tooltip is
 * offset from that point or flipped to its other side. Edges and sums are held in 64 bits, so
 * adding offsets and sizes cannot overflow before the result is saturated back to int.
 */
#include "gui/foundation/lookandfeel/KilnTooltipPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
constexpr double smallestInt = std::numeric_limits<int32_t>::min();
constexpr double largestInt = std::numeric_limits<int32_t>::max();

int floorSaturated (double value) noexcept
{
    const double floored = std::floor (value);
    return floored < smallestInt ? std::numeric_limits<int32_t>::min() : static_cast<int> (floored);
}

int ceilSaturated (double value) noexcept
{
    const double ceiled = std::ceil (value);
    // The bound is 2147483648, the first whole value that no longer fits; 2147483647 itself still
    // converts normally.
    return ceiled >= largestInt + 1.0 ? std::numeric_limits<int32_t>::max() : static_cast<int> (ceiled);
}

int64_t clampInto (int64_t value, int64_t low, int64_t high) noexcept
{
    return std::min (std::max (value, low), high);
}

int saturate (int64_t value) noexcept
{
    return static_cast<int> (clampInto (value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

KilnTooltipArea placeTooltip (const KilnTooltipArea& size, int pointerX, int pointerY,
                              const KilnTooltipArea& parentArea, int uiScalePercent) noexcept
{
    const double scale = (uiScalePercent > 0 ? uiScalePercent : 100) * 0.01;
    const int64_t left = floorSaturated (parentArea.x / scale);
    const int64_t top = floorSaturated (parentArea.y / scale);
    // At 150 percent, x 100 and width 501 give 66.67 and 334: the left edge rounds down to 66, the
    // right edge up to 401.
    const int64_t right = ceilSaturated (parentArea.x / scale + parentArea.width / scale);
    const int64_t bottom = ceilSaturated (parentArea.y / scale + parentArea.height / scale);

    const int64_t px = clampInto (pointerX, left, right);
    const int64_t py = clampInto (pointerY, top, bottom);

    int64_t x = px + 8;
    int64_t y = py + 18;
    if (x + size.width > right)
        x = px - size.width - 8;
    // Touching the edge is allowed. With bottom 300, height 19 and pointer y 290, 308 + 19 = 327
    // crosses it, so y becomes 290 - 19 - 8 = 263.
    if (y + size.height > bottom)
        y = py - size.height - 8;
    return { saturate (x), saturate (y), size.width, size.height };
}
