#include "vector/fft/LYRRealFFTPlan.h"

#include "vector/fft/LYRFFTTwiddle.h"

#include <cstddef>

namespace vLYR_FFT
{
namespace
{
// Loop indices are std::size_t: with unsigned ones the compiler cannot
// prove the addresses affine and leaves the loops scalar.
//
// The pairs of bins k and M − k for 1 ≤ k < M/2 run as two contiguous
// runs: the lower one upwards from k = 1, the upper one downwards from
// M − 1, which the loops read as upper[count − 1 − i]. The runs never
// overlap. With S = A + conj B and D = A − conj B for A the lower bin and B
// the upper one, and (c, s) the factor e^(−2πi·k/N):

/** Forward: P = −i·(c + is)·D; lower ← S + P, upper ← conj (S − P). */
template <typename T>
inline void splitPairs (T* __restrict lowRe, T* __restrict lowIm, T* __restrict upRe, T* __restrict upIm,
                        const T* __restrict c, const T* __restrict s, unsigned count) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t u = count - 1 - i;
        const T sumRe = lowRe[i] + upRe[u], sumIm = lowIm[i] - upIm[u];
        const T difRe = lowRe[i] - upRe[u], difIm = lowIm[i] + upIm[u];
        const T pRe = c[i] * difIm + s[i] * difRe;
        const T pIm = s[i] * difIm - c[i] * difRe;
        lowRe[i] = sumRe + pRe;
        lowIm[i] = sumIm + pIm;
        upRe[u] = sumRe - pRe;
        upIm[u] = pIm - sumIm;
    }
}

/** Inverse: Q = i·(c − is)·D; lower ← S + Q, upper ← conj (S − Q). */
template <typename T>
inline void mergePairs (const T* __restrict lowRe, const T* __restrict lowIm, const T* __restrict upRe,
                        const T* __restrict upIm, T* __restrict outLowRe, T* __restrict outLowIm,
                        T* __restrict outUpRe, T* __restrict outUpIm, const T* __restrict c, const T* __restrict s,
                        unsigned count) noexcept
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t u = count - 1 - i;
        const T sumRe = lowRe[i] + upRe[u], sumIm = lowIm[i] - upIm[u];
        const T difRe = lowRe[i] - upRe[u], difIm = lowIm[i] + upIm[u];
        const T qRe = s[i] * difRe - c[i] * difIm;
        const T qIm = c[i] * difRe + s[i] * difIm;
        outLowRe[i] = sumRe + qRe;
        outLowIm[i] = sumIm + qIm;
        outUpRe[u] = sumRe - qRe;
        outUpIm[u] = qIm - sumIm;
    }
}
} // namespace

template <typename T>
RealPlan<T>::RealPlan (unsigned length)
    : half (length / 2),
      rotationRe (length / 4 + 1),
      rotationIm (length / 4 + 1)
{
    buildRotations();
}

template <typename T>
void RealPlan<T>::buildRotations()
{
    const unsigned n = size();
    for (unsigned k = 0; k <= n / 4; ++k)
    {
        const LYRComplex<T> w = twiddle<T> (k, n);
        rotationRe[k] = w.re;
        rotationIm[k] = w.im;
    }
}

template <typename T>
void RealPlan<T>::forward (LYRSplitComplex<T> work) const noexcept
{
    half.forward (work.re, work.im, work.re, work.im);
    splitBins (work.re, work.im);
}

template <typename T>
void RealPlan<T>::inverse (const T* re, const T* im, LYRSplitComplex<T> work) const noexcept
{
    mergeBins (re, im, work.re, work.im);
    half.inverse (work.re, work.im, work.re, work.im);
}

template <typename T>
void RealPlan<T>::splitBins (T* re, T* im) const noexcept
{
    // Bin 0 carries the even sum in its real part and the odd sum in its
    // imaginary part: 2·X[0] = 2·(re + im), 2·X[N/2] = 2·(re − im).
    const T z0Re = re[0], z0Im = im[0];
    re[0] = T (2) * (z0Re + z0Im);
    im[0] = T (2) * (z0Re - z0Im);

    const unsigned m = half.size();
    if (m < 2)
        return;

    const unsigned pairs = m / 2 - 1;
    splitPairs (re + 1, im + 1, re + m / 2 + 1, im + m / 2 + 1, rotationRe.data() + 1, rotationIm.data() + 1, pairs);

    // The middle bin pairs with itself: 2·X[M/2] = 2·conj Z[M/2].
    re[m / 2] = T (2) * re[m / 2];
    im[m / 2] = T (-2) * im[m / 2];
}

template <typename T>
void RealPlan<T>::mergeBins (const T* re, const T* im, T* outRe, T* outIm) const noexcept
{
    outRe[0] = re[0] + im[0];
    outIm[0] = re[0] - im[0];

    const unsigned m = half.size();
    if (m < 2)
        return;

    const unsigned pairs = m / 2 - 1;
    mergePairs (re + 1, im + 1, re + m / 2 + 1, im + m / 2 + 1, outRe + 1, outIm + 1, outRe + m / 2 + 1,
                outIm + m / 2 + 1, rotationRe.data() + 1, rotationIm.data() + 1, pairs);

    outRe[m / 2] = T (2) * re[m / 2];
    outIm[m / 2] = T (-2) * im[m / 2];
}

template <typename T>
void RealPlan<T>::pack (const T* x, LYRSplitComplex<T> work) const noexcept
{
    const std::size_t m = half.size();
    for (std::size_t n = 0; n < m; ++n)
    {
        work.re[n] = x[2 * n];
        work.im[n] = x[2 * n + 1];
    }
}

template <typename T>
void RealPlan<T>::unpack (LYRSplitComplex<T> work, T* x) const noexcept
{
    const std::size_t m = half.size();
    for (std::size_t n = 0; n < m; ++n)
    {
        x[2 * n] = work.re[n];
        x[2 * n + 1] = work.im[n];
    }
}

template class RealPlan<float>;
template class RealPlan<double>;

} // namespace vLYR_FFT
