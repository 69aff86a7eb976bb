// Stepping to the neighbouring value: the product's step-size changes in both
// directions, range ends with and without wrapping, detents, fine steps from
// a value, NaN and infinite input, and walks over every parameter's grid in
// every mode that end and retrace their way down.

#include "StepModes.h"
#include "gui/controls/stepping/KilnNextValue.h"
#include "product/KilnParameterIndex.h"
#include "product/KilnParameterTable.h"
#include "support/NonFiniteFloats.h"
#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using G = KilnGranularity;

using swivel_test::allModes;
using swivel_test::describe;
using swivel_test::inf;
using swivel_test::quietNaN;

// Takes the descriptor from the shared table with at, so an index beyond the table throws here,
// before a stepping function is called. Wrapping is off unless asked for, which the range end
// cases and the grid walk depend on.
KilnStepControl controlOf (uint32_t index, bool wrapAround = false)
{
    return { index, parameterInfoTable.at (index), wrapAround };
}

// One start value with the results expected on both sides of it. Up and down stand apart because
// the two steps from a value can differ in size: from 10 Master Pan goes up by 1 but down by 0.1.
struct StepCase
{
    uint32_t index;
    G mode;
    // May lie between grid points. From 3.04 on a grid of 0.1 the neighbours are 3.1 and 3.0, not
    // 3.14 and 2.94.
    float from;
    float up;
    float down;
};
} // namespace

// The step size belongs to the stretch the step enters, not to the start value alone. At 1000 ms
// the standard step up is 250 and the step down 25, so 1000 gives 1250 and 975. The glide time's
// lower end of 10 is no multiple of 25, so the step up from it goes to 25 and not to 35.
TEST (KilnNextValue, StepsAcrossEveryChangeOfStepSizeInBothDirections)
{
    // clang-format off
    const StepCase cases[] = {
        // Master Pan: a tenth strictly between -10 and 10.
        { KilnParam::MasterPan, G::standard, 10.0f, 11.0f, 9.9f },
        { KilnParam::MasterPan, G::standard, 9.9f, 10.0f, 9.8f },
        { KilnParam::MasterPan, G::standard, -10.0f, -9.9f, -11.0f },
        { KilnParam::MasterPan, G::coarse, 0.0f, 1.0f, -1.0f },
        { KilnParam::MasterPan, G::coarse, 10.0f, 20.0f, 9.0f },
        { KilnParam::MasterPan, G::coarse, 9.0f, 10.0f, 8.0f },
        { KilnParam::MasterPan, G::fine, 3.04f, 3.1f, 3.0f },
        // Pan Glide Time: coarser from each decade, a tenth of the coarse step below it, fine always 5.
        { KilnParam::PanGlideTime, G::standard, 975.0f, 1000.0f, 950.0f },
        { KilnParam::PanGlideTime, G::standard, 1000.0f, 1250.0f, 975.0f },
        { KilnParam::PanGlideTime, G::standard, 1250.0f, 1500.0f, 1000.0f },
        { KilnParam::PanGlideTime, G::standard, 10.0f, 25.0f, 10.0f },
        { KilnParam::PanGlideTime, G::coarse, 45.0f, 50.0f, 40.0f },
        { KilnParam::PanGlideTime, G::coarse, 50.0f, 100.0f, 45.0f },
        { KilnParam::PanGlideTime, G::coarse, 1000.0f, 1500.0f, 950.0f },
        { KilnParam::PanGlideTime, G::fine, 995.0f, 1000.0f, 990.0f },
        { KilnParam::PanGlideTime, G::fine, 1000.0f, 1005.0f, 995.0f },
        { KilnParam::PanGlideTime, G::fine, 2500.0f, 2500.0f, 2495.0f },
        // The trims and gains.
        { KilnParam::LeftTrim, G::fine, 3.14f, 3.15f, 3.13f },
        { KilnParam::RightTrim, G::standard, 0.0f, 0.1f, -0.1f },
        { KilnParam::LeftTrim, G::coarse, 11.5f, 12.0f, 11.0f },
        { KilnParam::PreprocessInputGain, G::standard, 0.0f, 0.5f, -0.5f },
        { KilnParam::PostprocessOutputGain, G::coarse, 0.0f, 3.0f, -3.0f },
        { KilnParam::PostprocessOutputGain, G::coarse, 29.0f, 30.0f, 27.0f },
        // Values between grid points go to the nearest point beyond them.
        { KilnParam::StereoWidth, G::coarse, 60.0f, 75.0f, 50.0f },
        { KilnParam::DelayPanMult, G::standard, 2.0f, 3.0f, 1.0f },
        // Without wrapping a step at a range end stays there.
        { KilnParam::MasterPan, G::coarse, 100.0f, 100.0f, 90.0f },
        { KilnParam::LeftTrim, G::fine, -24.0f, -23.99f, -24.0f },
        { KilnParam::LevelPanLaw, G::standard, 4.0f, 4.0f, 3.0f },
    };
    // clang-format on
    // A walk whose running value were replaced by its rounding would never
    // end from 975 or 1000 ms: one fine step rounds back to the start.
    testing_support::runWithinTimeLimit (std::chrono::seconds (30), "stepping", [&] {
        for (const auto& c : cases)
        {
            // Exact comparison, so a result must be the very float that the literal names. A value
            // that is one bit off after adding a step fails, which matters because the result
            // becomes the start of the next step.
            EXPECT_EQ (nextValueUp (controlOf (c.index), c.mode, c.from), c.up) << describe (c.index, c.mode, c.from);
            EXPECT_EQ (nextValueDown (controlOf (c.index), c.mode, c.from), c.down)
                << describe (c.index, c.mode, c.from);
        }
    });
}

// Wrapping happens only when the start already is at, or beyond, the end in the direction of the
// step. A step that reaches the end stops on it first.
TEST (KilnNextValue, WrappingStepsFromOneEndToTheOther)
{
    const auto law = controlOf (KilnParam::LevelPanLaw, true);
    EXPECT_EQ (nextValueUp (law, G::standard, 4.0f), 0.0f);
    EXPECT_EQ (nextValueDown (law, G::standard, 0.0f), 4.0f);
    // From 3 the step lands on 4 itself. Wrapping any earlier would make the top value unreachable
    // by stepping up.
    EXPECT_EQ (nextValueUp (law, G::standard, 3.0f), 4.0f);
    EXPECT_EQ (nextValueUp (law, G::standard, inf), 0.0f) << "beyond the top counts as the top";

    const auto pan = controlOf (KilnParam::MasterPan, true);
    // The jump goes to the opposite end whatever the mode's step size: a fine step up from 100
    // gives -100, and the coarse step down from there gives 100 again.
    EXPECT_EQ (nextValueUp (pan, G::fine, 100.0f), -100.0f);
    EXPECT_EQ (nextValueDown (pan, G::coarse, -100.0f), 100.0f);
}

// With detents listed, a coarse step goes to the next detent in its direction and ignores the
// coarse grid of 25: from 60 it goes up to 100 and down to 50, where the grid alone would give 75
// and 50.
TEST (KilnNextValue, CoarseStepsMoveBetweenDetents)
{
    // Plain auto copies the row, so the detents set below stay out of the shared table that the
    // other tests read.
    auto width = parameterInfoTable.at (KilnParam::StereoWidth);
    width.coarseSnapValues = { 0.0f, 50.0f, 100.0f };
    // Built from the changed copy rather than through controlOf, which would fetch the table's own
    // row without these detents.
    const KilnStepControl control { KilnParam::StereoWidth, width, false };

    // clang-format off
    const StepCase cases[] = {
        { KilnParam::StereoWidth, G::coarse, 0.0f, 50.0f, 0.0f },
        { KilnParam::StereoWidth, G::coarse, 50.0f, 100.0f, 0.0f },
        { KilnParam::StereoWidth, G::coarse, 60.0f, 100.0f, 50.0f },
        { KilnParam::StereoWidth, G::coarse, 100.0f, 100.0f, 50.0f },
        { KilnParam::StereoWidth, G::coarse, 150.0f, 100.0f, 100.0f },   // above every detent: the last
        { KilnParam::StereoWidth, G::standard, 60.0f, 70.0f, 50.0f },    // the grid outside the coarse mode
    };
    // clang-format on
    for (const auto& c : cases)
    {
        // The index in a case feeds only the trace text here. The control stepped is the width
        // control above, so a case for another parameter would need a control of its own.
        EXPECT_EQ (nextValueUp (control, c.mode, c.from), c.up) << describe (c.index, c.mode, c.from);
        EXPECT_EQ (nextValueDown (control, c.mode, c.from), c.down) << describe (c.index, c.mode, c.from);
    }
}

// The start is first rounded onto the fine grid and the step is then measured from there. From
// 1.004 the left trim snaps to 1.0 and steps by 0.01, and at a range end the step shrinks to 0.
TEST (KilnNextValue, AFineStepTakesTheStepBeyondTheValueAndStaysInRange)
{
    struct FineCase
    {
        uint32_t index;
        KilnStepDirection direction;
        float from;
        // Signed: negative for a step down. It is 0 when the snapped value already is the range
        // end, as for 99.6 going up, which snaps to 100.
        float step;
        float snapped;
    };
    // clang-format off
    const FineCase cases[] = {
        { KilnParam::MasterPan, KilnStepDirection::down, 10.0f, -0.1f, 10.0f },
        { KilnParam::MasterPan, KilnStepDirection::up, 9.9f, 0.1f, 9.9f },
        { KilnParam::MasterPan, KilnStepDirection::up, 10.0f, 1.0f, 10.0f },
        { KilnParam::MasterPan, KilnStepDirection::down, -10.0f, -1.0f, -10.0f },
        { KilnParam::MasterPan, KilnStepDirection::up, 99.6f, 0.0f, 100.0f },
        { KilnParam::PanGlideTime, KilnStepDirection::up, 1000.0f, 5.0f, 1000.0f },
        { KilnParam::PanGlideTime, KilnStepDirection::down, 12.0f, 0.0f, 10.0f },
        { KilnParam::LeftTrim, KilnStepDirection::up, 1.004f, 0.01f, 1.0f },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto fine = fineStepFrom (c.index, c.direction, c.from);
        // The tolerance leaves room for float rounding in the step and is still a thousandth of
        // the smallest step listed, 0.01. The snapped value has no such room and must match
        // exactly.
        EXPECT_NEAR (fine.step, c.step, 1.0e-5f) << describe (c.index, G::fine, c.from);
        EXPECT_EQ (fine.snapped, c.snapped) << describe (c.index, G::fine, c.from);
    }

    const auto fromNaN = fineStepFrom (KilnParam::MasterPan, KilnStepDirection::up, quietNaN);
    EXPECT_EQ (fromNaN.step, 0.0f);
    // NaN compares unequal to itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE (std::isnan (fromNaN.snapped));
}

TEST (KilnNextValue, NaNStaysNaNAndOutOfRangeInputGivesAValueInRange)
{
    for (uint32_t index = 0; index < KilnParam::count; ++index)
    {
        const auto bounds = snapBoundsFor (index);
        for (const bool wrap : { false, true })
        {
            const auto control = controlOf (index, wrap);
            for (const auto mode : allModes)
            {
                EXPECT_TRUE (std::isnan (nextValueUp (control, mode, quietNaN))) << describe (index, mode, quietNaN);
                EXPECT_TRUE (std::isnan (nextValueDown (control, mode, quietNaN)));
                // Besides the infinities, 3.0e9 is larger than the greatest 32-bit signed integer,
                // 2147483647, so a grid position or value forced into such an integer would not
                // fit.
                for (const float value : { inf, -inf, 1.0e30f, -1.0e30f, 3.0e9f })
                {
                    // Both comparisons are false for NaN, so this also fails if a huge or infinite
                    // input turns into NaN on the way.
                    for (const float next : { nextValueUp (control, mode, value), nextValueDown (control, mode, value) })
                        EXPECT_TRUE (next >= bounds.lower && next <= bounds.upper) << describe (index, mode, value);
                }
            }
        }
    }
}

// Walks up from the snapped lower end until a step returns its own start, keeping the values it
// visits, then checks that a step down from each one gives the one before it. This ties the two
// directions together where the step size changes.
TEST (KilnNextValue, EveryWalkOverAGridEndsAndRetracesItsWayDown)
{
    // A cap against a walk that never settles. The left trim's fine grid, from -24 to 12 in steps
    // of 0.01, needs 3600 steps, far below it.
    constexpr int longestWalk = 100000;
    for (uint32_t index = 0; index < KilnParam::count; ++index)
    {
        const auto bounds = snapBoundsFor (index);
        const auto control = controlOf (index);
        for (const auto mode : allModes)
        {
            std::vector<float> visited { snapPlainValue (index, mode, bounds.lower) };
            while (visited.size() < longestWalk)
            {
                const float next = nextValueUp (control, mode, visited.back());
                ASSERT_TRUE (next >= bounds.lower && next <= bounds.upper) << describe (index, mode, visited.back());
                // Standing still marks the upper end, which works only because the control does
                // not wrap. With wrapping the walk would jump to the lower end and fail the next
                // check.
                if (next == visited.back())
                    break;
                // Strict growth rules out a cycle between two values, which the test for standing
                // still would not notice.
                ASSERT_GT (next, visited.back()) << describe (index, mode, visited.back());
                visited.push_back (next);
            }
            // Tells the two ways out of the loop apart: a walk that ended by itself is shorter
            // than the cap.
            ASSERT_LT (visited.size(), longestWalk) << "the walk up ends: " << describe (index, mode, bounds.lower);
            EXPECT_EQ (visited.back(), snapPlainValue (index, mode, bounds.upper));

            // Stops at 1 because each value is compared with the one before it. The first value
            // has none, and i - 1 would wrap round for an unsigned 0.
            for (std::size_t i = visited.size() - 1; i > 0; --i)
                EXPECT_EQ (nextValueDown (control, mode, visited[i]), visited[i - 1])
                    << describe (index, mode, visited[i]);
        }
    }
}
