/*
 * Turns a vertical drag into an insertion slot between rows, and a slot into the row's final
 * position.
 */
#include "gui/presets/list/KilnDropSlot.h"

#include <cstddef>

std::optional<int> findDropSlot (const std::vector<KilnRowSpan>& rows, int draggedRow, int offsetY)
{
    if (draggedRow < 0 || std::size_t (draggedRow) >= rows.size())
        return std::nullopt;
    const int top = rows[std::size_t (draggedRow)].y + offsetY;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        const int centre = rows[i].y + rows[i].height / 2;
        if (top <= centre)
            return offsetY >= 0 ? int (i) + 1 : int (i);
    }
    return std::nullopt;
}

bool dropSlotMoves (int slot, int draggedRow) noexcept
{
    // Slots draggedRow and draggedRow + 1 are the gaps directly above and below the row, so both
    // leave it in place.
    return slot < draggedRow || slot > draggedRow + 1;
}

int dropPosition (int slot, int draggedRow) noexcept
{
    // Taking the row out moves later slots up by one: row 0 dropped into slot 2 ends at position
    // 1.
    return slot > draggedRow ? slot - 1 : slot;
}
