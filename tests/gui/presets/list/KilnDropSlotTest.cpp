// The drop-slot rule of a dragged row over three rows at y = 21, 41 and 61,
// each 20 px tall.

#include "gui/presets/list/KilnDropSlot.h"

#include <gtest/gtest.h>

#include <optional>

TEST (DropSlot, SlotsMovesAndPositionsOverThreeRows)
{
    const std::vector<KilnRowSpan> rows { { 21, 20 }, { 41, 20 }, { 61, 20 } };
    struct Case
    {
        int row, offset;
        std::optional<int> slot;
        bool moves;
        int position;
    };
    const Case cases[] = {
        { 0, 25, 2, true, 1 },  // top 46 passes the second row's centre
        { 0, 10, 1, false, 0 }, // top 31 on the first row's own centre
        { 0, 11, 2, true, 1 },
        { 0, 0, 1, false, 0 }, // a press without movement
        { 1, -9, 1, false, 1 },
        { 1, -10, 0, true, 0 },
        { 0, 40, 3, true, 2 }, // onto the last row: the end of the section
        { 2, -40, 0, true, 0 },
        { 0, 51, std::nullopt, false, 0 }, // below the last row's centre
        { 3, 0, std::nullopt, false, 0 },  // no such row
        { -1, 0, std::nullopt, false, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "row " << c.row << " offset " << c.offset);
        const auto slot = findDropSlot (rows, c.row, c.offset);
        EXPECT_EQ (slot, c.slot);
        if (slot.has_value())
        {
            EXPECT_EQ (dropSlotMoves (*slot, c.row), c.moves);
            if (c.moves)
            {
                EXPECT_EQ (dropPosition (*slot, c.row), c.position);
            }
        }
    }
    EXPECT_EQ (findDropSlot ({}, 0, 0), std::nullopt);
}
