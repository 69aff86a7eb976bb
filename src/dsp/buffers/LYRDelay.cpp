/*
 * Turns a mirrored ring into a delay line: writes hand blocks to the ring, and the block reads all
 * end in copyBlock(), which finds one contiguous window from the ring's positions and copies it.
 * The window is measured from the start of the newest block, so a read belongs after the write of
 * its own block. readVariable() stands apart: it indexes an array given by the caller and takes
 * only the scratch array, the ready flag and the extra delay from the object.
 */
#include "dsp/buffers/LYRDelay.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
template <typename T>
void writeSilence (T* destination, unsigned int n)
{
    // memset must not get a null pointer even for zero bytes, so an empty request stops here.
    if (n > 0)
        std::memset (destination, 0, std::size_t (n) * sizeof (T));
}
}

template <typename T>
LYRDelay<T>::LYRDelay (unsigned int numChannels, unsigned int length, unsigned int blockSize, bool overwrite)
{
    setup (numChannels, length, blockSize, overwrite);
}

template <typename T>
void LYRDelay<T>::setup (unsigned int numChannels, unsigned int length, unsigned int blockSize, bool overwrite)
{
    // Both buffers are built in locals first, so an allocation that throws here leaves the present
    // ring in place.
    auto newRing = std::make_unique<LYRDelayBuffer<T>> (numChannels, length, overwrite);
    LYRArray<T> newScratch (blockSize, true);
    sourcePointers.assign (numChannels, nullptr);
    ring = std::move (newRing);
    scratch = newScratch;
    ready = true;
}

template <typename T>
void LYRDelay<T>::clear()
{
    if (ready)
        ring->clear();
}

template <typename T>
void LYRDelay<T>::prime (T value)
{
    // Unless the ring overwrites, a fill of the whole length fits only while it is empty; a ring
    // that holds samples refuses it and stays as it is.
    if (ready)
        ring->fill (ring->getLength(), value);
}

template <typename T>
void LYRDelay<T>::write (const LYRChannelArray<T>& source, unsigned int n)
{
    write (source, 0, n);
}

template <typename T>
void LYRDelay<T>::write (const LYRChannelArray<T>& source, unsigned int offset, unsigned int n)
{
    if (ready && source.getNumChannels() >= ring->getNumChannels())
        ring->write (source.getChannelPointers(), offset, n);
}

template <typename T>
void LYRDelay<T>::write (const LYRArray<T>& source, unsigned int n)
{
    if (! ready)
        return;

    // Every ring channel gets the same source pointer, so the ring's multi-channel write copies
    // one array into all of them without allocating.
    std::fill (sourcePointers.begin(), sourcePointers.end(), source.data());
    ring->write (sourcePointers.data(), 0, std::min (n, source.size()));
}

template <typename T>
void LYRDelay<T>::read (unsigned int delay, LYRChannelArray<T>& destination, unsigned int n) const
{
    for (unsigned int c = 0; c < destination.getNumChannels(); ++c)
        copyBlock (c, delay, destination[c], n);
}

template <typename T>
void LYRDelay<T>::read (std::span<const unsigned int> delays, LYRChannelArray<T>& destination, unsigned int n) const
{
    const std::size_t count = std::min<std::size_t> (delays.size(), destination.getNumChannels());
    for (std::size_t c = 0; c < count; ++c)
        copyBlock ((unsigned int) c, delays[c], destination[(unsigned int) c], n);
}

template <typename T>
void LYRDelay<T>::read (unsigned int delay, LYRArray<T>& destination, unsigned int n) const
{
    copyBlock (0, delay, destination.data(), std::min (n, destination.size()));
}

template <typename T>
void LYRDelay<T>::read (unsigned int delay, T* destination, unsigned int n) const
{
    copyBlock (0, delay, destination, n);
}

template <typename T>
void LYRDelay<T>::copyBlock (unsigned int channel, unsigned int delay, T* destination, unsigned int n) const
{
    if (n == 0)
        return;

    if (! ready || channel >= ring->getNumChannels())
    {
        writeSilence (destination, n);
        return;
    }

    // Distance from the oldest sample to the newest block's start, taken in
    // the upper copy when the block starts at or below the oldest sample.
    const long long length = ring->getLength();
    const long long oldest = ring->getReadPosition();
    const long long newestStart = ring->getLastWriteStart();
    const long long ahead = newestStart > oldest ? newestStart - oldest : newestStart + length - oldest;
    // With length 8 and blocks of 4, the second write leaves oldest 0 and newestStart 4; delay 4
    // gives start 0 + 4 - 4 = 0, the first block. Signed 64-bit arithmetic lets a too-long delay
    // show up as a negative start instead of wrapping.
    long long start = oldest + ahead - (long long) delay - (long long) extraDelay;

    // A block that fills the whole ring starts at the oldest sample, and its
    // window in the upper copy runs past the storage; the lower copy holds the
    // same samples one ring length earlier.
    if (start >= length && start + n > 2 * length)
        start -= length;

    if (start < 0 || start + n > 2 * length)
    {
        writeSilence (destination, n);
        return;
    }

    std::memcpy (destination, ring->getChannel (channel) + start, std::size_t (n) * sizeof (T));
}

template <typename T>
void LYRDelay<T>::readVariable (const T* source, const T* delays, T* out, unsigned int n, T position)
{
    const unsigned int chunk = scratch.size();
    if (! ready || chunk == 0)
    {
        writeSilence (out, n);
        return;
    }

    const T shift = position - T (extraDelay);
    for (unsigned int start = 0; start < n; start += chunk)
    {
        const unsigned int count = std::min (chunk, n - start);
        for (unsigned int k = 0; k < count; ++k)
        {
            scratch[k] = T (start + k);
            scratch[k] -= delays[start + k];
            scratch[k] += shift;
            // The cast truncates toward zero: sample 10 with delay 2.5 and shift 5 gives 12.5 and
            // reads source[12].
            out[start + k] = source[(std::ptrdiff_t) scratch[k]];
        }
    }
}

template class LYRDelay<float>;
template class LYRDelay<double>;
