#pragma once

#include "gui/controls/stepping/KilnSnapping.h"

#include <cstdint>

/** Stepping a value to its neighbour on the step grid: what arrow keys, the
    wheel's fallback step and fine drags move by.

    @code
    const KilnStepControl pan { KilnParam::MasterPan, parameterInfoTable.at (KilnParam::MasterPan), false };
    nextValueDown (pan, KilnGranularity::standard, 10.0f);   // 9.9: finer below ten
    nextValueUp (pan, KilnGranularity::standard, 10.0f);     // 11
    @endcode

    Where the step size changes between a value and its neighbour (Master Pan
    at magnitude ten, the glide's steps at 1000 ms), the neighbour is found by
    a walk in fine steps that ends at the first value whose rounding in the
    mode lies beyond the start, or at the range end. The walk's running value
    stays on the fine grid: were it replaced by its rounding in the mode, one
    fine step above a grid point would round back to that point and the walk
    would never end. Every walk ends, since each fine step moves the running
    value further towards a range end or stops it.

    Out-of-range and infinite values are clamped first; a NaN gives NaN.
    Pure functions: any thread; an index above 27 throws std::out_of_range
    "array::at".
*/

/** What stepping reads of a control: its parameter, the descriptor that
    lists its detents (`coarseSnapValues`; coarse steps move between them when
    there are any) and whether a step past one end continues at the other. */
struct KilnStepControl
{
    uint32_t index = 0;
    const KilnParameterInfo& descriptor;
    bool wrapAround = false;
};

/** The direction of a step. */
enum class KilnStepDirection
{
    down,
    up
};

/** A fine step from a value, and the value it starts from. */
struct KilnFineStep
{
    float step = 0.0f;    ///< signed: negative downwards; 0 at the range end or for NaN
    float snapped = 0.0f; ///< the value snapped in the fine mode
};

/** The fine step that applies just beyond a value in the direction of
    travel, so that a change of step size at the value takes the far side's
    step (Master Pan: 10 downwards steps by 0.1, 10 upwards by 1); the step is
    shortened so that its target stays in range. */
KilnFineStep fineStepFrom (uint32_t index, KilnStepDirection direction, float plainValue);

/** The next value above `plainValue` on the mode's grid: the bottom when
    wrapping from the top; in the coarse mode with detents the next detent
    (the last one from above them all); otherwise the nearest grid point when
    it lies above the value, else the next one found by the walk. At the top
    without wrapping, the top. */
float nextValueUp (const KilnStepControl& control, KilnGranularity mode, float plainValue);

/** The next value below `plainValue`, mirroring nextValueUp: the top when
    wrapping from the bottom; in the coarse mode with detents the detent
    below (the first one from at or below the first, the last one from above
    them all). */
float nextValueDown (const KilnStepControl& control, KilnGranularity mode, float plainValue);
