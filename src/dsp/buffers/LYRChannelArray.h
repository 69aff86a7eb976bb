#pragma once

#include "vector/LYRArray.h"

#include <vector>

/** Several channels of samples, either owned in one aligned allocation or
    viewed through pointers into someone else's memory.

    An owning array keeps every channel in `storage`: channel i starts at
    storage + i x stride, where the stride is the sample count rounded up to a
    whole number of alignment units (one unit is lcm(alignment, sizeof (T)) /
    sizeof (T) elements at the active tier's alignment: 8 floats or 4 doubles at
    32 bytes, 16 floats or 8 doubles at 64). So every channel starts aligned and
    the kernels take their aligned paths.

    A view owns nothing: its channel pointers point into another array or into
    the host's buffers, and its owner may set them directly, block by block
    (setChannelPointer). Its sample count is 0.

    Copies are deep: a copy of an owning array owns a copy of the samples and
    points into it; a copy of a view is a view of the same memory. There is no
    cheaper move: moving copies, so pointers never dangle.

    Allocation happens at construction or preparation time only; nothing here
    allocates once an array is set up, except copying into an array of
    another channel count.

    Instantiated for float and double.

    @see LYRDelayBuffer, LYRCopyChannels */
template <typename T>
class LYRChannelArray
{
public:
    /** An array of numChannels null channel pointers and no storage. */
    explicit LYRChannelArray (unsigned int numChannels = 0);

    LYRChannelArray (const LYRChannelArray& other);
    LYRChannelArray& operator= (const LYRChannelArray& other);
    ~LYRChannelArray() = default;

    /** A view of channels first .. last - 1 of source: their pointers and
        source's stride, no storage, 0 samples. Throws std::out_of_range when
        first > last or last exceeds source's channel count. */
    static LYRChannelArray view (const LYRChannelArray& source, unsigned int first, unsigned int last);

    //==============================================================================
    /** (Re)allocates the storage for numSamples samples per channel, zeroed,
        and points every channel into it.

        Throws std::out_of_range "LYRArray::at() : index is out of range" when
        a channel would start at or past the end of the storage (so 0 samples
        for an array with channels throws), std::length_error when the storage
        would hold more elements than a 32-bit count can describe (in both
        cases the array is left as it was), and std::bad_alloc when the
        allocation fails (the array is then left without storage, its channel
        pointers null). An array of 0 channels allocates nothing. */
    void allocate (unsigned int numSamples);

    /** The stride allocate() would use for numSamples samples of T at the
        active tier's alignment (0 when it would not fit in 32 bits). */
    static unsigned long long strideFor (unsigned int numSamples);

    //==============================================================================
    unsigned int getNumChannels() const { return channels; }

    /** Samples per channel of an owning array; 0 for a view. */
    unsigned int getNumSamples() const { return samples; }

    /** Distance in elements between the first samples of two neighbouring channels. */
    unsigned int getStride() const { return stride; }

    /** True when the array owns its samples. */
    bool ownsStorage() const { return ! storage.empty(); }

    /** First sample of channel i (unchecked; i < getNumChannels()). */
    T* getChannel (unsigned int i) { return pointers[i]; }
    const T* getChannel (unsigned int i) const { return pointers[i]; }

    T* operator[] (unsigned int i) { return pointers[i]; }
    const T* operator[] (unsigned int i) const { return pointers[i]; }

    /** The list of channel pointers, getNumChannels() entries. */
    T* const* getChannelPointers() { return pointers.data(); }
    const T* const* getChannelPointers() const { return pointers.data(); }

    /** Points channel i at p (for views: the host's buffer of that channel).
        Unchecked; i < getNumChannels(). Never allocates. */
    void setChannelPointer (unsigned int i, T* p) { pointers[i] = p; }

private:
    void pointChannelsIntoStorage();

    unsigned int samples = 0;
    unsigned int stride = 0;
    unsigned int channels = 0;
    std::vector<T*> pointers;
    LYRArray<T> storage;
};

/** Copies numSamples samples per channel from source to destination by the
    channel rule of the framework: a one-channel source goes into every
    destination channel; otherwise channel by channel up to the smaller count.
    Destination channels beyond that are left as they are. Never allocates.
    In-place use (the same channel memory on both sides) is allowed. */
template <typename T>
void LYRCopyChannels (const LYRChannelArray<T>& source, LYRChannelArray<T>& destination, unsigned int numSamples);

extern template class LYRChannelArray<float>;
extern template class LYRChannelArray<double>;
extern template void LYRCopyChannels (const LYRChannelArray<float>&, LYRChannelArray<float>&, unsigned int);
extern template void LYRCopyChannels (const LYRChannelArray<double>&, LYRChannelArray<double>&, unsigned int);
