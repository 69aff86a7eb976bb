#pragma once

#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/buffers/LYRDelayBuffer.h"
#include "vector/LYRArray.h"

#include <memory>
#include <span>
#include <vector>

/** A delay line over a LYRDelayBuffer: write blocks, read them back a given
    number of samples later.

    A read of n samples with delay d copies, per channel, the n samples that
    start d samples before the newest block's first sample: output sample k is
    the input written d samples before the newest block's sample k. Sized as
    length = blockSize + D, written once per block (n <= blockSize, `overwrite`)
    and read with d = D right after each write, it returns every block delayed
    by exactly D samples, across the ring's wrap point too. The DSP host delays
    its dry (bypass) path this way.

    A read whose window would leave the ring's mirrored storage (a delay or
    block longer than the ring was sized for) yields silence instead; so do
    reads before setup and reads of destination channels the ring lacks.

    Thread: one thread at a time; nothing allocates after setup.

    Instantiated for float (the framework's type) and double. */
template <typename T>
class LYRDelay
{
public:
    /** A delay line without a ring: not ready until setup(). */
    LYRDelay() = default;

    /** As setup (numChannels, length, blockSize, overwrite). */
    LYRDelay (unsigned int numChannels, unsigned int length, unsigned int blockSize, bool overwrite = true);

    /** Builds the ring (numChannels x length, see LYRDelayBuffer) and a work
        array of blockSize samples for readVariable(), replacing what was there.
        Throws as LYRDelayBuffer's constructor does. */
    void setup (unsigned int numChannels, unsigned int length, unsigned int blockSize, bool overwrite = true);

    virtual ~LYRDelay() = default;

    LYRDelay (const LYRDelay&) = delete;
    LYRDelay& operator= (const LYRDelay&) = delete;

    //==============================================================================
    /** LYRDelayBuffer::clear on the ring. */
    virtual void clear();

    /** Writes `length` copies of value (a full ring of it). */
    virtual void prime (T value);

    /** Writes samples 0 .. n-1 of every ring channel from source's channels.
        A source with fewer channels than the ring writes nothing. */
    virtual void write (const LYRChannelArray<T>& source, unsigned int n);

    /** Writes samples offset .. offset+n-1 of every ring channel from source's
        channels (as the write above otherwise). */
    void write (const LYRChannelArray<T>& source, unsigned int offset, unsigned int n);

    /** Writes samples 0 .. n-1 of one array into every ring channel (the
        ring's only channel when it has one). n must not exceed source.size(). */
    virtual void write (const LYRArray<T>& source, unsigned int n);

    /** For every channel of destination: n samples read with the delay. */
    virtual void read (unsigned int delay, LYRChannelArray<T>& destination, unsigned int n) const;

    /** The same with delays[i] for channel i (channels without a delay are left alone). */
    virtual void read (std::span<const unsigned int> delays, LYRChannelArray<T>& destination, unsigned int n) const;

    /** Channel 0 into an array (n must not exceed destination.size()). */
    virtual void read (unsigned int delay, LYRArray<T>& destination, unsigned int n) const;

    /** Channel 0 to n samples at destination. */
    virtual void read (unsigned int delay, T* destination, unsigned int n) const;

    /** Per-sample whole-sample lookups in an arbitrary source array:
        out[k] = source[truncate (k - delays[k] + position - extraDelay)],
        computed in T as the work array holds it. Every index must lie inside
        source; the caller guarantees it. */
    virtual void readVariable (const T* source, const T* delays, T* out, unsigned int n, T position);

    /** The window copy behind the reads: n samples of channel `channel`
        delayed by `delay` to destination (silence when out of reach). */
    virtual void copyBlock (unsigned int channel, unsigned int delay, T* destination, unsigned int n) const;

    //==============================================================================
    bool isReady() const { return ready; }

    /** Samples added to every read delay (0; nothing in this system sets it). */
    unsigned int getExtraDelay() const { return extraDelay; }

    /** The ring; null before setup(). */
    const LYRDelayBuffer<T>* getBuffer() const { return ring.get(); }

private:
    unsigned int extraDelay = 0;
    std::unique_ptr<LYRDelayBuffer<T>> ring;
    LYRArray<T> scratch;
    bool ready = false;
    std::vector<const T*> sourcePointers; // one per ring channel, for write (array)
};

extern template class LYRDelay<float>;
extern template class LYRDelay<double>;
