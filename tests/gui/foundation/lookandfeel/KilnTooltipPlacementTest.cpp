// Tooltip placement: below and right of the pointer, flipped at the parent
// area's right and bottom edges, in unscaled units at any window scale.

#include "gui/foundation/lookandfeel/KilnTooltipPlacement.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct PlacementCase
{
    const char* name;
    // The pointer is in unscaled units, while the parent area below is in scaled ones and is
    // divided by the scale before the two are compared.
    int pointerX, pointerY;
    KilnTooltipArea parentArea;
    int scalePercent;
    KilnTooltipArea expected;
};

// Only its position changes: 130 by 19 comes back as the size in each case below.
constexpr KilnTooltipArea tip { 0, 0, 130, 19 };

// 1063 x 603 at 150 % is 709 x 402 unscaled (right edge ceil (708.67)).
const PlacementCase placementCases[] = {
    { "middle, 100 %", 200, 100, { 0, 0, 709, 402 }, 100, { 208, 118, 130, 19 } },
    { "near the right edge, 100 %", 704, 100, { 0, 0, 709, 402 }, 100, { 566, 118, 130, 19 } },
    { "near the bottom edge, 100 %", 200, 390, { 0, 0, 709, 402 }, 100, { 208, 363, 130, 19 } },
    { "near the bottom-right corner, 100 %", 704, 390, { 0, 0, 709, 402 }, 100, { 566, 363, 130, 19 } },
    { "near the left and top edges, 100 %", 1, 1, { 0, 0, 709, 402 }, 100, { 9, 19, 130, 19 } },
    { "pointer outside the area is clamped, 100 %", 900, -50, { 0, 0, 709, 402 }, 100, { 571, 18, 130, 19 } },
    { "middle, 150 %", 200, 100, { 0, 0, 1063, 603 }, 150, { 208, 118, 130, 19 } },
    { "near the right edge, 150 %", 704, 100, { 0, 0, 1063, 603 }, 150, { 566, 118, 130, 19 } },
    { "just fits at the right edge, 150 %", 571, 100, { 0, 0, 1063, 603 }, 150, { 579, 118, 130, 19 } },
    { "near the bottom edge, 150 %", 200, 390, { 0, 0, 1063, 603 }, 150, { 208, 363, 130, 19 } },
    { "pointer beyond the unscaled area is clamped, 150 %", 1000, 500, { 0, 0, 1063, 603 }, 150, { 571, 375, 130, 19 } },
    { "offset parent area, 150 %", 160, 110, { 300, 150, 600, 300 }, 150, { 208, 128, 130, 19 } },
    { "near the left and top edges, 150 %", 1, 1, { 0, 0, 1063, 603 }, 150, { 9, 19, 130, 19 } },
    { "pointer left of and above an offset area, 150 %", 150, 50, { 300, 150, 600, 300 }, 150, { 208, 118, 130, 19 } },
    { "non-positive scale counts as 100 %", 704, 100, { 0, 0, 709, 402 }, 0, { 566, 118, 130, 19 } },
};
} // namespace

TEST (TooltipPlacement, SitsBelowRightAndFlipsAtTheEdgesAtEveryScale)
{
    // The offsets are 8 right and 18 down. Flipped left the tip starts 8 + 130 = 138 before the
    // pointer, so 704 gives 566; flipped up it starts 8 + 19 = 27 above, so 390 gives 363. A
    // pointer outside is first moved to the area's edge: 900 becomes 709, then 571. A tip ending
    // exactly on the edge does not flip: 571 + 8 + 130 is 709.
    for (const auto& c : placementCases)
        EXPECT_EQ (placeTooltip (tip, c.pointerX, c.pointerY, c.parentArea, c.scalePercent), c.expected) << c.name;
}

TEST (TooltipPlacement, TheSpecimenTipFlipsLeft138UnitsFromThePointer)
{
    // To the right the tip would end at 495 + 8 + 130 = 633, past 500, so it flips. Downwards it
    // ends at 137, within 300, so y keeps its usual offset.
    const auto placed = placeTooltip (tip, 495, 100, { 0, 0, 500, 300 }, 100);
    EXPECT_EQ (placed.x, 495 - 138);
    EXPECT_EQ (placed.y, 100 + 18);
}

TEST (TooltipPlacement, HugeAreasSaturateInsteadOfOverflowing)
{
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // At 50 % the unscaled area reaches past the 32-bit range to the right
    // and above.
    const auto placed = placeTooltip (tip, most, least, { 10, least / 2 - 10, most, 100 }, 50);
    // Doubling the right edge exceeds the int range, so the edge stays at the largest int. The tip
    // does not fit to the right of a pointer there and flips, which needs sums that do not wrap.
    EXPECT_EQ (placed.x, most - 138);
    // The top edge would be 20 below the smallest int and stays at that limit. The bottom edge is
    // least + 180, so there is room for the tip below the pointer.
    EXPECT_EQ (placed.y, least + 18);
}
