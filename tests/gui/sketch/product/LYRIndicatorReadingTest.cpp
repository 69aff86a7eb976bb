/*
 * Checks how pan, flip, switch and amount combine into an indicator's target value and its
 * sideways offset, using plain numbers and no drawing.
 */
#include "gui/sketch/product/LYRIndicatorReading.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST (IndicatorReading, TargetAndSideFollowPanFlipSwitchAndAmount)
{
    struct Case
    {
        const char* name;
        int indicator;
        float amount, flip, pan, on;
        float target, shift;
    };
    // The target is the amount times the pan's distance from the centre: pan 25 and amount 25 give
    // 0.25 x 25 = 6.25. The side follows the sign of the pan after the flip, and a centred pan
    // stays left with or without it. Switching off or an amount of 0 clears the target but leaves
    // the side as it is.
    const Case cases[] = {
        { "pan -50, full amount: half, left", 0, 100, 0, -50, 1, 50, -4 },
        { "flipped: half, right", 0, 100, 1, -50, 1, 50, 4 },
        { "centred pan: nothing, left", 0, 100, 0, 0, 1, 0, -4 },
        { "centred and flipped: still left", 3, 100, 1, 0, 1, 0, -4 },
        { "switched off: nothing", 1, 40, 0, 100, 0, 0, 4 },
        { "switched on: the amount", 1, 40, 0, 100, 1, 40, 4 },
        { "full right, full amount", 2, 100, 0, 100, 1, 100, 4 },
        { "full left flipped: right", 3, 100, 1, -100, 1, 100, 4 },
        { "amount 0: nothing", 2, 0, 0, 75, 1, 0, 4 },
        { "quarter pan, quarter amount", 3, 25, 0, 25, 1, 6.25f, 4 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto reading = LYRIndicatorReading::of (getSketchAreaInfo (c.indicator), kilnIndicatorParameters[std::size_t (c.indicator)],
                                                      c.amount, c.flip, c.pan, c.on);
        EXPECT_NEAR (reading.target, c.target, 1e-4f);
        EXPECT_EQ (reading.offset.fX, c.shift);
        EXPECT_EQ (reading.offset.fY, 0.0f);
    }
}

TEST (IndicatorReading, NeedsAnAreaThatNamesAParameter)
{
    try
    {
        // The parameter set passed here is a valid one, so the area alone causes the exception.
        LYRIndicatorReading::of (getSketchAreaInfo (4), kilnIndicatorParameters[0], 100, 0, 50, 1);
        FAIL() << "the sidebar names no parameter";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "LYRChecked: value not valid");
    }
}
