/*
 * Keeps each channel's samples twice, one ring length apart, and moves one set of positions for
 * all channels. write() and fill() differ only in the copy step they hand to writeBlock(), which
 * makes room, checks the fit, copies and then advances. Throughout, readPosition plus fillCount,
 * wrapped, equals writePosition.
 */
#include "dsp/buffers/LYRDelayBuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

template <typename T>
LYRDelayBuffer<T>::LYRDelayBuffer (unsigned int numChannels, unsigned int ringLength, bool overwriteOldest)
    : channels (numChannels), length (ringLength), overwrite (overwriteOldest)
{
    if (ringLength > std::numeric_limits<unsigned int>::max() / 2)
        throw std::length_error ("LYRDelayBuffer: ring length too large");

    rings.reserve (numChannels);
    for (unsigned int c = 0; c < numChannels; ++c)
        rings.emplace_back (2 * ringLength, true);

    if (overwrite)
        fillCount = length;
}

template <typename T>
void LYRDelayBuffer<T>::dropOldest (unsigned int n)
{
    const unsigned int k = std::min (fillCount, n);
    readPosition = wrap (readPosition + k);
    fillCount -= k;
}

// copyInto (channel, destination, first, count) copies samples first ..
// first + count - 1 of the incoming block of that channel to destination.
template <typename T>
template <typename CopyInto>
bool LYRDelayBuffer<T>::writeBlock (unsigned int n, CopyInto copyInto)
{
    if (overwrite)
        dropOldest (n);

    // Subtracting avoids a sum that a huge n could overflow; once this passes, n is at most length
    // and w + n fits as well.
    if (length - fillCount < n)
        return false;

    const unsigned int w = writePosition;
    // With length 8, w 6 and n 4, the first copy fills 6..9, the next puts samples 0 and 1 at 14
    // and 15, the last puts samples 2 and 3 at 0 and 1, and writePosition becomes 2.
    const bool reachesEnd = w + n >= length;

    if (n > 0)
    {
        for (unsigned int c = 0; c < channels; ++c)
        {
            T* ring = rings[c].data();
            copyInto (c, ring + w, 0u, n);
            if (! reachesEnd)
            {
                copyInto (c, ring + w + length, 0u, n);
            }
            else
            {
                // The first copy ran on into the upper half; mirror the part
                // below the end into the upper half and the rest to the start.
                copyInto (c, ring + w + length, 0u, length - w);
                copyInto (c, ring, length - w, w + n - length);
            }
        }
    }

    lastWriteStart = wrap (w);
    writePosition = reachesEnd ? w + n - length : w + n;
    fillCount += n;
    return true;
}

template <typename T>
bool LYRDelayBuffer<T>::write (const T* const* channelPointers, unsigned int offset, unsigned int n)
{
    return writeBlock (n, [channelPointers, offset] (unsigned int c, T* destination, unsigned int first, unsigned int count) {
        // The last wrapped copy is empty when a block ends exactly at the ring's end.
        if (count > 0)
            std::memcpy (destination, channelPointers[c] + offset + first, std::size_t (count) * sizeof (T));
    });
}

template <typename T>
bool LYRDelayBuffer<T>::fill (unsigned int n, T value)
{
    const LYRSIMD& simd = vLYR_tier();
    return writeBlock (n, [&simd, value] (unsigned int, T* destination, unsigned int, unsigned int count) {
        simd.vFill (destination, value, count);
    });
}

template <typename T>
void LYRDelayBuffer<T>::clear()
{
    readPosition = 0;
    lastWriteStart = 0;
    writePosition = 0;
    fillCount = 0;

    // Without overwrite the old samples stay in storage, and the zero fill count alone marks them
    // as gone.
    if (overwrite)
    {
        for (auto& ring : rings)
            ring.clear();
        fillCount = length;
    }
}

template class LYRDelayBuffer<float>;
template class LYRDelayBuffer<double>;
