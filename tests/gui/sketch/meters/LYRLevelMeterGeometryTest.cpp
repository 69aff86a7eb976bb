/*
 * Checks a level meter's bar arithmetic without drawing: a plain value becomes a level from 0 to 1
 * through its area's range, and a level becomes a rectangle inside that area. Both steps start
 * from the sketch's area table, so the expected numbers change with it. Rectangles are in the
 * area's own units, with y growing downwards.
 */
#include "gui/sketch/meters/LYRLevelMeterGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

TEST (LevelMeterGeometry, BarRisesFromTheInnerBottomCentredAndShifted)
{
    struct Case
    {
        const char* name;
        int32_t area;
        float level;
        SkPoint offset;
        std::optional<SkRect> expected;
    };
    // Level Amt's control fills its area {0, 116, 97, 198}, inner {0, 18, 97, 162};
    // Delay Amt's fills {97, 116, 98, 198}, inner {0, 18, 98, 162}.
    const Case cases[] = {
        { "half", 0, 0.5f, { 0, 0 }, SkRect::MakeLTRB (44.5f, 99.0f, 52.5f, 180.0f) },
        { "zero draws nothing", 0, 0.0f, { 0, 0 }, std::nullopt },
        { "above the range fills the inner height", 0, 1.7f, { 0, 0 }, SkRect::MakeLTRB (44.5f, 18.0f, 52.5f, 180.0f) },
        { "left of the pan", 0, 0.5f, { -4, 0 }, SkRect::MakeLTRB (40.5f, 99.0f, 48.5f, 180.0f) },
        { "right of the pan", 1, 0.25f, { 4, 0 }, SkRect::MakeLTRB (49.0f, 139.5f, 57.0f, 180.0f) },
        { "raised by offset y", 1, 1.0f, { 0, 10 }, SkRect::MakeLTRB (45.0f, 8.0f, 53.0f, 170.0f) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto bar = levelMeterBar (getSketchAreaInfo (c.area), c.level, 8.0f, c.offset);
        // A mismatch ends the test here, because the block below reads both optionals.
        ASSERT_EQ (bar.has_value(), c.expected.has_value());
        if (bar)
        {
            EXPECT_FLOAT_EQ (bar->fLeft, c.expected->fLeft);
            EXPECT_FLOAT_EQ (bar->fTop, c.expected->fTop);
            EXPECT_FLOAT_EQ (bar->fRight, c.expected->fRight);
            EXPECT_FLOAT_EQ (bar->fBottom, c.expected->fBottom);
        }
    }
}

// Levels are clamped after scaling: 150 in 0..100 gives 1, -5 gives 0, and NaN also ends at 0.
TEST (LevelMeterGeometry, LevelAndRangeComeFromTheAreasParameter)
{
    const auto& level = getSketchAreaInfo (0);
    const auto& sidebar = getSketchAreaInfo (4);
    EXPECT_EQ (LYRLevelMeterRange::of (level).minimum, 0.0f);
    EXPECT_EQ (LYRLevelMeterRange::of (level).maximum, 100.0f);
    EXPECT_EQ (LYRLevelMeterRange::of (sidebar).maximum, 1.0f) << "no parameter: 0..1";

    struct Case
    {
        const KilnSketchInfo& area;
        float plain, level;
    };
    for (const auto& c : { Case { level, 50.0f, 0.5f }, Case { level, 150.0f, 1.0f }, Case { level, -5.0f, 0.0f },
                           Case { level, std::nanf (""), 0.0f }, Case { sidebar, 0.3f, 0.3f } })
        EXPECT_FLOAT_EQ (levelMeterLevel (c.area, c.plain), c.level) << c.plain;
}

TEST (LevelMeterGeometry, AnAreaWithoutAValidParameterHasNoBar)
{
    EXPECT_THROW (levelMeterBar (getSketchAreaInfo (4), 0.5f, 8.0f, {}), std::runtime_error);
    auto beyond = getSketchAreaInfo (0);
    // Changes a copy, so the sketch's own table keeps its index.
    beyond.parameter = 28;
    try
    {
        levelMeterBar (beyond, 0.5f, 8.0f, {});
        FAIL() << "no control for index 28";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ (e.what(), "array::at");
    }
}
