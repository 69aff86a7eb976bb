// Snapping onto the step grid over the product's 28 parameters: the grid's
// rounding and clamping, the properties every parameter keeps in every mode,
// out-of-range, infinite and NaN input, detents on a descriptor that lists
// them, and the "array::at" error.

#include "StepModes.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterIndex.h"
#include "product/KilnParameterTable.h"
#include "support/NonFiniteFloats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using G = KilnGranularity;

using swivel_test::allModes;
using swivel_test::describe;
using swivel_test::inf;
using swivel_test::quietNaN;

/** Plain values across a parameter's range and beyond it, at a spacing that
    is on no step grid, with the ends, huge and infinite values. */
std::vector<float> probeValues (uint32_t index)
{
    // The bounds come from the same function the assertions use, so the probes follow a
    // parameter's range if it changes.
    const auto bounds = snapBoundsFor (index);
    // The fixed probes cover both ends exactly, both signs of zero and values far outside any
    // range. The negative zero matters because it equals 0 in a comparison and only its sign bit
    // gives it away.
    std::vector<float> values { bounds.lower, bounds.upper, -0.0f, 0.0f, inf, -inf, 1.0e30f, -1.0e30f, 3.0e9f };
    const float span = bounds.upper - bounds.lower;
    // The sweep starts about 2 % of the span below the lower end (-20 times 0.000977) and its last
    // value lies at about 99.7 % of the span. For Master Pan, 200 wide, the probes are about 0.195
    // apart.
    for (int i = -20; i <= 1020; ++i)
        values.push_back (bounds.lower + span * static_cast<float> (i) * 0.000977f);
    return values;
}

/** A copy of Stereo Width's descriptor (0 to 200, coarse step 25) with detents. */
KilnParameterInfo widthWithDetents (std::vector<float> detents)
{
    // A copy by value: changing the detents must not reach the shared table.
    auto descriptor = parameterInfoTable.at (KilnParam::StereoWidth);
    descriptor.coarseSnapValues = std::move (detents);
    return descriptor;
}

// One value and the grid point it must become in the given mode, compared as exact floats.
struct SnapCase
{
    uint32_t index;
    G mode;
    float value;
    float expected;
};
} // namespace

TEST (KilnSnapping, RoundsHalvesAwayFromZeroOnTheModesGridAndClamps)
{
    // clang-format off
    const SnapCase cases[] = {
        { KilnParam::LeftTrim, G::fine, 3.14159f, 3.14f },
        { KilnParam::LeftTrim, G::fine, 20.0f, 12.0f },
        { KilnParam::LeftTrim, G::standard, -23.96f, -24.0f },
        { KilnParam::PreprocessInputGain, G::standard, 0.25f, 0.5f },
        { KilnParam::PreprocessInputGain, G::standard, -0.25f, -0.5f },
        { KilnParam::PostprocessOutputGain, G::coarse, 4.4f, 3.0f },
        { KilnParam::MasterPan, G::fine, 5.35f, 5.4f },
        { KilnParam::MasterPan, G::fine, -10.4f, -10.0f },
        { KilnParam::MasterPan, G::coarse, 55.0f, 60.0f },
        { KilnParam::PanGlideTime, G::standard, 1124.0f, 1000.0f },
        { KilnParam::PanGlideTime, G::standard, 1125.0f, 1250.0f },
        { KilnParam::PanGlideTime, G::standard, 12.0f, 10.0f },
        { KilnParam::PanGlideTime, G::coarse, 47.0f, 45.0f },
        { KilnParam::StereoWidth, G::coarse, 112.5f, 125.0f },
        { KilnParam::LevelPanLaw, G::fine, 2.5f, 3.0f },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (snapPlainValue (c.index, c.mode, c.value), c.expected) << describe (c.index, c.mode, c.value);
}

// Checks rules rather than single numbers: the default is left alone, a result lies in range, and
// snapping a result again changes nothing. Without the last rule a value would creep each time it
// is snapped.
TEST (KilnSnapping, EveryParameterSnapsIntoItsRangeIdempotentlyInEveryMode)
{
    for (uint32_t index = 0; index < KilnParam::count; ++index)
    {
        const auto bounds = snapBoundsFor (index);
        const auto& row = parameterInfoTable.at (index);
        for (const auto mode : allModes)
        {
            // A default off the grid would change the first time it is snapped, so a new default
            // or step size in the table has to keep this true in all three modes.
            EXPECT_EQ (snapPlainValue (index, mode, row.defaultValue), row.defaultValue)
                << "the default is a grid point: " << describe (index, mode, row.defaultValue);

            for (const float value : probeValues (index))
            {
                const float snapped = snapPlainValue (index, mode, value);
                // NaN fails this too, since both comparisons are then false.
                ASSERT_TRUE (snapped >= bounds.lower && snapped <= bounds.upper) << describe (index, mode, value);
                EXPECT_EQ (snapPlainValue (index, mode, snapped), snapped) << describe (index, mode, value);

                const auto normalised = snapNormalisedValue (index, row, mode, parameterToNormalised (index, value));
                // Compared with its own snapping and not with the result for the probe, because
                // the way through the normalised value may shift the probe by a rounding error,
                // enough to send one near a half to the other neighbour.
                EXPECT_EQ (normalised.plain, snapPlainValue (index, mode, normalised.plain))
                    << describe (index, mode, value);
                EXPECT_TRUE (normalised.normalised >= 0.0f && normalised.normalised <= 1.0f)
                    << describe (index, mode, value);
                // Minus zero equals zero, so the sign bit is needed to detect it. Small negative
                // probes that round to 0 are what could produce it.
                EXPECT_FALSE (std::signbit (normalised.plain) && normalised.plain == 0.0f)
                    << describe (index, mode, value);
            }
        }
    }
}

// The two kinds of bad input part ways here: NaN passes through, in both fields of the normalised
// result, while infinite and huge values are treated as the nearer end.
TEST (KilnSnapping, NaNStaysNaNAndInfinitiesEndAtTheBounds)
{
    for (uint32_t index = 0; index < KilnParam::count; ++index)
    {
        const auto bounds = snapBoundsFor (index);
        const auto& row = parameterInfoTable.at (index);
        for (const auto mode : allModes)
        {
            EXPECT_TRUE (std::isnan (snapPlainValue (index, mode, quietNaN))) << describe (index, mode, quietNaN);
            const auto snapped = snapNormalisedValue (index, row, mode, quietNaN);
            EXPECT_TRUE (std::isnan (snapped.plain) && std::isnan (snapped.normalised));

            // The expectation is the snapped bound rather than the bound itself, so the check does
            // not depend on the bound being a grid point.
            EXPECT_EQ (snapPlainValue (index, mode, inf), snapPlainValue (index, mode, bounds.upper));
            EXPECT_EQ (snapPlainValue (index, mode, -inf), snapPlainValue (index, mode, bounds.lower));
            // The normalised scale runs from 0 to 1, so infinity counts as 1 and -1.0e30 as 0.
            EXPECT_EQ (snapNormalisedValue (index, row, mode, inf).plain, snapPlainValue (index, mode, bounds.upper));
            EXPECT_EQ (snapNormalisedValue (index, row, mode, -1.0e30f).plain,
                       snapPlainValue (index, mode, bounds.lower));
        }
    }
}

TEST (KilnSnapping, NormalisedValuesSnapThroughThePlainGrid)
{
    const auto& trim = parameterInfoTable.at (KilnParam::LeftTrim);
    const auto snapped = snapNormalisedValue (KilnParam::LeftTrim, trim, G::standard,
                                              parameterToNormalised (KilnParam::LeftTrim, 3.14159f));
    EXPECT_EQ (snapped.plain, 3.1f);
    // The normalised value is that of the snapped 3.1 and not the one passed in, so the two fields
    // describe the same position.
    EXPECT_EQ (snapped.normalised, parameterToNormalised (KilnParam::LeftTrim, 3.1f));

    const auto& pan = parameterInfoTable.at (KilnParam::MasterPan);
    // Just below the middle of the range, so the plain value is slightly negative and its rounding
    // to 0 would keep the minus sign.
    const auto centre = snapNormalisedValue (KilnParam::MasterPan, pan, G::coarse, 0.4999f);
    EXPECT_EQ (centre.plain, 0.0f);
    EXPECT_FALSE (std::signbit (centre.plain)) << "-0 is made +0";
    EXPECT_EQ (centre.normalised, 0.5f);
}

TEST (KilnSnapping, CoarseSnappingTakesTheNearestDetentTheLowerOnATie)
{
    // Lists the detents in ascending order, with a negative zero first so that the sign check
    // below has something to catch.
    const auto width = widthWithDetents ({ -0.0f, 50.0f, 100.0f, 160.0f });
    // Goes in through the normalised value, as snapNormalisedValue expects, and returns just the
    // plain half of the result.
    const auto snapCoarse = [&] (float plain) {
        return snapNormalisedValue (KilnParam::StereoWidth, width, G::coarse,
                                    parameterToNormalised (KilnParam::StereoWidth, plain))
            .plain;
    };
    EXPECT_EQ (snapCoarse (130.0f), 100.0f) << "130 snaps to 125 first, nearer to 100";
    EXPECT_EQ (snapCoarse (140.0f), 160.0f) << "140 snaps to 150 first, nearer to 160";
    // The case that shows the order of the two stages: 80 itself is nearer to 100 (20 away) than
    // to 50 (30 away). Only after rounding to 75 on the coarse grid is it a tie, which the lower
    // detent wins.
    EXPECT_EQ (snapCoarse (80.0f), 50.0f) << "75 lies halfway: the lower detent";
    EXPECT_EQ (snapCoarse (190.0f), 160.0f) << "above every detent: the last";
    // Another tie after the grid: 20 becomes 25, halfway between 0 and 50.
    EXPECT_EQ (snapCoarse (20.0f), 0.0f);
    EXPECT_FALSE (std::signbit (snapCoarse (10.0f))) << "a detent at -0 gives +0";

    const auto standard = snapNormalisedValue (KilnParam::StereoWidth, width, G::standard,
                                               parameterToNormalised (KilnParam::StereoWidth, 80.0f));
    EXPECT_EQ (standard.plain, 80.0f) << "only the coarse mode uses detents";
}

TEST (KilnSnapping, AnIndexAbove27ThrowsArrayAt)
{
    // A valid row, so the exception can only come from the index argument and not from this
    // lookup.
    const auto& row = parameterInfoTable.at (0);
    // Takes any callable, as each lambda below has a type of its own. A missing exception is
    // reported without ending the test, so the remaining calls still run.
    const auto expectArrayAt = [] (auto call) {
        try
        {
            call();
            ADD_FAILURE() << "no exception";
        }
        catch (const std::out_of_range& error)
        {
            EXPECT_STREQ (error.what(), "array::at");
        }
    };
    expectArrayAt ([&] { snapNormalisedValue (28, row, G::fine, 0.5f); });
    // The index is checked even when the value is NaN; returning the NaN early would hide the bad
    // index.
    expectArrayAt ([&] { snapNormalisedValue (28, row, G::fine, quietNaN); });
    expectArrayAt ([] { snapPlainValue (28, G::fine, 0.5f); });
    // Larger than a 32-bit signed integer can hold, so an index converted to one would turn
    // negative and could slip past a check for the upper limit alone.
    expectArrayAt ([] { stepSizeFor (4000000000u, G::coarse, 1.0f); });
}
