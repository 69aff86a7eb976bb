#pragma once

#include "dsp/buffers/LYRChannelArray.h"

/** An owning channel array of numChannels zeroed channels of numSamples
    samples (see LYRChannelArray::allocate for what it throws). For building
    members in constructor initialiser lists. */
template <typename T>
LYRChannelArray<T> LYRAllocatedChannels (unsigned int numChannels, unsigned int numSamples)
{
    LYRChannelArray<T> array (numChannels);
    array.allocate (numSamples);
    return array;
}
