#pragma once

#include "product/KilnParameterInfo.h"

#include <cstdint>

/** How finely a value is stepped: the fine modifier, a plain step, or the
    coarse modifier (or the coarse granularity preference). */
enum class KilnGranularity : int32_t
{
    fine = 0,
    standard = 1,
    coarse = 2
};

/** The range and step record of one parameter, as the plug-in information
    keeps it: the code that steps, snaps and rounds values reads its bounds and
    steps here (they agree with the parameter table). Note the order of the
    steps: fine, coarse, standard.

    Other parts of the program call the flags `scaledSteps`,
    `scaledStepsExceptFine`, `finerBelowTen`, the two `finerBelowOne` and
    `powerOfTwoSteps`, and `rangeDivisor` the "coarse resolution".
*/
struct KilnParameterRange
{
    using Step = KilnParameterInfo::Step;

    int32_t index = 0;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float defaultValue = 0.0f; ///< the parameter table's default is the one in force
    Step fineStep;             ///< also the resolution values are rounded to
    Step coarseStep;
    Step normalStep;
    bool scaleStepsWithMagnitude = false; ///< steps grow tenfold per decade from 1000 on
    bool scaleStepsExceptFine = false;    ///< the same for standard and coarse steps only; prevails
    bool extraDecimalBelowTen = false;    ///< below magnitude 10 the step is a tenth
    float rangeDivisor = -1.0f;           ///< > 0 narrows the snapping bounds to [min / r, max / r]
    const char* shortId = "";
    bool tenthBelowOne = false;    ///< below magnitude 1, standard and coarse steps are a tenth
    bool powerOfTwoSteps = false;  ///< standard and coarse unit steps become powers of two
    bool tenthBelowOneAlt = false; ///< same effect as `tenthBelowOne`

    //==============================================================================
    /** The step for a plain value at a granularity (the scaled, decimal and
        power-of-two rules applied to the granularity's step). */
    Step stepAt (float plainValue, KilnGranularity granularity) const;

    /** The plain value rounded (half away from zero) to the step of its
        granularity and kept inside [minValue, maxValue]. A value outside the
        range, an infinity or a NaN ends at a bound (NaN at the minimum). */
    float snap (float plainValue, KilnGranularity granularity) const;

    /** The resolution a de-normalised value is rounded to: the fine step, a
        tenth of it below magnitude 10 with `extraDecimalBelowTen`, or grown with
        the magnitude under `scaleStepsWithMagnitude` alone. */
    Step resolutionAt (float plainValue) const;

    /** The plain value rounded to resolutionAt() and kept inside
        [lowerBound(), upperBound()]; out-of-range and non-finite values end at
        the nearer bound, NaN at the lower one. */
    float snapToResolution (float plainValue) const;

    /** The snapping bounds: the range, narrowed by `rangeDivisor` when it is positive. */
    float lowerBound() const;
    float upperBound() const;
};

/** Rounds half away from zero the way the product does it everywhere: adds
    0.49999997 with the sign of `value` and truncates toward zero. Saturates at
    the int32 limits; NaN gives 0. */
int32_t kilnRoundHalfAway (float value);
