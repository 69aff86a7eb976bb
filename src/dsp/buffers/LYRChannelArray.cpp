/*
 * Places several channels in one aligned allocation, or points them at memory held elsewhere.
 * allocate gets the channel spacing from strideFor, reserves spacing times channel count, and has
 * pointChannelsIntoStorage derive the pointers. Copying repeats that last step when there is
 * storage; empty storage marks a view, whose pointers are kept as they are. LYRCopyChannels works
 * through the pointers alone, so it serves both kinds.
 */
#include "dsp/buffers/LYRChannelArray.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace
{
constexpr unsigned long long maxElementCount = std::numeric_limits<unsigned int>::max();

[[noreturn]] void throwChannelOutOfRange()
{
    throw std::out_of_range ("LYRArray::at() : index is out of range");
}
}

template <typename T>
LYRChannelArray<T>::LYRChannelArray (unsigned int numChannels)
    : channels (numChannels), pointers (numChannels, nullptr)
{
}

template <typename T>
LYRChannelArray<T>::LYRChannelArray (const LYRChannelArray& other)
    : samples (other.samples), stride (other.stride), channels (other.channels),
      pointers (other.pointers), storage (other.storage)
{
    // The copied pointers still lead into the other array's samples, so an owning copy must
    // replace them.
    if (! storage.empty())
        pointChannelsIntoStorage();
}

template <typename T>
LYRChannelArray<T>& LYRChannelArray<T>::operator= (const LYRChannelArray& other)
{
    if (this == &other)
        return *this;

    storage = other.storage;
    samples = other.samples;
    stride = other.stride;
    channels = other.channels;
    pointers = other.pointers;
    // Comes last because it reads the new storage, channel count and stride.
    if (! storage.empty())
        pointChannelsIntoStorage();
    return *this;
}

template <typename T>
LYRChannelArray<T> LYRChannelArray<T>::view (const LYRChannelArray& source, unsigned int first, unsigned int last)
{
    // first > last is ruled out before the subtraction below, which would wrap around. Equal
    // values give a view of no channels.
    if (first > last || last > source.channels)
        throwChannelOutOfRange();

    LYRChannelArray result (last - first);
    result.stride = source.stride;
    for (unsigned int i = first; i < last; ++i)
        result.pointers[i - first] = source.pointers[i];
    return result;
}

template <typename T>
unsigned long long LYRChannelArray<T>::strideFor (unsigned int numSamples)
{
    const unsigned long long alignment = vLYR_alignment();
    const unsigned long long unit = std::lcm (alignment, (unsigned long long) sizeof (T)) / sizeof (T);
    // At 32-byte alignment a float unit is 8 elements, so 100 samples become (100 + 7) / 8 · 8 =
    // 104. The 64-bit arithmetic keeps lengths near the 32-bit maximum from wrapping.
    const unsigned long long rounded = (numSamples + unit - 1) / unit * unit;
    return rounded <= maxElementCount ? rounded : 0;
}

template <typename T>
void LYRChannelArray<T>::allocate (unsigned int numSamples)
{
    if (channels == 0)
    {
        storage.freeArray();
        samples = numSamples;
        stride = (unsigned int) strideFor (numSamples);
        return;
    }

    const unsigned long long newStride = strideFor (numSamples);
    // A stride of 0 is also the correct result for 0 samples, so only a nonzero length makes it an
    // error.
    if (numSamples > 0 && newStride == 0)
        throw std::length_error ("LYRChannelArray: channel length too large");

    // Keeps the total within 32 bits, so the cast for allocateArray loses nothing. Like the other
    // checks, it runs before the storage is touched.
    if (newStride > maxElementCount / channels)
        throw std::length_error ("LYRChannelArray: channels x samples too large");

    // With no samples the last channel would start past the end of an empty
    // storage.
    const unsigned long long total = newStride * channels;
    if (total == 0)
        throwChannelOutOfRange();

    try
    {
        storage.allocateArray ((unsigned int) total);
    }
    catch (...)
    {
        // The old pointers must not outlive a failed reallocation, so the array goes back to null
        // channels before the exception continues.
        samples = 0;
        stride = 0;
        pointers.assign (channels, nullptr);
        throw;
    }

    storage.clear();
    samples = numSamples;
    stride = (unsigned int) newStride;
    pointChannelsIntoStorage();
}

template <typename T>
void LYRChannelArray<T>::pointChannelsIntoStorage()
{
    pointers.assign (channels, nullptr);
    // With a stride of 104, channel 2 starts at element 208.
    for (unsigned int i = 0; i < channels; ++i)
        pointers[i] = storage.data() + (std::size_t) i * stride;
}

template <typename T>
void LYRCopyChannels (const LYRChannelArray<T>& source, LYRChannelArray<T>& destination, unsigned int numSamples)
{
    const unsigned int sourceChannels = source.getNumChannels();
    const unsigned int destinationChannels = destination.getNumChannels();
    const std::size_t bytes = std::size_t (numSamples) * sizeof (T);
    // Returning here also keeps null channel pointers away from memmove when there is nothing to
    // copy.
    if (bytes == 0)
        return;

    if (sourceChannels == 1)
    {
        for (unsigned int c = 0; c < destinationChannels; ++c)
            if (destination[c] != source[0])
                std::memmove (destination[c], source[0], bytes);
        return;
    }

    const unsigned int count = std::min (sourceChannels, destinationChannels);
    for (unsigned int c = 0; c < count; ++c)
        if (destination[c] != source[c])
            std::memmove (destination[c], source[c], bytes);
}

template class LYRChannelArray<float>;
template class LYRChannelArray<double>;
template void LYRCopyChannels (const LYRChannelArray<float>&, LYRChannelArray<float>&, unsigned int);
template void LYRCopyChannels (const LYRChannelArray<double>&, LYRChannelArray<double>&, unsigned int);
