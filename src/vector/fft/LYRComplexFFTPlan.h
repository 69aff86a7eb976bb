#pragma once

#include <vector>

namespace vLYR_FFT
{

/** An iterative radix-2 FFT of one power-of-two length N on split complex
    arrays (decimation in time).

    A transform copies its input to the output in bit-reversed order, then runs
    the log2 N stages of radix-2 butterflies in place on the output. The first
    two stages run together as one 4-point pass; the later ones run two at a
    time over the same block, which halves the passes over memory without
    changing a single rounding. Every stage reads its twiddle factors from a
    table of its own, so its butterflies read and write contiguous runs of the
    arrays and the compiler vectorises them at the x86-64 baseline.

    Building a plan allocates; a transform allocates nothing, writes only its
    output arrays and never changes the plan, so one plan may serve several
    threads at once. */
template <typename T>
class ComplexPlan
{
public:
    /** A plan for length points: a power of two from 1 up to the largest
        length the transform classes accept (the caller checks). Throws
        std::bad_alloc when its tables cannot be had. */
    explicit ComplexPlan (unsigned length);

    ComplexPlan (const ComplexPlan&) = delete;
    ComplexPlan& operator= (const ComplexPlan&) = delete;

    /** out[k] = Σ in[n]·e^(−2πi·kn/N), sums over n < N, unnormalised.

        Each output array may be the very array of its input (outRe == inRe,
        outIm == inIm); arrays that overlap in any other way are outside the
        contract. */
    void forward (const T* inRe, const T* inIm, T* outRe, T* outIm) const noexcept;

    /** out[n] = Σ in[k]·e^(+2πi·kn/N), unnormalised, with the aliasing rule of
        forward(). It is forward() with the real and imaginary parts exchanged
        on both sides, so it rounds exactly as forward() does. */
    void inverse (const T* inRe, const T* inIm, T* outRe, T* outIm) const noexcept;

    unsigned size() const noexcept { return length; }

private:
    void buildBitReversal();
    void buildTwiddles();

    void copyBitReversed (const T* in, T* out) const noexcept;
    void runFirstTwoStages (T* re, T* im) const noexcept;
    void runStage (T* re, T* im, unsigned half) const noexcept;
    void runTwoStages (T* re, T* im, unsigned half) const noexcept;

    unsigned length;
    std::vector<unsigned int> bitReversed;
    // The stage whose butterflies span 2·half points keeps its half factors
    // e^(−2πi·j/(2·half)), j < half, at entries half − 1 … 2·half − 2.
    std::vector<T> twiddleRe, twiddleIm;
};

extern template class ComplexPlan<float>;
extern template class ComplexPlan<double>;

} // namespace vLYR_FFT
