/*
 * Checks how a parameter range picks a step for a value and snaps to it. A step is a fraction,
 * numerator over denominator, and depends on the value's magnitude, the granularity asked for and
 * the flags of the range; snapping rounds to a multiple of that step and clamps to the bounds.
 * Real ranges come from the plugin info, and ranges built by hand isolate single rules. The last
 * test sweeps the snapping grid of each real range and requires that snapping twice gives the same
 * bits as snapping once.
 */
#include "product/KilnPluginInfo.h"
#include "support/NonFiniteFloats.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using Step = KilnParameterInfo::Step;
using G = KilnGranularity;

using swivel_test::inf;
using swivel_test::quietNaN;

const KilnParameterRange& rangeOf (int index)
{
    return KilnPluginInfo::get().parameterRanges.at (static_cast<std::size_t> (index));
}

/** A record with the given steps and flags for the rules no parameter of the product uses. */
KilnParameterRange customRange (float lo, float hi, Step fine, Step normal, Step coarse)
{
    // Fields not set here, the flags and the divisor among them, keep their defaults, so a test
    // switches on just the rule it examines.
    KilnParameterRange r;
    r.minValue = lo;
    r.maxValue = hi;
    r.fineStep = fine;
    r.normalStep = normal;
    r.coarseStep = coarse;
    return r;
}

// Expected size of the step at a value and granularity.
struct StepCase
{
    float value;
    G granularity;
    float step;
};
} // namespace

TEST (KilnParameterRange, MasterPanStepsAreATenthBelowMagnitudeTen)
{
    // The magnitude counts, so -9.9 still has the tenth, while 10 itself already takes the full
    // step.
    const auto& pan = rangeOf (1);
    // clang-format off
    const StepCase cases[] = {
        { 5.0f, G::fine, 0.1f }, { 5.0f, G::standard, 0.1f }, { 5.0f, G::coarse, 1.0f },
        { -9.9f, G::fine, 0.1f }, { 10.0f, G::fine, 1.0f },   { 10.0f, G::standard, 1.0f },
        { 10.0f, G::coarse, 10.0f }, { -50.0f, G::coarse, 10.0f },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (pan.stepAt (c.value, c.granularity).value(), c.step)
            << c.value << " at " << static_cast<int> (c.granularity);

    // At 5.34 the step is 1/10: 53.4 rounds to 53, giving 5.3. At 12.6 it is 1, giving 13.
    EXPECT_EQ (pan.snap (5.34f, G::fine), 5.3f);
    EXPECT_EQ (pan.snap (12.6f, G::fine), 13.0f);
    EXPECT_EQ (pan.snap (-7.25f, G::fine), -7.3f); // half away from zero
    EXPECT_EQ (pan.snap (7.25f, G::fine), 7.3f);
    EXPECT_EQ (pan.snap (54.0f, G::coarse), 50.0f);
    EXPECT_EQ (pan.snap (-55.0f, G::coarse), -60.0f);
}

TEST (KilnParameterRange, GlideTimeStepsGrowWithTheValueExceptTheFineOne)
{
    // Cases sit on both sides of the changes: coarse goes from 5 to 50 at 50, and standard from 25
    // to 250 at 1000.
    const auto& glide = rangeOf (24);
    // clang-format off
    const StepCase cases[] = {
        { 30, G::coarse, 5 },      { 400, G::coarse, 50 },     { 1500, G::coarse, 500 },
        { 49, G::coarse, 5 },      { 50, G::coarse, 50 },      { 999, G::coarse, 50 },
        { 10, G::standard, 25 },   { 999, G::standard, 25 },   { 1000, G::standard, 250 },
        { 2500, G::standard, 250 }, { 10, G::fine, 5 },        { 999, G::fine, 5 },
        { 1000, G::fine, 5 },      { 2500, G::fine, 5 },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (glide.stepAt (c.value, c.granularity).value(), c.step)
            << c.value << " at " << static_cast<int> (c.granularity);

    // 1130 / 250 = 4.52 rounds to 5 steps and gives 1250; 1124 / 250 = 4.496 rounds to 4 and gives
    // 1000.
    EXPECT_EQ (glide.snap (1130.0f, G::standard), 1250.0f);
    EXPECT_EQ (glide.snap (1124.0f, G::standard), 1000.0f);
    EXPECT_EQ (glide.snap (257.5f, G::fine), 260.0f);
    EXPECT_EQ (glide.snap (12.0f, G::fine), 10.0f);
}

TEST (KilnParameterRange, LeftTrimSnapsToHundredthsTenthsAndWholeDecibels)
{
    const auto& trim = rangeOf (17);
    EXPECT_EQ (trim.snap (-19.555584f, G::fine), -19.56f);
    EXPECT_EQ (trim.snap (-19.555584f, G::standard), -19.6f);
    EXPECT_EQ (trim.snap (-19.555584f, G::coarse), -20.0f);
    EXPECT_EQ (trim.snap (3.14159f, G::fine), 3.14f);
}

TEST (KilnParameterRange, FarOutAndNonFiniteValuesEndAtABoundAtEveryGranularity)
{
    for (const auto& range : KilnPluginInfo::get().parameterRanges)
    {
        SCOPED_TRACE (range.shortId);
        for (G g : { G::fine, G::standard, G::coarse })
        {
            EXPECT_EQ (range.snap (quietNaN, g), range.minValue);
            EXPECT_EQ (range.snap (inf, g), range.maxValue);
            EXPECT_EQ (range.snap (-inf, g), range.minValue);
            EXPECT_EQ (range.snap (1e30f, g), range.maxValue);
            EXPECT_EQ (range.snap (-1e30f, g), range.minValue);
        }
        EXPECT_EQ (range.snapToResolution (quietNaN), range.minValue);
        EXPECT_EQ (range.snapToResolution (1e30f), range.maxValue);
        EXPECT_EQ (range.snapToResolution (-inf), range.minValue);
    }
}

TEST (KilnParameterRange, RoundingIsHalfAwayFromZeroAndSaturates)
{
    EXPECT_EQ (kilnRoundHalfAway (2.5f), 3);
    EXPECT_EQ (kilnRoundHalfAway (-2.5f), -3);
    EXPECT_EQ (kilnRoundHalfAway (0.5f), 1);
    // 0.49999997f is the float just below 0.5. Adding 0.5f to it rounds to 1.0f, so a plain floor
    // (x + 0.5f) would give 1 here.
    EXPECT_EQ (kilnRoundHalfAway (0.49999997f), 0);
    EXPECT_EQ (kilnRoundHalfAway (-0.49999997f), 0);
    EXPECT_EQ (kilnRoundHalfAway (2.4f), 2);
    // Converting a float beyond the int32_t limits is undefined in C++, so such values are
    // expected to end at the nearer limit.
    EXPECT_EQ (kilnRoundHalfAway (1e30f), std::numeric_limits<int32_t>::max());
    EXPECT_EQ (kilnRoundHalfAway (-1e30f), std::numeric_limits<int32_t>::min());
    EXPECT_EQ (kilnRoundHalfAway (quietNaN), 0);

    const auto unit = customRange (-10, 10, { 1, 1 }, { 1, 1 }, { 1, 1 });
    EXPECT_EQ (unit.snap (-2.5f, G::fine), -3.0f);
    EXPECT_EQ (unit.snap (2.5f, G::fine), 3.0f);
}

TEST (KilnParameterRange, TenthBelowOneShrinksStandardAndCoarseStepsNotBelowTheFineStep)
{
    auto r = customRange (0, 10, { 1, 100 }, { 1, 1 }, { 1, 2 });
    r.tenthBelowOne = true;
    // A tenth is made by multiplying the denominator by 10: 1/1 becomes 1/10 and 1/2 becomes 1/20.
    // At 1.0 the rule no longer applies.
    EXPECT_EQ (r.stepAt (0.5f, G::standard), (Step { 1, 10 }));
    EXPECT_EQ (r.stepAt (0.5f, G::coarse), (Step { 1, 20 }));
    EXPECT_EQ (r.stepAt (0.5f, G::fine), (Step { 1, 100 }));
    EXPECT_EQ (r.stepAt (1.0f, G::standard), (Step { 1, 1 }));

    r.fineStep = { 1, 5 }; // a tenth of 1/1 would be finer than the fine step
    EXPECT_EQ (r.stepAt (0.5f, G::standard), (Step { 1, 1 }));

    auto alt = customRange (0, 10, { 1, 100 }, { 1, 1 }, { 1, 1 });
    alt.tenthBelowOneAlt = true;
    EXPECT_EQ (alt.stepAt (-0.5f, G::coarse), (Step { 1, 10 }));
}

TEST (KilnParameterRange, PowerOfTwoStepsFollowTheValuesOctave)
{
    auto r = customRange (0, 1000, { 1, 1000 }, { 1, 1 }, { 1, 1 });
    r.powerOfTwoSteps = true;
    // The exponent is rounded to the nearest whole number, not down, and a negative one goes into
    // the denominator: 2 to the power -2 is 1/4.
    EXPECT_EQ (r.stepAt (0.3f, G::standard), (Step { 1, 4 })); // log2 0.3 = -1.74 -> -2
    EXPECT_EQ (r.stepAt (5.0f, G::coarse), (Step { 4, 1 }));   // 2.32 -> 2
    EXPECT_EQ (r.stepAt (6.0f, G::standard), (Step { 8, 1 })); // 2.58 -> 3
    EXPECT_EQ (r.stepAt (0.0f, G::standard), (Step { 1, 1 })); // only for positive values
    EXPECT_EQ (r.stepAt (5.0f, G::fine), (Step { 1, 1000 }));
    EXPECT_EQ (r.snap (5.0f, G::coarse), 4.0f);
}

TEST (KilnParameterRange, MagnitudeScaledStepsKeepThreeDigitsAndIgnoreTheExtraDecimal)
{
    auto r = customRange (0, 20000, { 1, 1 }, { 1, 1 }, { 10, 1 });
    r.scaleStepsWithMagnitude = true;
    r.extraDecimalBelowTen = true; // ignored under scaleStepsWithMagnitude alone

    // Three leading digits of 5000 end at the tens, so the step of 1 grows to 10; at 500 and at 5
    // it stays 1.
    EXPECT_EQ (r.stepAt (5000.0f, G::fine), (Step { 10, 1 }));
    EXPECT_EQ (r.stepAt (500.0f, G::fine), (Step { 1, 1 }));
    EXPECT_EQ (r.stepAt (5.0f, G::fine), (Step { 1, 1 }));
    EXPECT_EQ (r.stepAt (5.0f, G::coarse), (Step { 10, 10 })); // larger than the value: a tenth
    EXPECT_EQ (r.stepAt (15000.0f, G::coarse), (Step { 1000, 1 }));

    EXPECT_EQ (r.resolutionAt (5000.0f), (Step { 10, 1 }));
    EXPECT_EQ (r.resolutionAt (5.0f), (Step { 1, 1 }));
    // At 12345 the step is 100: 123.45 rounds to 123, giving 12300.
    EXPECT_EQ (r.snapToResolution (12345.0f), 12300.0f);
}

TEST (KilnParameterRange, PositiveRangeDivisorNarrowsTheSnappingBounds)
{
    auto r = customRange (-100, 100, { 1, 1 }, { 1, 1 }, { 1, 1 });
    EXPECT_EQ (r.snapToResolution (80.0f), 80.0f);

    r.rangeDivisor = 2.0f;
    EXPECT_EQ (r.lowerBound(), -50.0f);
    EXPECT_EQ (r.upperBound(), 50.0f);
    EXPECT_EQ (r.snapToResolution (80.0f), 50.0f);
    EXPECT_EQ (r.snapToResolution (-80.0f), -50.0f);
}

namespace
{
/** Whether the resolution `step` is in force anywhere a value rounding to `grid` may come from. */
bool resolutionReachesGridPoint (const KilnParameterRange& range, Step step, float grid)
{
    // Values up to half a step away round to the grid point, and the resolution may change within
    // that stretch, so its ends are probed as well.
    const float half = 0.5f * step.value();
    for (const float probe : { grid - half, grid, grid + half })
    {
        const Step there = range.resolutionAt (probe);
        if (there.numerator == step.numerator && there.denominator == step.denominator)
            return true;
    }
    return false;
}

/** Every resolution the range's snapping can use: the fine step, its tenth
    and its magnitude-scaled forms, found at the edges of the decades. */
std::vector<Step> resolutionsOfRange (const KilnParameterRange& range)
{
    std::vector<Step> steps;
    // Adds a step unless one with the same numerator and denominator is there; the parts are
    // compared, so 1/1 and 10/10 would count as two.
    const auto add = [&steps] (Step step) {
        for (const auto& known : steps)
            if (known.numerator == step.numerator && known.denominator == step.denominator)
                return;
        steps.push_back (step);
    };
    add (range.resolutionAt (range.lowerBound()));
    add (range.resolutionAt (range.upperBound()));
    for (float decade = 1.0f; decade <= 1.0e9f; decade *= 10.0f)
        for (const float edge : { decade, -decade })
        {
            add (range.resolutionAt (edge));
            // nextafter towards zero gives the last float short of the edge, so both sides of a
            // threshold at a power of ten are sampled.
            add (range.resolutionAt (std::nextafter (edge, 0.0f)));
        }
    return steps;
}

// Comparing bits tells -0.0f from 0.0f, which == does not.
uint32_t floatBitsOf (float value)
{
    return std::bit_cast<uint32_t> (value);
}
} // namespace

// The audio thread takes a parameter's stored value, which is already snapped,
// without snapping it again: every value the snapping gives must be one it
// keeps bit for bit.
TEST (KilnParameterRange, EverySnappedValueIsKeptBitForBitBySnappingAgain)
{
    for (const auto& range : KilnPluginInfo::get().parameterRanges)
    {
        const float lo = range.lowerBound();
        const float hi = range.upperBound();
        for (const float x : { lo, hi, -0.0f, 0.0f, quietNaN, inf, -inf })
        {
            const float snapped = range.snapToResolution (x);
            ASSERT_EQ (floatBitsOf (range.snapToResolution (snapped)), floatBitsOf (snapped))
                << range.shortId << " at " << x;
        }

        for (const Step step : resolutionsOfRange (range))
        {
            const float width = step.value();
            // One extra multiple at each end takes the sweep past the bounds, so clamped results
            // are tested too.
            const auto first = static_cast<int64_t> (std::floor (lo / width)) - 1;
            const auto last = static_cast<int64_t> (std::ceil (hi / width)) + 1;
            for (int64_t m = first; m <= last; ++m)
            {
                // The product is formed in integers and divided once, so 53 tenths is the float
                // nearest 5.3; multiplying by a rounded width could land on a neighbouring float.
                const float grid = static_cast<float> (m * step.numerator) / static_cast<float> (step.denominator);
                // Skips multiples where this resolution is not in force, such as tenths around 50
                // for the range at index 1.
                if (! resolutionReachesGridPoint (range, step, grid))
                    continue;
                // 0.49 of a step puts the inputs on both sides of the grid point but short of
                // halfway to its neighbours.
                for (const float x : { grid - 0.49f * width, grid, grid + 0.49f * width })
                {
                    const float snapped = range.snapToResolution (x);
                    ASSERT_EQ (floatBitsOf (range.snapToResolution (snapped)), floatBitsOf (snapped))
                        << range.shortId << " at " << x;
                }
            }
        }
    }
}
