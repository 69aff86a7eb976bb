/*
 * Pins the editor layout stored in the parameter table: where each control sits, how it is drawn
 * and in which order focus visits it. Loops read the index from the record, while direct lookups
 * with at() rely on a record's place in the table being its index. Small helpers work out where a
 * value falls along a slider and whether an index belongs to a group. Coordinates come in two
 * kinds, as a control's bounds and value rectangles are in editor pixels while its active area is
 * relative to the control.
 */
#include "product/KilnPluginInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace
{
const auto& pluginInfo = KilnPluginInfo::get();

/** Centre of a slider position along the active area, as the slider draws it. */
float positionOf (const KilnParameterInfo& record, float value)
{
    // Needs a maximum different from the minimum. The result is relative to the control, like the
    // active area: for 25 in 0 to 100 a vertical slider gives the point a quarter of the height
    // above the bottom edge.
    const float proportion = (value - record.minValue) / (record.maxValue - record.minValue);
    if (record.dragHorizontal)
        return record.activeArea.x + proportion * record.activeArea.width;
    return record.activeArea.bottom() - proportion * record.activeArea.height; // maximum at the top
}

bool isIn (int index, std::initializer_list<int> set)
{
    return std::find (set.begin(), set.end(), index) != set.end();
}
} // namespace

TEST (KilnParameterLayout, FocusOrderRunsThroughMainAreaThenMasterSwitchThenAdvancedPane)
{
    std::set<int32_t> places;
    for (const auto& record : parameterInfoTable)
        places.insert (record.focusOrder);
    // 28 different integers with 0 as the lowest and 27 as the highest leave no gap, so each place
    // is taken.
    EXPECT_EQ (places.size(), 28u);
    EXPECT_EQ (*places.begin(), 0);
    EXPECT_EQ (*places.rbegin(), 27);

    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const int i = record.index;
        // Index 0 goes between the two groups at place 16, which moves 1 to 16 down by one. Index
        // 25 takes place 22 and pushes 22, 23 and 24 to 23, 24 and 25; 17 to 21, 26 and 27 keep
        // their own number.
        const int expectedPlace = i == 0 ? 16 : i <= 16            ? i - 1
                                            : i == 25              ? 22
                                            : (i >= 22 && i <= 24) ? i + 1
                                                                   : i;
        EXPECT_EQ (record.focusOrder, expectedPlace);
        EXPECT_EQ (record.pane, i == 0 ? 1 : i <= 16 ? 0
                                                     : 2);
    }
}

TEST (KilnParameterLayout, ControlsSitInsideTheirLayers)
{
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const KilnRectF layer = record.pane == 0   ? pluginInfo.mainAreaBounds
                                : record.pane == 1 ? pluginInfo.sidebarBounds
                                                   : pluginInfo.advancedPaneBounds;
        EXPECT_TRUE (layer.contains (record.bounds));

        // The control's own frame starts at 0, 0 because the active area and the hover mark frame
        // are measured from its top left corner.
        const KilnRectF own { 0, 0, record.bounds.width, record.bounds.height };
        EXPECT_TRUE (own.contains (record.activeArea));
        EXPECT_TRUE (own.contains (record.hoverMarkFrame));

        for (const auto& rect : record.valueRects)
            EXPECT_TRUE (record.bounds.contains (rect)); // editor pixels, inside the control
    }
}

TEST (KilnParameterLayout, MethodColumnsAreAdjacent)
{
    const int switches[] = { 2, 6, 10, 13 };
    const int amounts[] = { 3, 7, 11, 14 };
    // Five edges bound four columns, so each column ends exactly where the next begins: column 1
    // runs from 97 to 195.
    const float edges[] = { 0, 97, 195, 293, 391 };
    for (int column = 0; column < 4; ++column)
    {
        for (int index : { switches[column], amounts[column] })
        {
            const auto& bounds = parameterInfoTable.at (static_cast<std::size_t> (index)).bounds;
            EXPECT_EQ (bounds.x, edges[column]) << index;
            EXPECT_EQ (bounds.right(), edges[column + 1]) << index;
        }
    }
}

TEST (KilnParameterLayout, OnlyTheAmountsAndGainsAreDraggedVertically)
{
    for (const auto& record : parameterInfoTable)
        EXPECT_EQ (record.dragHorizontal, ! isIn (record.index, { 3, 7, 11, 14, 26, 27 })) << record.name;

    const auto& input = parameterInfoTable.at (26).bounds;
    const auto& output = parameterInfoTable.at (27).bounds;
    EXPECT_EQ (input.y, 380.0f);
    EXPECT_EQ (output.y, 380.0f);
    EXPECT_EQ (input.right(), output.x);
}

TEST (KilnParameterLayout, ValueRectanglesBelongToTogglesAndChoices)
{
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const bool isSliderOrNumber = record.controlClass == 0 || record.controlClass == 6;
        // Classes 0 and 6 have no rectangles; the other classes need exactly one per value.
        EXPECT_EQ (record.valueRects.size(), isSliderOrNumber ? 0u : static_cast<std::size_t> (record.valueCount));
    }

    // The method switches show "On" above "Off" at the right edge of their columns.
    const std::pair<int, float> switchColumns[] = { { 2, 78 }, { 6, 176 }, { 10, 274 }, { 13, 372 } };
    for (const auto& [index, x] : switchColumns)
    {
        const auto& rects = parameterInfoTable.at (static_cast<std::size_t> (index)).valueRects;
        // Listed by value, with Off at 0 and On at 1. y grows downwards, so the smaller y of 83.5
        // is the upper one.
        EXPECT_EQ (rects.at (0), (KilnRectF { x, 96.5f, 17, 17 }));
        EXPECT_EQ (rects.at (1), (KilnRectF { x, 83.5f, 17, 17 }));
    }
    EXPECT_EQ (parameterInfoTable.at (23).valueRects.at (0), (KilnRectF { 471, 331.5f, 43, 22 }));
    EXPECT_EQ (parameterInfoTable.at (23).valueRects.at (1), (KilnRectF { 520, 331.5f, 43, 22 }));
    EXPECT_EQ (parameterInfoTable.at (22).valueRects.at (4), (KilnRectF { 480, 266.5f, 202, 26 }));
}

TEST (KilnParameterLayout, SliderMarksAreCentredOnTheirValuesPositions)
{
    // Marks are stored ends and middle first, then the quarters, not in ascending order, and the
    // comparison below goes by position.
    const std::vector<float> panValues { -100, 0, 100, -50, 50 };
    const std::vector<float> amountValues { 0, 100, 50, 25, 75 };

    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const bool isPan = record.index == 1;
        const bool isAmount = isIn (record.index, { 3, 7, 11, 14 });
        if (! isPan && ! isAmount)
        {
            EXPECT_TRUE (record.tickMarks.empty());
            continue;
        }

        const auto& expectedValues = isPan ? panValues : amountValues;
        // Stops here on a wrong count, as the loop indexes both lists by the same m.
        ASSERT_EQ (record.tickMarks.size(), expectedValues.size());
        for (std::size_t m = 0; m < expectedValues.size(); ++m)
        {
            const auto& mark = record.tickMarks[m];
            EXPECT_EQ (mark.value, expectedValues[m]);
            EXPECT_EQ (mark.end - mark.start, 16.0f);
            // start and end are 8 pixels either side of the centre. The centre is compared with a
            // tolerance because it comes from a division.
            EXPECT_FLOAT_EQ ((mark.start + mark.end) / 2.0f, positionOf (record, mark.value)) << mark.value;
        }
    }
}

TEST (KilnParameterLayout, ControlKindsStylesAndTextStyles)
{
    // Expected look of one control, with the fields in the column order of the rows below.
    struct Row
    {
        int controlClass, drawStyle, fontId;
        float fontSize;
        int alignment, length;
        float radius;
    };
    // clang-format off
    const Row rows[] = {
        { 1, 5, 4, 18, 0,  46, 23 }, { 0, 0, 4, 17, 0,  45,  4 }, { 7, 7, 3, 14, 0,  17,  6 }, { 0, 0, 4, 17, 0,  40, 4 },
        { 1, 4, 4, 18, 0,  45,  0 }, { 2, 0, 4, 18, 0,  36,  0 }, { 7, 7, 3, 14, 0,  17,  6 }, { 0, 0, 4, 17, 0,  40, 4 },
        { 1, 4, 4, 18, 0,  50,  0 }, { 2, 0, 4, 18, 0,  32,  0 }, { 7, 7, 3, 14, 0,  17,  6 }, { 0, 0, 4, 17, 0,  40, 4 },
        { 1, 4, 4, 18, 0,  90,  0 }, { 7, 7, 3, 14, 0,  17,  6 }, { 0, 0, 4, 17, 0,  40,  4 }, { 1, 4, 4, 18, 0,  50, 0 },
        { 2, 0, 4, 18, 0,  32,  0 }, { 6, 1, 4, 18, 0,  60,  4 }, { 6, 1, 4, 18, 0,  60,  4 }, { 1, 2, 4, 18, 0, 112, 4 },
        { 1, 2, 4, 18, 0, 112,  4 }, { 1, 2, 4, 18, 0, 112,  4 }, { 3, 1, 4, 18, 0, 202, 13 }, { 7, 1, 0, 15, 0, 100, 2 },
        { 6, 1, 4, 18, 0,  51,  4 }, { 6, 1, 4, 18, 0,  42,  4 }, { 6, 9, 5, 18, 2,  38,  0 }, { 6, 9, 5, 18, 2,  38, 0 },
    };
    // clang-format on

    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const auto& row = rows[record.index];
        EXPECT_EQ (record.controlClass, row.controlClass);
        EXPECT_EQ (record.drawStyle, row.drawStyle);
        EXPECT_EQ (record.textAlignment, row.alignment);
        EXPECT_EQ (record.controlLength, row.length);
        EXPECT_EQ (record.cornerRadius, row.radius);
        // The single text style must exist before element 0 is read.
        ASSERT_EQ (record.textStyles.size(), 1u);
        EXPECT_EQ (record.textStyles[0].fontId, row.fontId);
        EXPECT_EQ (record.textStyles[0].fontSize, row.fontSize);
        EXPECT_EQ (record.textStyles[0].fontSettings, (std::map<std::string, int32_t> { { "", 0 } }));
    }
}

TEST (KilnParameterLayout, ColoursByGroup)
{
    const auto white = KilnColourRGB::fromBytes (255, 255, 255);
    const auto purple = KilnColourRGB::fromBytes (71, 60, 138);
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const int i = record.index;
        if (isIn (i, { 0, 26, 27 }))
        {
            EXPECT_EQ (record.colourLight, white);
            EXPECT_EQ (record.colourDark, white);
        }
        else
        {
            EXPECT_EQ (record.colourLight, purple);
            // Outside the white group the light colour is shared; the dark one is deeper for these
            // nine indices.
            const bool isMainSlider = isIn (i, { 1, 2, 3, 6, 7, 10, 11, 13, 14 });
            EXPECT_EQ (record.colourDark, isMainSlider ? KilnColourRGB::fromBytes (104, 91, 184)
                                                       : KilnColourRGB::fromBytes (137, 126, 199));
        }
    }
    EXPECT_EQ (purple.toARGB(), 0xFF473C8Au);
    // Half of 255 is 127.5, which becomes 128, or 0x80; without an argument the alpha is 0xFF.
    EXPECT_EQ (purple.toARGB (0.5f), 0x80473C8Au);
    EXPECT_FLOAT_EQ (purple.red, 71.0f / 255.0f);
}
