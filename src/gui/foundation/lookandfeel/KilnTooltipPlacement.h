#pragma once

/** Where a tooltip window goes, in the same units as the pointer.

    The parent area arrives in the window's scaled units and is brought back
    to unscaled units (divided by the scale, rounded outwards, saturated to
    the 32-bit range); the pointer is clamped into it. The tooltip then sits
    8 right of and 18 below the pointer; where it would cross the area's
    right edge it goes to the pointer's left (8 away), and where it would
    cross the bottom edge above the pointer (8 away).

    @code
    // A 130 x 19 tooltip, the pointer 5 units from the right edge at 100 %:
    placeTooltip ({ 0, 0, 130, 19 }, 495, 100, { 0, 0, 500, 300 }, 100); // { 357, 118, 130, 19 }
    @endcode
*/
struct KilnTooltipArea
{
    int x = 0, y = 0, width = 0, height = 0;

    bool operator== (const KilnTooltipArea&) const = default;
};

/** The tooltip's area for a tooltip of `size` (its position is ignored),
    the pointer at (pointerX, pointerY), the parent area and the window
    scale in percent. A scale of 0 or below is taken as 100. */
KilnTooltipArea placeTooltip (const KilnTooltipArea& size, int pointerX, int pointerY,
                              const KilnTooltipArea& parentArea, int uiScalePercent) noexcept;
