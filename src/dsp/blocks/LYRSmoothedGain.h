#pragma once

#include "dsp/blocks/LYREasingFloat.h"

/** Multiplying sample buffers by smoothed values, the way every stage of the
    panner engine does it:
    - while the value glides, sample by sample by its per-sample buffer;
    - otherwise by its constant output, and not at all when that is exactly 1.

    Audio thread; no allocation. The value must have been advanced over at
    least n samples in this block. */
void LYRMultiplyBySmoothed (const LYREasingFloat<double>& value, double* samples, unsigned int n);

/** Advances the value by n samples, then multiplies samples by it
    (LYRMultiplyBySmoothed). */
void LYRApplySmoothedGain (LYREasingFloat<double>& value, double* samples, unsigned int n);
