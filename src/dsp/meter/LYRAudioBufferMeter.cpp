#include "dsp/meter/LYRAudioBufferMeter.h"

#include <algorithm>

namespace SharedMeterTypes
{
template <typename T>
LYRAudioBufferMeter<T>::LYRAudioBufferMeter (unsigned int numChannels, unsigned int blockSize)
    : buffer (numChannels)
{
    buffer.allocate (blockSize);
}

template <typename T>
void LYRAudioBufferMeter<T>::assign (const LYRChannelArray<T>& source, unsigned int n)
{
    // A slot sized for another block size never takes more than it holds.
    numSamples = std::min (n, getCapacity());
    LYRCopyChannels (source, buffer, numSamples);
}

template struct LYRAudioBufferMeter<float>;
}
