#pragma once

#include <optional>
#include <vector>

/** Where a dragged row of a section would land: the rule of the drop line.

    The rows are given by their tops and heights in the section's
    coordinates. The dragged row's top, moved by the vertical drag offset,
    is compared with the rows' centres (top plus half the height, the half
    truncated): the first row whose centre is not above it gives i, and the
    slot is i + 1 for a drag downwards (offset 0 included), i for a drag
    upwards. A top below the last row's centre has no slot.

    @code
    const std::vector<KilnRowSpan> rows { { 21, 20 }, { 41, 20 }, { 61, 20 } };
    auto slot = findDropSlot (rows, 0, 25);   // 2
    dropSlotMoves (*slot, 0);                 // true
    dropPosition (*slot, 0);                  // 1: the row's new place in its section
    @endcode
*/
struct KilnRowSpan
{
    int y = 0;
    int height = 0;
};

/** The slot for row `draggedRow` moved by `offsetY`, or none. A row
    position outside the list has no slot. */
std::optional<int> findDropSlot (const std::vector<KilnRowSpan>& rows, int draggedRow, int offsetY);

/** Whether dropping into `slot` changes the dragged row's place. */
bool dropSlotMoves (int slot, int draggedRow) noexcept;

/** The dragged row's position in its section after a drop into `slot`. */
int dropPosition (int slot, int draggedRow) noexcept;
