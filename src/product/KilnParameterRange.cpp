#include "product/KilnParameterRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Step = KilnParameterInfo::Step;

/** NaN and values at or below `lo` give `lo`, values at or above `hi` give `hi`. */
float clampToBounds (float value, float lo, float hi)
{
    if (std::isnan (value) || value <= lo)
        return lo;
    if (value >= hi)
        return hi;
    return value;
}

/** The value rounded to a whole number of steps: q = round(x * d / n), then q * n / d. */
float snapToStep (float value, Step step)
{
    const float quotient = (value * static_cast<float> (step.denominator)) / static_cast<float> (step.numerator);
    const auto multiple = static_cast<int64_t> (kilnRoundHalfAway (quotient)) * step.numerator;
    return static_cast<float> (multiple) / static_cast<float> (step.denominator);
}

Step tenthOf (Step step)
{
    return { step.numerator, step.denominator * 10 };
}

/** 10^max(floor(log10 x) - 2, 0), so that a step keeps three significant
    digits; 1 for x <= 0 or NaN. The exponent stops at 9 (no range of this
    product comes near). */
int64_t magnitudeFactor (float value)
{
    if (! (value > 0.0f))
        return 1;
    const float exponent = std::min (std::floor (std::log10 (value)) - 2.0f, 9.0f);
    int64_t factor = 1;
    for (int i = 0; i < static_cast<int> (exponent); ++i)
        factor *= 10;
    return factor;
}

int32_t saturatedProduct (int32_t numerator, int64_t factor)
{
    const auto product = static_cast<int64_t> (numerator) * factor;
    return static_cast<int32_t> (std::clamp<int64_t> (product, std::numeric_limits<int32_t>::min(),
                                                      std::numeric_limits<int32_t>::max()));
}

/** 1 / 2^-e or 2^e / 1 with e = log2 x rounded half away from zero (x > 0).
    The exponent is kept within what an int32 step can hold. */
Step powerOfTwoStep (float value)
{
    const int32_t exponent = std::clamp (kilnRoundHalfAway (std::log2 (value)), -30, 30);
    if (exponent < 0)
        return { 1, int32_t { 1 } << -exponent };
    return { int32_t { 1 } << exponent, 1 };
}
} // namespace

int32_t kilnRoundHalfAway (float value)
{
    const float biased = value + std::copysign (0.49999997f, value);
    if (std::isnan (biased))
        return 0;
    if (biased >= 2147483648.0f)
        return std::numeric_limits<int32_t>::max();
    if (biased <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t> (biased);
}

Step KilnParameterRange::stepAt (float x, KilnGranularity granularity) const
{
    Step step = granularity == KilnGranularity::fine       ? fineStep
                : granularity == KilnGranularity::standard ? normalStep
                                                           : coarseStep;
    const float magnitude = std::abs (x);
    const float fine = fineStep.value();
    const bool isFine = granularity == KilnGranularity::fine;

    if (scaleStepsWithMagnitude || scaleStepsExceptFine)
    {
        if (granularity == KilnGranularity::coarse && magnitude < step.value())
        {
            // A coarse step larger than the value shrinks to a tenth, but never below the fine step.
            if (tenthOf (step).value() >= fine)
                step = tenthOf (step);
        }
        else if (! (isFine && scaleStepsExceptFine))
        {
            step.numerator = saturatedProduct (step.numerator, magnitudeFactor (x));
        }

        if (extraDecimalBelowTen && scaleStepsExceptFine && magnitude < 10.0f)
            step = tenthOf (step);
        return step;
    }

    if (extraDecimalBelowTen && magnitude < 10.0f)
        return tenthOf (step);

    if (! isFine && (tenthBelowOne || tenthBelowOneAlt) && magnitude < 1.0f)
        return tenthOf (step).value() >= fine ? tenthOf (step) : step;

    if (! isFine && powerOfTwoSteps && step.numerator == step.denominator && x > 0.0f)
        return powerOfTwoStep (x);

    return step;
}

float KilnParameterRange::snap (float x, KilnGranularity granularity) const
{
    // Clamp before snapping: the quotient of a far-out value would not fit the
    // integer the rounding produces.
    const float inRange = clampToBounds (x, minValue, maxValue);
    const float snapped = snapToStep (inRange, stepAt (inRange, granularity));
    return clampToBounds (snapped, minValue, maxValue);
}

Step KilnParameterRange::resolutionAt (float x) const
{
    if (scaleStepsWithMagnitude && ! scaleStepsExceptFine)
    {
        // Single-precision power of ten, rounded: three significant digits remain.
        const float exponent = x > 0.0f ? std::max (0.0f, std::floor (std::log10 (x)) - 2.0f) : 0.0f;
        const auto factor = kilnRoundHalfAway (std::pow (10.0f, std::min (exponent, 9.0f)));
        return { saturatedProduct (fineStep.numerator, factor), fineStep.denominator };
    }

    if (extraDecimalBelowTen && std::abs (x) < 10.0f)
        return tenthOf (fineStep);
    return fineStep;
}

float KilnParameterRange::lowerBound() const
{
    return rangeDivisor > 0.0f ? std::max (minValue, minValue / rangeDivisor) : minValue;
}

float KilnParameterRange::upperBound() const
{
    return rangeDivisor > 0.0f ? std::min (maxValue, maxValue / rangeDivisor) : maxValue;
}

float KilnParameterRange::snapToResolution (float x) const
{
    const float lo = lowerBound();
    const float hi = upperBound();
    const float inRange = clampToBounds (x, lo, hi);
    const float snapped = snapToStep (inRange, resolutionAt (inRange));
    return clampToBounds (snapped, lo, hi);
}
