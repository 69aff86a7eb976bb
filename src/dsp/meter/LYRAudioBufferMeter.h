#pragma once

#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/meter/MeterData.h"

namespace SharedMeterTypes
{
/** One block of audio travelling to a meter: a channel array allocated for a
    fixed channel count and block size, and how many of its samples are valid.

    The meter transport builds a queue of these when a consumer registers
    (allocating then), and the producer fills one per pushed block without
    allocating.

    Instantiated for float. */
template <typename T>
struct LYRAudioBufferMeter : MeterData
{
    /** numChannels x blockSize samples, zeroed, 0 valid. Throws as
        LYRChannelArray::allocate does (so a block size of 0 with channels
        throws std::out_of_range). */
    LYRAudioBufferMeter (unsigned int numChannels, unsigned int blockSize);

    /** Producer: takes min(n, capacity) samples of source by the channel rule
        (a one-channel source into every channel, else channel by channel up to
        the smaller count) and records that count. Never allocates. */
    void assign (const LYRChannelArray<T>& source, unsigned int n);

    /** Samples each channel can hold. */
    unsigned int getCapacity() const { return buffer.getNumSamples(); }

    LYRChannelArray<T> buffer;   ///< the samples, one aligned row per channel
    unsigned int numSamples = 0; ///< valid samples per channel
};

extern template struct LYRAudioBufferMeter<float>;
}
