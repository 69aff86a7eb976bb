#pragma once

#include "product/KilnParameterInfo.h"
#include "product/KilnParameterRange.h"

#include <cstdint>

/** Snapping a parameter's value onto its step grid, as every control, sketch
    and menu does before it sets a value.

    Each parameter has three step sizes, one per step mode (KilnGranularity:
    fine, standard, coarse), and the size may change with the value (finer
    below magnitude ten for Master Pan, tenfold per decade from 1000 for the
    glide's standard and coarse steps). The steps and bounds are the range
    records of the plug-in information (KilnParameterRange), the same ones
    the parameters round their values with, so a value snapped in the fine
    mode is stored by its parameter unchanged.

    Every function clamps to the range before it rounds and rounds through a
    saturating integer, so out-of-range, huge and infinite inputs give a value
    in range. A NaN stays NaN: callers that set values refuse it.

    Pure functions of the product data and their arguments: any thread, no
    allocation. An index above 27 throws std::out_of_range "array::at".
*/

/** The range record of a parameter (KilnPluginInfo::get().parameterRanges);
    an index above 27 throws std::out_of_range "array::at". */
const KilnParameterRange& stepRecordFor (uint32_t index);

/** The closed interval a parameter's values are snapped into: the range
    record's bounds (the range, narrowed by a positive range divisor), taken
    in either order. */
struct KilnSnapBounds
{
    float lower = 0.0f;
    float upper = 0.0f;

    /** `value` kept inside [lower, upper]; NaN stays NaN. */
    float clamp (float value) const noexcept;
};

/** The snapping bounds of a parameter. */
KilnSnapBounds snapBoundsFor (uint32_t index);

/** The step of a mode at a plain value (the range record's stepAt). */
KilnParameterInfo::Step stepSizeFor (uint32_t index, KilnGranularity mode, float plainValue);

/** The plain value rounded (halves away from zero) to the mode's step at
    that value and clamped to the snapping bounds (the range, narrowed by a
    positive range divisor). NaN gives NaN. */
float snapPlainValue (uint32_t index, KilnGranularity mode, float plainValue);

/** A snapped value in both of its forms. */
struct KilnSnappedValue
{
    float normalised = 0.0f;
    float plain = 0.0f;
};

/** A normalised value converted to plain (out of 0..1 ends at a bound),
    snapped in the mode, and in the coarse mode moved to the nearest of the
    descriptor's detents (`coarseSnapValues`) when it lists any (the lower one
    on a tie); -0 becomes +0. Returns the normalised form and the plain value.
    NaN gives NaN in both. */
KilnSnappedValue snapNormalisedValue (uint32_t index, const KilnParameterInfo& descriptor, KilnGranularity mode,
                                      float normalisedValue);
