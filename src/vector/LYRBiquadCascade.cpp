/*
 * Runs cascades of second-order filter sections over blocks or single samples. setCoefficients
 * lays the caller's five doubles per section out as six values of type T; process then passes both
 * arrays and the active count to the tier's kernel, while processSample runs the loop written here
 * on the same arrays. Filter state stays in mDelays between calls, so samples have to arrive in
 * time order. The free functions at the end join two or four filters into one kernel call when
 * their section counts agree, and otherwise fall back to smaller groups.
 */
#include "vector/LYRBiquadCascade.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

namespace vLYR_biquad
{
namespace
{
// Section j starts at element 6 × j of the stored coefficients but at 5 × j of the supplied ones,
// because a0 is stored and not supplied. Section 2 thus reads supplied values 10 to 14 and fills
// elements 12 to 17.
constexpr unsigned coefficientsPerSection = 6;
// getDelayLength() and getMaxDelayLength() in the header spell this 2 out, so the values must
// change together.
constexpr unsigned delaysPerSection = 2;
constexpr unsigned suppliedPerSection = 5;

/** 6 × maxSections, refused (as an allocation failure) when it does not fit
    the array's 32-bit count. */
unsigned coefficientCount (unsigned maxSections)
{
    // The largest count let through is 715827882, which gives 4294967292 elements. One section
    // more would wrap the 32-bit product round to 2, and the writes that follow would run far past
    // so small a buffer.
    if (maxSections > UINT_MAX / coefficientsPerSection)
        throw std::bad_alloc();
    return coefficientsPerSection * maxSections;
}

// Writes only the two ones of each section, so the array must already be zeroed for b1, b2, a1 and
// a2 to be 0. A section then computes y = 1 · v + 0 and hands its input on.
template <typename T>
void makePassThrough (LYRArray<T>& coefficients, unsigned sections)
{
    for (unsigned j = 0; j < sections; ++j)
    {
        coefficients[coefficientsPerSection * j + 0] = T (1); // b0
        coefficients[coefficientsPerSection * j + 3] = T (1); // a0
    }
}
} // namespace

// The literal true picks the array constructor that zeroes the buffer, not the one that fills it
// with a value. mCoefficients is declared before mDelays, so the range check in coefficientCount
// runs before the delay size is multiplied out. mNumSections stays 0, and samples pass unchanged
// until setCoefficients activates sections.
template <typename T>
Biquad<T>::Biquad (unsigned maxSections)
    : mMaxSections (maxSections),
      mCoefficients (coefficientCount (maxSections), true),
      mDelays (delaysPerSection * maxSections, true)
{
    makePassThrough (mCoefficients, maxSections);
}

// The state array starts out zeroed instead of being copied, so whatever other holds beyond its
// active sections is not taken over.
template <typename T>
Biquad<T>::Biquad (const Biquad& other)
    : mMaxSections (other.mMaxSections),
      mNumSections (other.mNumSections),
      mCoefficients (other.mCoefficients),
      mDelays (delaysPerSection * other.mMaxSections, true)
{
    // With no active section getDelays writes zeros over other's whole capacity, which is why
    // mDelays is sized from other.mMaxSections and not from its active count.
    other.getDelays (mDelays.data());
}

template <typename T>
Biquad<T>& Biquad<T>::operator= (const Biquad& other)
{
    // Self-assignment must leave the state alone: with no active section, the getDelays call at
    // the end would write zeros over it.
    if (this == &other)
        return *this;

    try
    {
        // Equal capacities skip this branch and keep the existing state buffer, which makes such
        // an assignment free of allocation.
        if (other.mMaxSections != mMaxSections)
        {
            mMaxSections = other.mMaxSections;
            mDelays.allocateArray (delaysPerSection * mMaxSections);
            // allocateArray leaves its elements indeterminate, and getDelays below may fill only
            // the active part, so the rest has to be zeroed here.
            mDelays.clear();
        }
        mNumSections = other.mNumSections;
        // Both coefficient arrays hold six values per section of capacity, so this allocates just
        // when the capacities differed.
        mCoefficients = other.mCoefficients;
    }
    catch (...)
    {
        // An allocation failed: leave an empty filter rather than counts that
        // promise storage the arrays do not have.
        mMaxSections = 0;
        mNumSections = 0;
        mCoefficients.freeArray();
        mDelays.freeArray();
        // The caller gets the original exception, but the filter's former contents are gone: the
        // old buffers are released before new ones are requested.
        throw;
    }

    // The capacities are equal by now, so both the active values and the zeros written for an
    // inactive filter fit into mDelays.
    other.getDelays (mDelays.data());
    return *this;
}

template <typename T>
Biquad<T>::~Biquad() = default;

template <typename T>
void Biquad<T>::clear()
{
    // Coefficients and section count stay, so the filter carries on with the same response but no
    // memory of earlier input.
    mDelays.clear();
}

template <typename T>
void Biquad<T>::copyDelays (const Biquad& other)
{
    // The copy below may write fewer values than this filter holds, or none, and the remainder
    // must be zero.
    clear();
    if (&other == this)
        return;

    // other.getDelays writes its active state, or its full capacity of zeros
    // when no section is active; take only what fits this filter.
    const unsigned written = other.mNumSections > 0 ? other.getDelayLength() : other.getMaxDelayLength();
    // getDelays takes no length, so its output has to fit before it is called. If this filter has
    // room for 4 values and other has 3 active sections, 6 > 4 and just the first 4 values are
    // copied directly. If other is inactive and larger, nothing needs writing, since clear() has
    // already zeroed the state.
    if (written <= getMaxDelayLength())
        other.getDelays (mDelays.data());
    else if (other.mNumSections > 0)
        vLYR_vCopy (other.mDelays.data(), mDelays.data(), getMaxDelayLength());
}

// The caller should give dst room for getMaxDelayLength() values: a filter with capacity 4 and 1
// active section writes 2 values, but with none active it writes 8.
template <typename T>
void Biquad<T>::getDelays (T* dst) const
{
    if (mNumSections > 0)
    {
        // Copying the state onto itself would hand memcpy overlapping ranges, which is undefined,
        // so that case is left out.
        if (dst != mDelays.data())
            vLYR_vCopy (mDelays.data(), dst, getDelayLength());
    }
    else
    {
        vLYR_vClr (dst, getMaxDelayLength());
    }
}

template <typename T>
void Biquad<T>::process (T* data, unsigned n)
{
    // A default-constructed filter has null arrays and a count of 0, and this test keeps them from
    // the kernel. The kernel gets the state as writable storage, so the next block continues where
    // this one ended.
    if (mNumSections > 0)
        vLYR_tier().vBiquadProcess (data, n, mCoefficients.data(), mDelays.data(), mNumSections);
}

// Expects coefficients already divided by a0, since no a0 is passed in. The array c must hold five
// doubles for each section used; it is not read when the count is 0.
template <typename T>
void Biquad<T>::setCoefficients (unsigned numSections, const double* c)
{
    // With a capacity of 4, a request for 6 sections activates 4, and the last ten supplied
    // doubles are ignored.
    numSections = std::min (numSections, mMaxSections);

    // An unchanged count leaves the state as it is, so coefficients can be replaced between blocks
    // without restarting the filter.
    if (numSections != mNumSections)
    {
        mNumSections = numSections;
        const unsigned firstUnused = delaysPerSection * numSections;
        // Going from 3 sections to 1 with a capacity of 4 gives firstUnused = 2, and the 6 values
        // at 2 to 7 are zeroed while section 0 keeps its state.
        vLYR_vClr (mDelays.data() + firstUnused, getMaxDelayLength() - firstUnused);
    }

    for (unsigned j = 0; j < numSections; ++j)
    {
        const double* supplied = c + suppliedPerSection * std::size_t (j);
        T* stored = mCoefficients.data() + coefficientsPerSection * std::size_t (j);
        stored[0] = static_cast<T> (supplied[0]); // b0
        stored[1] = static_cast<T> (supplied[1]); // b1
        stored[2] = static_cast<T> (supplied[2]); // b2
        // The constant fills the a0 slot of the kernel layout and moves the feedback terms up by
        // one: supplied[3] goes to stored[4] and supplied[4] to stored[5].
        stored[3] = T (1);                        // a0
        stored[4] = static_cast<T> (supplied[3]); // a1
        stored[5] = static_cast<T> (supplied[4]); // a2
    }
}

template <typename T>
void Biquad<T>::processSample (T* x)
{
    filterOneSample (x);
}

// Runs the sections in series, with v carrying each section's output into the next. It shares
// mDelays with process, so a single sample advances the same state as a block does. c[3] is not
// read, because setCoefficients and the constructor store 1 there.
template <typename T>
void Biquad<T>::filterOneSample (T* x)
{
    T v = *x;
    for (unsigned j = 0; j < mNumSections; ++j)
    {
        const T* c = mCoefficients.data() + coefficientsPerSection * std::size_t (j);
        T* s = mDelays.data() + delaysPerSection * std::size_t (j);
        // Example with b0 = b1 = 0.5, a1 = -0.5, b2 = a2 = 0 and zero state: an input of 1 gives y
        // = 0.5 and s[0] = 0.5 + 0 + 0.25 = 0.75. A following input of 0 then gives y = 0.75.
        const T y = c[0] * v + s[0];
        // This needs the s[1] left by the previous sample, so it must come before the line that
        // overwrites s[1]. Both updates also need the section's input, which is why v is replaced
        // last. The brackets fix the order of the additions and with it the rounding.
        s[0] = (c[1] * v + s[1]) - c[4] * y;
        s[1] = c[2] * v - c[5] * y;
        v = y;
    }
    if (mNumSections > 0)
        *x = v;
}

//==============================================================================

template <typename T>
void Scalar<T>::processSample (T* x)
{
    // The base class depends on T, so the inherited member is found only through this->.
    this->filterOneSample (x);
}

//==============================================================================

template <typename T>
Vectorized<T>::~Vectorized() = default;

template <typename T>
void Vectorized<T>::clear()
{
    // The Biquad<T>:: prefix makes this a direct call. Without it the override would call itself
    // without end, and the same holds for the other forwarding members below.
    Biquad<T>::clear();
}

template <typename T>
void Vectorized<T>::copyDelays (const Biquad<T>& other)
{
    // Biquad's version calls clear() virtually, so control comes back through Vectorized::clear
    // before the state is copied.
    Biquad<T>::copyDelays (other);
}

template <typename T>
void Vectorized<T>::getDelays (T* dst) const
{
    Biquad<T>::getDelays (dst);
}

template <typename T>
void Vectorized<T>::process (T* data, unsigned n)
{
    Biquad<T>::process (data, n);
}

template <typename T>
void Vectorized<T>::setCoefficients (unsigned numSections, const double* c)
{
    Biquad<T>::setCoefficients (numSections, c);
}

// The member templates are defined in this source file, so other files can link against these
// float and double versions only; a further sample type needs its own line here and in the header.
template class Biquad<float>;
template class Biquad<double>;
template class Scalar<float>;
template class Scalar<double>;
template class Vectorized<float>;
template class Vectorized<double>;

} // namespace vLYR_biquad

//==============================================================================

void vLYR_vCopy (const float* src, float* dst, unsigned n)
{
    // An empty LYRArray has a null data pointer, which memcpy may not be given even for zero
    // bytes. The test makes n = 0 valid with null pointers.
    if (n > 0)
        std::memcpy (dst, src, std::size_t (n) * sizeof (float));
}

void vLYR_vCopy (const double* src, double* dst, unsigned n)
{
    if (n > 0)
        std::memcpy (dst, src, std::size_t (n) * sizeof (double));
}

void vLYR_vClr (float* dst, unsigned n)
{
    // All-zero bits are +0.0 in the floating-point format used here, so clearing bytes also clears
    // values. The test on n again keeps null pointers of empty arrays away from the library call.
    if (n > 0)
        std::memset (dst, 0, std::size_t (n) * sizeof (float));
}

void vLYR_vClr (double* dst, unsigned n)
{
    if (n > 0)
        std::memset (dst, 0, std::size_t (n) * sizeof (double));
}

void vLYR_processPair (vLYR_biquad::Vectorized<double>& filter0, double* data0,
                       vLYR_biquad::Vectorized<double>& filter1, double* data1, unsigned n)
{
    const unsigned sections = filter0.mNumSections;
    // The pair kernel takes one section count for both filters, so the counts must match; the
    // coefficients may differ. With 2 and 3 sections each filter runs through its own process(),
    // and with none active process() leaves the samples alone.
    if (sections == 0 || filter1.mNumSections != sections)
    {
        filter0.process (data0, n);
        filter1.process (data1, n);
        return;
    }
    // Each filter passes its own state array, so both are advanced by n samples and can be run
    // singly or paired in the next block.
    vLYR_tier().vBiquadProcessPair (data0, data1, n, filter0.mCoefficients.data(), filter1.mCoefficients.data(),
                                    filter0.mDelays.data(), filter1.mDelays.data(), sections);
}

void vLYR_processQuad (vLYR_biquad::Vectorized<double>* const (&filters)[4], double* const (&data)[4], unsigned n)
{
    const unsigned sections = filters[0]->mNumSections;
    // Starts out false when the first filter has no active section, which sends even four inactive
    // filters down the pair route, where the zero count is dealt with.
    bool allAgree = sections > 0;
    for (const auto* filter : filters)
        allAgree = allAgree && filter->mNumSections == sections;
    if (! allAgree)
    {
        // The grouping is fixed by position. Counts of 2, 2, 3, 3 still give two paired runs,
        // whereas 2, 3, 2, 3 give four single ones.
        vLYR_processPair (*filters[0], data[0], *filters[1], data[1], n);
        vLYR_processPair (*filters[2], data[2], *filters[3], data[3], n);
        return;
    }

    // The kernel takes lists of pointers, one per filter, in the same order as data. The lists
    // live on the stack for the duration of the call and allocate nothing.
    const double* const coeffs[4] = { filters[0]->mCoefficients.data(), filters[1]->mCoefficients.data(),
                                      filters[2]->mCoefficients.data(), filters[3]->mCoefficients.data() };
    double* const state[4] = { filters[0]->mDelays.data(), filters[1]->mDelays.data(), filters[2]->mDelays.data(),
                               filters[3]->mDelays.data() };
    vLYR_tier().vBiquadProcessQuad (data, n, coeffs, state, sections);
}

// Serves callers that keep coefficients and state in arrays of their own. These must already have
// the six-per-section layout with 1 in the fourth place, as setCoefficients stores it.
void vLYR_vBiquadProcess (double* data, unsigned n, const double* coeffs, double* state, unsigned sections)
{
    if (sections == 0)
        return;
    vLYR_tier().vBiquadProcess (data, n, coeffs, state, sections);
}

void vLYR_vBiquadProcess (float* data, unsigned n, const float* coeffs, float* state, unsigned sections)
{
    if (sections == 0)
        return;
    vLYR_tier().vBiquadProcess (data, n, coeffs, state, sections);
}
