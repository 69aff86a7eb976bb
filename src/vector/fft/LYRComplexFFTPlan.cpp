#include "vector/fft/LYRComplexFFTPlan.h"

#include "vector/fft/LYRFFTTwiddle.h"

#include <bit>
#include <cstddef>
#include <utility>

namespace vLYR_FFT
{
namespace
{
/** One stage's butterflies over a block: a ± w·b for half pairs. The four
    runs do not overlap, which lets the loop vectorise without checks. */
template <typename T>
inline void butterflies (T* __restrict aRe, T* __restrict aIm, T* __restrict bRe, T* __restrict bIm,
                         const T* __restrict wRe, const T* __restrict wIm, unsigned half) noexcept
{
    for (unsigned j = 0; j < half; ++j)
    {
        const T tRe = bRe[j] * wRe[j] - bIm[j] * wIm[j];
        const T tIm = bRe[j] * wIm[j] + bIm[j] * wRe[j];
        const T uRe = aRe[j];
        const T uIm = aIm[j];
        aRe[j] = uRe + tRe;
        aIm[j] = uIm + tIm;
        bRe[j] = uRe - tRe;
        bIm[j] = uIm - tIm;
    }
}

/** Two stages in one pass over a block of four runs a, b, c, d of
    `half` points: the stage spanning 2·half (a with b, c with d, factor
    w1) and then the stage spanning 4·half (a with c by w2, b with d by
    w3). The arithmetic is exactly that of the two stages run apart; only
    the memory traffic halves. */
template <typename T>
inline void twoStageButterflies (T* __restrict aRe, T* __restrict aIm, T* __restrict bRe, T* __restrict bIm,
                                 T* __restrict cRe, T* __restrict cIm, T* __restrict dRe, T* __restrict dIm,
                                 const T* __restrict w1Re, const T* __restrict w1Im, const T* __restrict w2Re,
                                 const T* __restrict w2Im, const T* __restrict w3Re, const T* __restrict w3Im,
                                 unsigned half) noexcept
{
    for (unsigned j = 0; j < half; ++j)
    {
        const T bwRe = bRe[j] * w1Re[j] - bIm[j] * w1Im[j];
        const T bwIm = bRe[j] * w1Im[j] + bIm[j] * w1Re[j];
        const T dwRe = dRe[j] * w1Re[j] - dIm[j] * w1Im[j];
        const T dwIm = dRe[j] * w1Im[j] + dIm[j] * w1Re[j];
        const T a1Re = aRe[j] + bwRe, a1Im = aIm[j] + bwIm;
        const T b1Re = aRe[j] - bwRe, b1Im = aIm[j] - bwIm;
        const T c1Re = cRe[j] + dwRe, c1Im = cIm[j] + dwIm;
        const T d1Re = cRe[j] - dwRe, d1Im = cIm[j] - dwIm;

        const T cwRe = c1Re * w2Re[j] - c1Im * w2Im[j];
        const T cwIm = c1Re * w2Im[j] + c1Im * w2Re[j];
        const T dw3Re = d1Re * w3Re[j] - d1Im * w3Im[j];
        const T dw3Im = d1Re * w3Im[j] + d1Im * w3Re[j];
        aRe[j] = a1Re + cwRe;
        aIm[j] = a1Im + cwIm;
        cRe[j] = a1Re - cwRe;
        cIm[j] = a1Im - cwIm;
        bRe[j] = b1Re + dw3Re;
        bIm[j] = b1Im + dw3Im;
        dRe[j] = b1Re - dw3Re;
        dIm[j] = b1Im - dw3Im;
    }
}

/** The first two stages as one pass: per block of four, two 2-point
    butterflies, then the 4-point stage, whose second factor −i only
    exchanges parts: d·(−i) = d.im − i·d.re. The index is std::size_t so
    that the compiler sees the addresses as affine and vectorises. */
template <typename T>
inline void fourPointBlocks (T* __restrict re, T* __restrict im, std::size_t length) noexcept
{
    for (std::size_t b = 0; b < length; b += 4)
    {
        const T s01Re = re[b] + re[b + 1], s01Im = im[b] + im[b + 1];
        const T d01Re = re[b] - re[b + 1], d01Im = im[b] - im[b + 1];
        const T s23Re = re[b + 2] + re[b + 3], s23Im = im[b + 2] + im[b + 3];
        const T d23Re = re[b + 2] - re[b + 3], d23Im = im[b + 2] - im[b + 3];
        re[b] = s01Re + s23Re;
        im[b] = s01Im + s23Im;
        re[b + 1] = d01Re + d23Im;
        im[b + 1] = d01Im - d23Re;
        re[b + 2] = s01Re - s23Re;
        im[b + 2] = s01Im - s23Im;
        re[b + 3] = d01Re - d23Im;
        im[b + 3] = d01Im + d23Re;
    }
}
} // namespace

template <typename T>
ComplexPlan<T>::ComplexPlan (unsigned n)
    : length (n),
      bitReversed (n),
      twiddleRe (n - 1),
      twiddleIm (n - 1)
{
    buildBitReversal();
    buildTwiddles();
}

template <typename T>
void ComplexPlan<T>::buildBitReversal()
{
    const unsigned bits = unsigned (std::countr_zero (length));
    bitReversed[0] = 0;
    for (unsigned k = 1; k < length; ++k)
        bitReversed[k] = (bitReversed[k >> 1] >> 1) | ((k & 1u) << (bits - 1));
}

template <typename T>
void ComplexPlan<T>::buildTwiddles()
{
    for (unsigned half = 1; half < length; half *= 2)
        for (unsigned j = 0; j < half; ++j)
        {
            const LYRComplex<T> w = twiddle<T> (j, 2 * half);
            twiddleRe[half - 1 + j] = w.re;
            twiddleIm[half - 1 + j] = w.im;
        }
}

template <typename T>
void ComplexPlan<T>::forward (const T* inRe, const T* inIm, T* outRe, T* outIm) const noexcept
{
    copyBitReversed (inRe, outRe);
    copyBitReversed (inIm, outIm);

    if (length == 2)
    {
        const T sumRe = outRe[0] + outRe[1], sumIm = outIm[0] + outIm[1];
        outRe[1] = outRe[0] - outRe[1];
        outIm[1] = outIm[0] - outIm[1];
        outRe[0] = sumRe;
        outIm[0] = sumIm;
        return;
    }
    if (length < 4)
        return;

    runFirstTwoStages (outRe, outIm);
    unsigned half = 4;
    for (; 2 * half < length; half *= 4)
        runTwoStages (outRe, outIm, half);
    if (half < length)
        runStage (outRe, outIm, half);
}

template <typename T>
void ComplexPlan<T>::inverse (const T* inRe, const T* inIm, T* outRe, T* outIm) const noexcept
{
    // With swap(a + ib) = b + ia: inverse(Y) = swap(forward(swap(Y))).
    forward (inIm, inRe, outIm, outRe);
}

template <typename T>
void ComplexPlan<T>::copyBitReversed (const T* in, T* out) const noexcept
{
    if (in == out)
    {
        for (unsigned k = 0; k < length; ++k)
            if (const unsigned r = bitReversed[k]; k < r)
                std::swap (out[k], out[r]);
        return;
    }
    for (unsigned k = 0; k < length; ++k)
        out[k] = in[bitReversed[k]];
}

template <typename T>
void ComplexPlan<T>::runFirstTwoStages (T* re, T* im) const noexcept
{
    fourPointBlocks (re, im, length);
}

template <typename T>
void ComplexPlan<T>::runStage (T* re, T* im, unsigned half) const noexcept
{
    const T* wRe = twiddleRe.data() + (half - 1);
    const T* wIm = twiddleIm.data() + (half - 1);
    for (unsigned start = 0; start < length; start += 2 * half)
        butterflies (re + start, im + start, re + start + half, im + start + half, wRe, wIm, half);
}

template <typename T>
void ComplexPlan<T>::runTwoStages (T* re, T* im, unsigned half) const noexcept
{
    const T* w1Re = twiddleRe.data() + (half - 1);
    const T* w1Im = twiddleIm.data() + (half - 1);
    const T* w2Re = twiddleRe.data() + (2 * half - 1);
    const T* w2Im = twiddleIm.data() + (2 * half - 1);
    for (unsigned start = 0; start < length; start += 4 * half)
    {
        T* r = re + start;
        T* i = im + start;
        twoStageButterflies (r, i, r + half, i + half, r + 2 * half, i + 2 * half, r + 3 * half, i + 3 * half, w1Re,
                             w1Im, w2Re, w2Im, w2Re + half, w2Im + half, half);
    }
}

template class ComplexPlan<float>;
template class ComplexPlan<double>;

} // namespace vLYR_FFT
