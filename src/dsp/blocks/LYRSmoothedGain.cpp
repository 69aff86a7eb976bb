/*
 * Scales samples in place by a smoothed value, which must be advanced first so that its buffer or
 * constant output belongs to this block.
 */
#include "dsp/blocks/LYRSmoothedGain.h"

#include "vector/LYRTierChoice.h"

void LYRMultiplyBySmoothed (const LYREasingFloat<double>& value, double* samples, unsigned int n)
{
    if (value.isEasing())
        vLYR_tier().vMul (value.getBuffer(), samples, n);
    else if (value.getOutput() != 1.0)
        vLYR_tier().vsMul (samples, value.getOutput(), samples, n);
}

void LYRApplySmoothedGain (LYREasingFloat<double>& value, double* samples, unsigned int n)
{
    // n must not exceed the value's block size, as advance produces no more.
    value.advance (n);
    LYRMultiplyBySmoothed (value, samples, n);
}
