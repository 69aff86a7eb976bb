/*
 * Checks the two directions between a normalised 0 to 1 value and a parameter's plain value. Going
 * to plain maps linearly onto the range, snaps to the parameter's resolution and clamps; going to
 * normalised is only the linear map. Because of the snapping, the tests compare plain values
 * exactly and require a snapped value to survive the trip there and back unchanged. Several tests
 * run over the whole parameter table.
 */
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"
#include "support/NonFiniteFloats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
using swivel_test::inf;
using swivel_test::quietNaN;

// One expected conversion: the parameter index, the normalised input and the exact plain result.
struct Vector
{
    uint32_t index;
    float normalised;
    float plain;
};
} // namespace

TEST (KilnParameterConversions, FromNormalisedSnapsToTheResolutionAndClamps)
{
    // Index 1 spans -100 to 100, so 0.52 gives -100 + 0.52 * 200 = 4. Index 9 has whole steps over
    // 0 to 5, which takes 2.25 down to 2 and 2.5 up to 3.
    const Vector vectors[] = {
        { 1, 0.5f, 0.0f },
        { 1, 0.52f, 4.0f },
        { 1, 0.5126f, 2.5f }, // tenfold resolution below 10: 2.52 -> 2.5
        { 1, 0.56f, 12.0f },
        { 1, 0.4375f, -13.0f }, // -12.5 exactly: half away from zero
        { 1, 0.5625f, 13.0f },  // 12.5
        { 24, 0.0f, 10.0f },
        { 24, 1.0f, 2500.0f },
        { 24, 0.1f, 260.0f }, // 259 -> nearest multiple of 5
        { 17, 0.5f, -6.0f },
        { 17, 0.123456f, -19.56f }, // -19.555584 to hundredths
        { 26, 1.2f, 30.0f },        // 42 clamped
        { 26, -0.1f, -30.0f },
        { 22, 0.5f, 2.0f },
        { 9, 0.45f, 2.0f }, // 2.25
        { 9, 0.5f, 3.0f },  // 2.5
        { 0, 0.5f, 1.0f },  // half away from zero
        { 0, 0.49f, 0.0f },
    };
    for (const auto& v : vectors)
        EXPECT_EQ (parameterFromNormalised (v.index, v.normalised), v.plain)
            << "index " << v.index << ", normalised " << v.normalised;
}

TEST (KilnParameterConversions, ToNormalisedIsTheLinearMapAndNotClamped)
{
    EXPECT_EQ (parameterToNormalised (22, 2.0f), 0.5f);
    EXPECT_EQ (parameterToNormalised (1, 0.0f), 0.5f);
    EXPECT_EQ (parameterToNormalised (24, 250.0f), (250.0f - 10.0f) / 2490.0f);
    EXPECT_EQ (parameterToNormalised (17, 0.0f), 24.0f / 36.0f);
    // Index 26 spans -30 to 30, so 60 gives 90 / 60 = 1.5, left above 1.
    EXPECT_EQ (parameterToNormalised (26, 60.0f), 1.5f);
    EXPECT_EQ (parameterToNormalised (3, -50.0f), -0.5f);
    EXPECT_EQ (parameterToNormalised (5, 1.0f), 1.0f);
}

TEST (KilnParameterConversions, RangeEndsMapToZeroAndOneAndBack)
{
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const auto i = static_cast<uint32_t> (record.index);
        EXPECT_EQ (parameterToNormalised (i, record.minValue), 0.0f);
        EXPECT_EQ (parameterToNormalised (i, record.maxValue), 1.0f);
        EXPECT_EQ (parameterFromNormalised (i, 0.0f), record.minValue);
        EXPECT_EQ (parameterFromNormalised (i, 1.0f), record.maxValue);
        // Holds only while the default lies on the parameter's snapping grid; one between two
        // steps would come back moved.
        EXPECT_EQ (parameterFromNormalised (i, parameterToNormalised (i, record.defaultValue)), record.defaultValue);
    }
}

TEST (KilnParameterConversions, SnappedValuesAreStableUnderAnotherRoundTrip)
{
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const auto i = static_cast<uint32_t> (record.index);
        for (int step = 0; step <= 1000; ++step)
        {
            const float plain = parameterFromNormalised (i, static_cast<float> (step) / 1000.0f);
            ASSERT_GE (plain, record.minValue);
            ASSERT_LE (plain, record.maxValue);
            // Exact equality, since any drift would let a value creep with each conversion. An
            // assertion keeps a broken parameter from reporting up to 1001 failures.
            ASSERT_EQ (parameterFromNormalised (i, parameterToNormalised (i, plain)), plain) << step;
        }
    }
}

TEST (KilnParameterConversions, NonFiniteAndFarOutValuesEndAtABound)
{
    // Far-out values used to be converted to a 32-bit integer unchecked, which
    // put huge positive inputs at the minimum.
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const auto i = static_cast<uint32_t> (record.index);
        EXPECT_EQ (parameterFromNormalised (i, quietNaN), record.minValue);
        EXPECT_EQ (parameterFromNormalised (i, -quietNaN), record.minValue);
        EXPECT_EQ (parameterFromNormalised (i, inf), record.maxValue);
        EXPECT_EQ (parameterFromNormalised (i, -inf), record.minValue);
        EXPECT_EQ (parameterFromNormalised (i, 1e30f), record.maxValue);
        EXPECT_EQ (parameterFromNormalised (i, -1e30f), record.minValue);
        // Index 24 spans 2490, so 3e7 becomes about 7.5e10, well past the 32-bit integer limit of
        // about 2.1e9.
        EXPECT_EQ (parameterFromNormalised (i, 3e7f), record.maxValue);
        EXPECT_EQ (parameterFromNormalised (i, std::numeric_limits<float>::max()), record.maxValue);
        EXPECT_EQ (parameterFromNormalised (i, std::numeric_limits<float>::lowest()), record.minValue);
    }
}

TEST (KilnParameterConversions, UnknownIndexGivesZero)
{
    // The table uses indices 0 to 27, so 28 is the first unknown one.
    for (uint32_t index : { 28u, 100u, std::numeric_limits<uint32_t>::max() })
    {
        EXPECT_EQ (parameterToNormalised (index, 5.0f), 0.0f);
        EXPECT_EQ (parameterFromNormalised (index, 0.5f), 0.0f);
        EXPECT_EQ (parameterFromNormalised (index, quietNaN), 0.0f);
    }
}

TEST (KilnParameterConversions, NegativeZeroComesOutPositive)
{
    for (uint32_t index : { 0u, 3u, 25u })
    {
        const float plain = parameterFromNormalised (index, -0.0f);
        EXPECT_EQ (plain, 0.0f);
        // -0.0f == 0.0f is true, so the comparison above cannot see the sign; signbit can.
        EXPECT_FALSE (std::signbit (plain)) << index;
    }
}

TEST (KilnParameterConversions, FactoryDefaultsNormalised)
{
    // Listed by parameter index. For index 24 the default 250 gives 240 / 2490, about 0.09638554.
    const float expected[28] = { 1, 0.5f, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0,
                                 24.0f / 36.0f, 24.0f / 36.0f, 0, 0, 0, 0.5f, 1, 0.09638554f, 0.5f, 0.5f, 0.5f };
    for (const auto& record : parameterInfoTable)
        EXPECT_FLOAT_EQ (parameterToNormalised (static_cast<uint32_t> (record.index), record.defaultValue),
                         expected[record.index])
            << record.name;
}
