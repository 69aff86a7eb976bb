#pragma once

#include "vector/LYRComplex.h"
#include "vector/fft/LYRComplexFFTPlan.h"

#include <vector>

namespace vLYR_FFT
{

/** The FFT of a real signal of N points (a power of two, at least 2) through
    a complex FFT of M = N/2 points.

    The signal travels as M complex values z[n] = x[2n] + i·x[2n+1]; the
    spectrum travels packed, as M complex values whose element 0 holds the two
    real bins: X[0] in the real part, X[N/2] in the imaginary part.

    Forward: Z = FFT_M(z), then each pair of bins k, M − k is split into the
    spectra of the even and the odd samples and merged into X[k] and X[M − k]
    with the factor e^(−2πi·k/N). Inverse: the same steps backwards. N = 2 is
    the split of the single bin alone.

    Building a plan allocates; a transform allocates nothing, writes only the
    arrays it is given and never changes the plan. */
template <typename T>
class RealPlan
{
public:
    /** A plan for length points, a power of two from 2 up to the largest
        length the transform classes accept (the caller checks). Throws
        std::bad_alloc when its tables cannot be had. */
    explicit RealPlan (unsigned length);

    RealPlan (const RealPlan&) = delete;
    RealPlan& operator= (const RealPlan&) = delete;

    /** On entry work holds the signal as z (work.re[n] = x[2n], work.im[n] =
        x[2n+1], M values each); on return it holds twice the packed spectrum:
        work.re[0] = 2·X[0], work.im[0] = 2·X[N/2], and 2·Re X[k], 2·Im X[k]
        for 1 ≤ k < M. */
    void forward (LYRSplitComplex<T> work) const noexcept;

    /** From the packed spectrum (re, im: M values each) writes into work the
        unnormalised inverse z[n] = Σ X[k]·e^(+2πi·kn/N) over all N bins (the
        upper half being the conjugates of the lower), as work.re[n] = z[2n],
        work.im[n] = z[2n+1]. The input must not overlap work. */
    void inverse (const T* re, const T* im, LYRSplitComplex<T> work) const noexcept;

    /** work.re[n] = x[2n], work.im[n] = x[2n+1] for n < M. */
    void pack (const T* x, LYRSplitComplex<T> work) const noexcept;

    /** x[2n] = work.re[n], x[2n+1] = work.im[n] for n < M. */
    void unpack (LYRSplitComplex<T> work, T* x) const noexcept;

    unsigned size() const noexcept { return 2 * half.size(); }

private:
    void buildRotations();
    void splitBins (T* re, T* im) const noexcept;
    void mergeBins (const T* re, const T* im, T* outRe, T* outIm) const noexcept;

    ComplexPlan<T> half;
    // e^(−2πi·k/N) for k ≤ M/2.
    std::vector<T> rotationRe, rotationIm;
};

extern template class RealPlan<float>;
extern template class RealPlan<double>;

} // namespace vLYR_FFT
