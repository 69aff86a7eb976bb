/*
 * Switches denormal handling through the active tier, either outright or for the lifetime of a
 * guard object that saves the control register first.
 */
#include "vector/LYRDenormals.h"

#include "vector/LYRTierChoice.h"

void vLYR_setDAZFTZ (bool on)
{
    vLYR_tier().setDAZFTZ (on);
}

vLYR_dazftzSentry::vLYR_dazftzSentry()
{
    const LYRSIMD& tier = vLYR_tier();
    mSavedCSR = tier.getCSR();
    // The OR adds the mask bits and keeps all others. If they were set already, both values are
    // equal, and neither the constructor nor the destructor writes the register.
    mNewCSR = mSavedCSR | tier.getDAZFTZMask();
    if (mNewCSR != mSavedCSR)
        tier.setCSR (mNewCSR);
}

vLYR_dazftzSentry::~vLYR_dazftzSentry()
{
    if (mSavedCSR != mNewCSR)
        vLYR_tier().setCSR (mSavedCSR);
}
