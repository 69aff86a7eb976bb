#pragma once

// Scalar models of the kernels, written from the kernels' contracts: the
// element formulas of the main part and the tail, the reduction orders, the
// blocked filter sums and the biquad recursion. Each is parameterised by what
// the contracts let vary between tiers: whether products are fused, the
// lanes W and vectors U of a step (KernelShapes.h), and whether a 512-bit
// reduction folds its halves first.
//
// Every operation rounds as C++ does without contraction (the suite is built
// with -ffp-contract=off and -frounding-math), under the calling thread's
// MXCSR, as the kernels do; fused products use the processor's FMA3.

#include "HardwareFma.h"

#include <xmmintrin.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace tiermodels
{
//==============================================================================
// Bits and rounding

template <class T> using Bits = std::conditional_t<sizeof (T) == 4, std::uint32_t, std::uint64_t>;

template <class T> Bits<T> bitsOf (T x) { return std::bit_cast<Bits<T>> (x); }
template <class T> T fromBits (Bits<T> b) { return std::bit_cast<T> (b); }
template <class T> Bits<T> signMask() { return bitsOf (T (-0.0)); }

template <class T> T clearSignBit (T x) { return fromBits<T> (bitsOf (x) & ~signMask<T>()); }
template <class T> T flipSignBit (T x) { return fromBits<T> (bitsOf (x) ^ signMask<T>()); }
/** The magnitude bits of m with the sign bit of s. */
template <class T> T withSignBitOf (T m, T s) { return fromBits<T> ((bitsOf (m) & ~signMask<T>()) | (bitsOf (s) & signMask<T>())); }
/** x with its sign bit exclusive-or'ed with the sign bit of s. */
template <class T> T xorSignBitOf (T x, T s) { return fromBits<T> (bitsOf (x) ^ (bitsOf (s) & signMask<T>())); }

/** x as an instruction reads it: a subnormal counts as a zero of its sign
    while denormals-are-zero is set. */
template <class T>
T asRead (T x)
{
    const bool denormalsAreZero = (_mm_getcsr() & 0x40) != 0;
    const Bits<T> exponent = bitsOf (std::numeric_limits<T>::infinity());
    const bool subnormal = (bitsOf (x) & exponent) == 0 && (bitsOf (x) & ~(exponent | signMask<T>())) != 0;
    return denormalsAreZero && subnormal ? withSignBitOf (T (0), x) : x;
}

/** Rounding toward −∞ and toward zero in a fixed direction, whatever the
    MXCSR rounding mode, as the rounding instructions do. */
template <class T> T floorOf (T x) { return std::floor (asRead (x)); }
template <class T> T truncOf (T x) { return std::trunc (asRead (x)); }
/** The nearest integer, ties away from zero. */
template <class T> T roundAwayOf (T x) { return std::round (asRead (x)); }

/** The processor's truncating conversion to int: −2147483648 for NaN and
    for values whose truncation lies outside the int range. */
template <class T>
int truncateToInt (T x)
{
    const T t = truncOf (x);
    if (std::isnan (t) || t < T (-2147483648.0) || t >= T (2147483648.0))
        return INT_MIN;
    return int (t);
}

//==============================================================================
// Products

/** a·b + c: one rounding when the tier fuses, else the product rounded first. */
template <class T>
T mad (bool fused, T a, T b, T c)
{
    return fused ? hardwareFma (a, b, c) : a * b + c;
}

/** c − a·b: one rounding when the tier fuses, else a·b rounded first (not
    the same as a·b + c with a negated factor when rounding is directed). */
template <class T>
T nmad (bool fused, T a, T b, T c)
{
    return fused ? hardwareFma (-a, b, c) : c - a * b;
}

/** The bit pattern of a when `first`, else that of b, untouched by the
    denormal settings (a plain conditional may compile to a max or min
    instruction, which reads subnormals as zero under DAZ). */
template <class T>
T choose (bool first, T a, T b)
{
    Bits<T> chosen = first ? bitsOf (a) : bitsOf (b);
    asm(""
        : "+r"(chosen)); // keeps the choice in integer registers
    return fromBits<T> (chosen);
}

/** max and min with the kernels' meaning: the second operand when either is
    NaN or the two are equal. */
template <class T> T maxOf (T a, T b) { return choose (a > b, a, b); }
template <class T> T minOf (T a, T b) { return choose (a < b, a, b); }

//==============================================================================
// Element formulas with a tail rule of their own

template <class T>
T crossfade (T a, T b, T w, bool mainPart, bool fused)
{
    if (mainPart)
        return nmad (fused, b, w, mad (fused, a, w, b)); // (A·w + B) − B·w
    return b + mad (fused, w, a, -(w * b));              // B + (w·A − w·B)
}

/** One comparison in both parts: at or above the threshold gives +c. */
template <class T>
T thresholdToConstant (T x, T t, T c)
{
    return choose (x >= t, c, flipSignBit (c));
}

template <class T>
T signedThreshold (T x, T t, bool mainPart)
{
    const T m = clearSignBit (x);
    if (mainPart)
        return xorSignBitOf (maxOf (m, t), x);
    const T raised = std::isnan (m) ? t : choose (t > m, t, m);
    return withSignBitOf (raised, x);
}

template <class T>
struct SignParts
{
    T positive, negative;
};

/** The split with one result per value: a non-negative element (+∞
    included) gives negative = +0 in both parts. */
template <class T>
SignParts<T> signSplit (T x, bool magnitudes, bool mainPart)
{
    const bool nonNegative = x >= T (0);
    if (mainPart)
    {
        const T p = choose (nonNegative, x, T (0));
        return { p, nonNegative ? T (0) : (magnitudes ? p - x : x - p) };
    }
    if (nonNegative)
        return { x, T (0) };
    return { T (0), choose (magnitudes, flipSignBit (x), x) };
}

template <class T>
T triangle (T x, T a, T b)
{
    const T y = b * x;
    return (a + a) * clearSignBit (roundAwayOf (y) - y); // |r − y| is the same for either tie rule
}

template <class T>
T triangleNormalised (T x, bool mainPart)
{
    const T d = mainPart ? x - floorOf (x + T (0.5)) : roundAwayOf (x) - x;
    return clearSignBit (d + d);
}

//==============================================================================
// Polynomial: powers by repeated products, terms added from the constant up.

template <class T>
T polynomial (T x, const std::vector<T>& c, bool fused)
{
    const auto m = unsigned (c.size());
    if (m == 0)
        return T (0);
    T p = c[m - 1];
    T q = x;
    for (int k = int (m) - 2; k >= 0; --k)
    {
        p = mad (fused, q, c[unsigned (k)], p);
        q = q * x;
    }
    return p;
}

//==============================================================================
// Table lookups. An empty table gives +0; vTabiExtrp with fewer than two
// entries gives what vTabi gives.

template <class T>
T tableInterior (T x, const std::vector<T>& t, bool fused)
{
    const T k = truncOf (x);
    const auto i = size_t (k);
    const T f = x - k;
    return mad (fused, T (1) - f, t[i], f * t[i + 1]);
}

template <class T>
T tableLookup (T a, T scale, T offset, const std::vector<T>& t, bool mainPart, bool fused)
{
    if (t.empty())
        return T (0);
    const T last = T (t.size() - 1);
    const T x = mad (fused, a, scale, offset);
    if (mainPart)
    {
        const T c = minOf (maxOf (x, T (0)), last);
        if (c == last)
            return t.back();
        const T k = truncOf (c);
        const auto i = size_t (k);
        return mad (fused, c - k, t[i + 1] - t[i], t[i]);
    }
    if (x < T (0))
        return t.front();
    if (x < last)
        return tableInterior (x, t, fused);
    return t.back();
}

template <class T>
T tableLookupExtrapolated (T a, T scale, T offset, const std::vector<T>& t, bool mainPart, bool fused)
{
    if (t.size() < 2)
        return tableLookup (a, scale, offset, t, mainPart, fused);
    const size_t L = t.size();
    const T last = T (L - 1);
    const T dFirst = t[1] - t[0];
    const T dLast = t[L - 1] - t[L - 2];
    const T x = mad (fused, a, scale, offset);
    if (mainPart)
    {
        const T m = maxOf (x, T (0));
        const T c = minOf (m, last);
        const T below = x - m;
        const T above = x - minOf (x, last);
        const T e = mad (fused, dLast, above, dFirst * below);
        if (c == last)
            return t[L - 1] + e;
        const T k = truncOf (c);
        const auto i = size_t (k);
        return mad (fused, c - k, t[i + 1] - t[i], t[i] + e);
    }
    if (x < T (0))
        return mad (fused, x, dFirst, t[0]);
    if (x < last)
        return tableInterior (x, t, fused);
    return mad (fused, x - last, dLast, t[L - 1]);
}

/** The parabola through A[i − 1], A[i], A[i + 1] at b, i the integer part
    of b raised to at least 1. */
template <class T>
T quadraticInterpolation (T b, const std::vector<T>& A, bool mainPart, bool fused)
{
    T k;
    if (mainPart)
        k = maxOf (truncOf (b), T (1));
    else
    {
        const int i = truncateToInt (b);
        k = T (i < 1 ? 1 : i);
    }
    const auto i = size_t (k);
    const T f = b - k;
    const T q = f * f;
    const T P = mad (fused, q - f, A[i - 1], (f + q) * A[i + 1]);
    if (mainPart)
        return mad (fused, T (0.5), P, nmad (fused, q, A[i], A[i]));
    return mad (fused, P, T (0.5), (T (1) - q) * A[i]);
}

//==============================================================================
// Complex products and multiply-accumulates

template <class T>
struct Complex
{
    T re, im;
};

template <class T>
Complex<T> complexProduct (Complex<T> a, Complex<T> b, bool fused)
{
    return { mad (fused, a.re, b.re, -(a.im * b.im)), mad (fused, a.re, b.im, a.im * b.re) };
}

/** acc + a·b on interleaved arrays. */
template <class T>
Complex<T> interleavedMulAdd (Complex<T> a, Complex<T> b, Complex<T> acc, bool mainPart, bool fused)
{
    if (mainPart)
    {
        const Complex<T> p = complexProduct (a, b, fused);
        return { p.re + acc.re, p.im + acc.im };
    }
    return { nmad (fused, a.im, b.im, mad (fused, a.re, b.re, acc.re)), mad (fused, a.re, b.im, a.im * b.re) + acc.im };
}

/** acc + a·b on split arrays (and each product of zvMulAdd2). */
template <class T>
Complex<T> splitMulAdd (Complex<T> a, Complex<T> b, Complex<T> acc, bool mainPart, bool fused)
{
    if (mainPart)
        return { mad (fused, a.re, b.re, nmad (fused, a.im, b.im, acc.re)), mad (fused, a.re, b.im, mad (fused, a.im, b.re, acc.im)) };
    return interleavedMulAdd (a, b, acc, false, fused);
}

//==============================================================================
// Reductions

/** The lanes of one vector summed in the fixed order: pairwise within 128 and
    256 bits; a vector of 16 floats or 8 doubles first adds its upper half
    onto its lower half lane by lane. */
template <class T>
T laneSum (const std::vector<T>& v)
{
    switch (v.size())
    {
        case 1: return v[0];
        case 2: return v[0] + v[1];
        case 4: return (v[0] + v[1]) + (v[2] + v[3]);
        case 8:
            if (sizeof (T) == 8)
                return laneSum (std::vector<T> { v[0] + v[4], v[1] + v[5], v[2] + v[6], v[3] + v[7] });
            return ((v[0] + v[1]) + (v[2] + v[3])) + ((v[4] + v[5]) + (v[6] + v[7]));
        case 16:
        {
            std::vector<T> folded (8);
            for (size_t k = 0; k < 8; ++k)
                folded[k] = v[k] + v[k + 8];
            return laneSum (folded);
        }
        default: return std::numeric_limits<T>::quiet_NaN();
    }
}

/** The accumulators combined lane by lane: ((acc0 + acc1) + acc2) + acc3. */
template <class T>
std::vector<T> combineAccumulators (const std::vector<std::vector<T>>& acc)
{
    std::vector<T> v = acc[0];
    for (size_t u = 1; u < acc.size(); ++u)
        for (size_t l = 0; l < v.size(); ++l)
            v[l] = v[l] + acc[u][l];
    return v;
}

/** Σ x[e]·y[e] with U accumulators of W lanes, the tail summed apart and
    added once: t + s, or s alone when the tail is empty. */
template <class T>
T sumOfProducts (const T* x, const T* y, unsigned n, unsigned W, unsigned U, bool fused)
{
    const unsigned step = W * U;
    const unsigned nv = n - n % step;
    std::vector<std::vector<T>> acc (U, std::vector<T> (W, T (0)));
    for (unsigned e = 0; e < nv; ++e)
    {
        auto& lane = acc[(e % step) / W][e % W];
        lane = mad (fused, x[e], y[e], lane);
    }
    const T s = laneSum (combineAccumulators (acc));
    if (nv == n)
        return s;
    T t = T (0);
    for (unsigned e = nv; e < n; ++e)
        t = mad (fused, x[e], y[e], t);
    return t + s;
}

/** Σ x / n: one accumulator of W lanes, the tail added onto the lane sum. */
template <class T>
T mean (const T* x, unsigned n, unsigned W)
{
    const unsigned nv = n - n % W;
    std::vector<T> acc (W, T (0));
    for (unsigned e = 0; e < nv; ++e)
        acc[e % W] = acc[e % W] + x[e];
    T s = laneSum (acc);
    for (unsigned e = nv; e < n; ++e)
        s = s + x[e];
    return s / T (n);
}

//==============================================================================
// Filter sums: blocks of W outputs with one W-lane accumulator each, the
// lanes summed, the remaining taps added one by one; outputs after the last
// block summed one tap at a time from +0.

template <class T>
std::vector<T> firSums (const T* A, long long inputStep, const T* F, int filterStride, unsigned N, unsigned P, unsigned W, bool fused)
{
    std::vector<T> out (N);
    auto tap = [&] (unsigned p) { return F[(long long) p * filterStride]; };
    auto input = [&] (unsigned k, unsigned p) { return A[(long long) k * inputStep + p]; };
    const unsigned blocks = N - N % W;
    const unsigned laneTaps = P - P % W;

    for (unsigned k = 0; k < blocks; ++k)
    {
        std::vector<T> lanes (W, T (0));
        for (unsigned p = 0; p < laneTaps; ++p)
            lanes[p % W] = mad (fused, input (k, p), tap (p), lanes[p % W]);
        T sum = laneSum (lanes);
        for (unsigned p = laneTaps; p < P; ++p)
            sum = mad (fused, input (k, p), tap (p), sum);
        out[k] = sum;
    }
    for (unsigned k = blocks; k < N; ++k)
    {
        T sum = T (0);
        for (unsigned p = 0; p < P; ++p)
            sum = mad (fused, input (k, p), tap (p), sum);
        out[k] = sum;
    }
    return out;
}

//==============================================================================
// Biquad cascade, transposed direct form II, sample after sample through
// every section. coeffs: b0 b1 b2 a0 a1 a2 per section (a0 unread).

template <class T>
void biquadCascade (T* data, unsigned n, const T* coeffs, T* state, unsigned sections, bool fused)
{
    if (n == 0 || sections == 0)
        return;
    for (unsigned i = 0; i < n; ++i)
    {
        T x = data[i];
        for (unsigned j = 0; j < sections; ++j)
        {
            const T* c = coeffs + 6 * j;
            T& s0 = state[2 * j];
            T& s1 = state[2 * j + 1];
            const T y = mad (fused, c[0], x, s0);
            const T t = mad (fused, c[1], x, s1);
            s0 = nmad (fused, c[4], y, t);
            s1 = mad (fused, c[2], x, -(c[5] * y));
            x = y;
        }
        data[i] = x;
    }
}
} // namespace tiermodels
