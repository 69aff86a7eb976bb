#include "dsp/buffers/LYRChannelConversion.h"

#include <algorithm>

namespace
{
template <typename From, typename To>
void convert (const From* source, To* destination, unsigned int n)
{
    for (unsigned int k = 0; k < n; ++k)
        destination[k] = static_cast<To> (source[k]);
}

template <typename From, typename To>
void convertChannels (const LYRChannelArray<From>& source, LYRChannelArray<To>& destination, unsigned int n)
{
    const unsigned int sourceChannels = source.getNumChannels();
    const unsigned int destinationChannels = destination.getNumChannels();

    if (sourceChannels == 1)
    {
        for (unsigned int c = 0; c < destinationChannels; ++c)
            convert (source[0], destination[c], n);
        return;
    }

    for (unsigned int c = 0; c < std::min (sourceChannels, destinationChannels); ++c)
        convert (source[c], destination[c], n);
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
