#pragma once

#include <cstdint>

/** The resolution parameter values are kept and shown at.

    Each parameter's range record in the plug-in information (KilnParameterRange)
    gives a step N / D: master pan 1 with a tenth below magnitude 10, the trims
    1/100, the gains 1/10, the glide time 5, every other parameter 1. Values are
    rounded to that step (halves away from zero) and kept inside the range; the
    value texts show as many decimals as the step needs.

    Pure functions of their arguments: any thread, no allocation, no throw.
*/

/** The plain value rounded to the parameter's display resolution and clamped
    to its range. A value beyond the range ends at the nearer bound; a NaN ends
    at the minimum (callers that hold a current value keep it instead). An index
    above 27 gives 0. */
float kilnSnapToDisplayResolution (uint32_t index, float plainValue);

/** The number of decimals a value text shows: ceil(log10(D' / N)) with
    D' = D x 10 when the range record has the extra decimal below ten and
    |plainValue| < 10, else D; 0 when the step is 1 or coarser, and for an
    index above 27. */
int kilnDisplayDecimals (uint32_t index, float plainValue);
