#pragma once

#include "vector/LYRArray.h"

/** Cascades of second-order IIR sections (transposed direct form II) with
    their coefficients and their state, for float or double samples.

    A filter holds up to mMaxSections sections (fixed at construction, changed
    only by assignment); the first mNumSections take part in filtering. Blocks
    go through the active tier's vBiquadProcess kernel, single samples through
    the object's own loop. Coefficients arrive as doubles, five per section
    (b0, b1, b2, a1, a2; the denominator is 1 + a1·z⁻¹ + a2·z⁻²) and are stored
    six per section (b0, b1, b2, 1, a1, a2), the kernel's layout. The state is
    two values per section (s1, s2).

    The data members are public: the DSP engine reads the active section count
    and both arrays' storage and calls the kernel itself.

    Only the constructors, the copy constructor and an assignment that changes
    the capacity allocate; everything else is fit for the audio thread. No
    lock: one thread at a time changes a filter.

    Counts beyond the capacity are clamped: setCoefficients uses at most
    mMaxSections sections, and copyDelays takes no more state values than this
    filter holds. */
namespace vLYR_biquad
{

template <typename T>
class Biquad
{
public:
    /** No sections, nothing allocated. */
    Biquad() = default;

    /** A pass-through cascade of maxSections sections (b0 = a0 = 1, the rest
        0), none of them active, state zero. Throws std::bad_alloc when the
        arrays cannot be had. */
    explicit Biquad (unsigned maxSections);

    /** Both counts and the coefficients; the state comes from other's
        getDelays (its active state, or zeros when it has no active section). */
    Biquad (const Biquad& other);

    /** Takes other's capacity (a new zeroed state array when it differs), its
        section count and coefficients, and its active state through getDelays;
        state values past that keep their earlier values. */
    Biquad& operator= (const Biquad& other);

    virtual ~Biquad();

    //==============================================================================
    /** Sets every state value, active or not, to zero. */
    virtual void clear();

    /** clear(), then other's active state (getDelays) into this filter's
        state, as much of it as this filter has room for. */
    virtual void copyDelays (const Biquad& other);

    /** Copies the first getDelayLength() state values to dst; with no active
        section writes getMaxDelayLength() zeros. */
    virtual void getDelays (T* dst) const;

    /** Filters n samples in place through the active sections on the active
        tier; with no active section the data pass unchanged. */
    virtual void process (T* data, unsigned n);

    /** Activates numSections sections (at most mMaxSections) with the five
        doubles per section in c. A change of the count zeroes the state of
        every section from numSections up; an unchanged count keeps the state. */
    virtual void setCoefficients (unsigned numSections, const double* c);

    /** Filters one sample in place through the active sections, every product
        rounded before it is added (never fused, whatever the tier). */
    virtual void processSample (T* x);

    //==============================================================================
    /** 2 × mNumSections. */
    unsigned getDelayLength() const { return 2 * mNumSections; }

    /** 2 × mMaxSections. */
    unsigned getMaxDelayLength() const { return 2 * mMaxSections; }

    //==============================================================================
    unsigned mMaxSections = 0;
    unsigned mNumSections = 0;
    LYRArray<T> mCoefficients;
    LYRArray<T> mDelays;

protected:
    /** The per-sample loop shared by Biquad and Scalar. */
    void filterOneSample (T* x);
};

/** A Biquad whose processSample is its own copy of the same per-sample loop. */
template <typename T>
class Scalar : public Biquad<T>
{
public:
    Scalar() = default;
    explicit Scalar (unsigned maxSections) : Biquad<T> (maxSections) {}

    void processSample (T* x) override;
};

/** The filter the DSP engine instantiates: a Biquad with the same behaviour in
    every member. */
template <typename T>
class Vectorized : public Biquad<T>
{
public:
    Vectorized() = default;
    explicit Vectorized (unsigned maxSections) : Biquad<T> (maxSections) {}
    Vectorized (const Vectorized& other) = default;
    Vectorized& operator= (const Vectorized& other) = default;
    ~Vectorized() override;

    void clear() override;
    void copyDelays (const Biquad<T>& other) override;
    void getDelays (T* dst) const override;
    void process (T* data, unsigned n) override;
    void setCoefficients (unsigned numSections, const double* c) override;
};

extern template class Biquad<float>;
extern template class Biquad<double>;
extern template class Scalar<float>;
extern template class Scalar<double>;
extern template class Vectorized<float>;
extern template class Vectorized<double>;

} // namespace vLYR_biquad

//==============================================================================
// Free functions the filters build on.

/** dst[i] = src[i] for i < n; a plain memory copy, the ranges must not overlap. */
void vLYR_vCopy (const float* src, float* dst, unsigned n);
void vLYR_vCopy (const double* src, double* dst, unsigned n);

/** Sets n elements to all-zero bits. */
void vLYR_vClr (float* dst, unsigned n);
void vLYR_vClr (double* dst, unsigned n);

/** Filters data0 through filter0 and data1 through filter1, n samples each in
    place, with the values each filter's process() gives. Two filters with the
    same number of active sections run side by side in one pass of the active
    tier's vBiquadProcessPair; otherwise each runs on its own. */
void vLYR_processPair (vLYR_biquad::Vectorized<double>& filter0, double* data0,
                       vLYR_biquad::Vectorized<double>& filter1, double* data1, unsigned n);

/** Filters data[k] through filters[k] for k = 0 … 3, n samples each in
    place, with the values each filter's process() gives. Four filters with the
    same number of active sections run side by side in one pass of the active
    tier's vBiquadProcessQuad; otherwise filters 0 and 1, and 2 and 3, as
    pairs. */
void vLYR_processQuad (vLYR_biquad::Vectorized<double>* const (&filters)[4], double* const (&data)[4], unsigned n);

/** The active tier's vBiquadProcess (coefficients six per section, state two
    per section); returns at once when sections is 0. */
void vLYR_vBiquadProcess (double* data, unsigned n, const double* coeffs, double* state, unsigned sections);
void vLYR_vBiquadProcess (float* data, unsigned n, const float* coeffs, float* state, unsigned sections);
