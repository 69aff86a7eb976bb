/*
 * Both overloads share one template, which fetches the active vector tier on each call and lets
 * vConvert handle the sample type.
 */
#include "dsp/buffers/LYRChannelConversion.h"

#include "vector/LYRTierChoice.h"

#include <algorithm>

namespace
{
template <typename From, typename To>
void convertChannels (const LYRChannelArray<From>& source, LYRChannelArray<To>& destination, unsigned int n)
{
    const LYRSIMD& simd = vLYR_tier();
    const unsigned int sourceChannels = source.getNumChannels();
    const unsigned int destinationChannels = destination.getNumChannels();

    // This case comes first because the smaller-count loop below would fill only channel 0 of a
    // stereo destination. With two sources and one destination, that loop converts channel 0 and
    // mixes nothing in.
    if (sourceChannels == 1)
    {
        for (unsigned int c = 0; c < destinationChannels; ++c)
            simd.vConvert (source[0], destination[c], n);
        return;
    }

    for (unsigned int c = 0; c < std::min (sourceChannels, destinationChannels); ++c)
        simd.vConvert (source[c], destination[c], n);
}
}

void LYRConvertChannels (const LYRChannelArray<float>& source, LYRChannelArray<double>& destination, unsigned int n)
{
    convertChannels (source, destination, n);
}

void LYRConvertChannels (const LYRChannelArray<double>& source, LYRChannelArray<float>& destination, unsigned int n)
{
    convertChannels (source, destination, n);
}
