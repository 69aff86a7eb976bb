#pragma once

#include <cstdint>

/** Conversions between a parameter's plain value and the normalised value
    (0..1) that the host and the presets see. Each is the linear map of the
    parameter's range onto 0..1, with the constants written out per index.
    Pure functions of their arguments: any thread, no allocation, no throw. */

/** The normalised value of a plain value. Not clamped: a plain value outside
    the range gives a normalised value outside 0..1. An index above 27 gives 0. */
float parameterToNormalised (uint32_t index, float plainValue);

/** The plain value of a normalised value, rounded to the parameter's resolution
    (half away from zero) and kept inside its range. A normalised value outside
    0..1, however far out and including the infinities, ends at the nearer
    bound; NaN ends at the minimum. An index above 27 gives 0. */
float parameterFromNormalised (uint32_t index, float normalisedValue);

/** The plain value of a normalised value by the parameter's linear map alone:
    neither rounded to the resolution nor kept inside the range, so values
    between grid points (a gliding display value) keep their fraction. An
    index above 27 gives 0. */
float parameterFromNormalisedLinear (uint32_t index, float normalisedValue);
