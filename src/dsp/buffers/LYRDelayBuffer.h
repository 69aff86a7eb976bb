#pragma once

#include "dsp/buffers/LYRChannelArray.h"
#include "vector/LYRArray.h"

#include <vector>

/** A multi-channel ring that keeps the recent past of a signal, stored twice
    over so that any window of up to `length` samples reads as one contiguous
    run.

    Each channel is an aligned array of 2L samples (L = the ring's length): the
    sample at ring position p (0 .. L-1) is stored at p and again at p + L. A
    reader that wants the window of m <= L samples starting at position p reads
    channel[p .. p + m - 1] without wrapping.

    Positions:
    - readPosition: the oldest counted sample;
    - lastWriteStart: where the newest block starts;
    - writePosition: where the next block goes;
    - fillCount: samples held, 0 .. L.

    With `overwrite`, a write first drops as many of the oldest samples as it
    brings (up to all of them), so the ring always stays full; such a ring starts
    full of silence. Without it, a write that does not fit fails.

    Writes are at most three block copies per channel; reads belong to the
    reader (see LYRDelay, or read getChannel() directly as the panner's delay
    does). Only write(), fill() and clear() move the positions.

    Thread: one thread at a time; writes never allocate.

    Instantiated for float and double. */
template <typename T>
class LYRDelayBuffer
{
public:
    /** numChannels zeroed rings of 2 x length samples at the active tier's
        alignment. Throws std::length_error when 2 x length does not fit in a
        32-bit count, std::bad_alloc when an allocation fails. A ring of length 0
        is allowed: it holds nothing and every write of n > 0 fails. */
    LYRDelayBuffer (unsigned int numChannels, unsigned int length, bool overwrite);

    /** Writes samples offset .. offset + n - 1 of each of getNumChannels()
        source channels (channelPointers holds one pointer per ring channel).
        Returns false and writes nothing when the block does not fit (with
        `overwrite` only when n > length, after the oldest samples were dropped). */
    bool write (const T* const* channelPointers, unsigned int offset, unsigned int n);

    /** As write(), with n copies of value in every channel. */
    bool fill (unsigned int n, T value);

    /** Positions and fill to 0; with `overwrite`, both copies of every channel
        are zeroed and the ring is full again (of silence). */
    void clear();

    //==============================================================================
    unsigned int getNumChannels() const { return channels; }
    unsigned int getLength() const { return length; }
    bool isOverwrite() const { return overwrite; }
    unsigned int getReadPosition() const { return readPosition; }
    unsigned int getLastWriteStart() const { return lastWriteStart; }
    unsigned int getWritePosition() const { return writePosition; }
    unsigned int getFillCount() const { return fillCount; }

    /** The mirrored storage of channel c: 2 x getLength() samples, the sample
        at position p at index p and p + getLength(). Unchecked; c < channels. */
    T* getChannel (unsigned int c) { return rings[c].data(); }
    const T* getChannel (unsigned int c) const { return rings[c].data(); }

private:
    template <typename CopyInto>
    bool writeBlock (unsigned int n, CopyInto copyInto);

    void dropOldest (unsigned int n);
    unsigned int wrap (unsigned int position) const { return length > 0 ? position % length : 0; }

    unsigned int channels = 0;
    unsigned int length = 0;
    bool overwrite = false;
    unsigned int readPosition = 0;
    unsigned int lastWriteStart = 0;
    unsigned int writePosition = 0;
    unsigned int fillCount = 0;
    std::vector<LYRArray<T>> rings;
};

extern template class LYRDelayBuffer<float>;
extern template class LYRDelayBuffer<double>;
