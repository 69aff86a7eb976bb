#pragma once

// Inputs of the differential suites and the floating-point settings they run
// under: random values with spread exponents mixed with the special values,
// positions for the table kernels, the three MXCSR settings, and the bit
// comparison of a result with its model.

#include "ScalarModels.h"

#include <xmmintrin.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tiermodels
{
//==============================================================================
// Values

/** The special values every input mix includes: zeros, subnormals,
    infinities, NaNs of both signs with payloads, the extremes. */
template <class T>
std::vector<T> specialValues()
{
    using L = std::numeric_limits<T>;
    const Bits<T> quietPayload = bitsOf (L::quiet_NaN()) | Bits<T> (0x2345);
    const Bits<T> signallingPayload = (bitsOf (L::infinity()) | Bits<T> (0x1357));
    return { T (0), T (-0.0), L::denorm_min(), -L::denorm_min(), L::min() / T (3), -L::min() / T (5), L::min(), -L::min(),
             L::infinity(), -L::infinity(), fromBits<T> (quietPayload), fromBits<T> (quietPayload | signMask<T>()),
             fromBits<T> (signallingPayload), L::max(), L::lowest(), T (1), T (-1), T (0.5), T (-2.5), T (3) };
}

/** Random values: mostly mantissas in (−1, 1) scaled by 2^−20 … 2^20, some at
    the ends of the exponent range, one in eight a special value. */
template <class T>
std::vector<T> mixedValues (unsigned count, std::mt19937& rng)
{
    static const std::vector<T> specials = specialValues<T>();
    std::uniform_real_distribution<double> mantissa (-1.0, 1.0);
    std::uniform_int_distribution<int> exponent (-20, 20);
    std::uniform_int_distribution<int> farExponent (std::numeric_limits<T>::min_exponent - 8, std::numeric_limits<T>::max_exponent);
    std::vector<T> v (count);
    for (auto& x : v)
    {
        const unsigned pick = rng() % 16;
        if (pick < 2)
            x = specials[rng() % specials.size()];
        else if (pick == 2)
            x = T (std::ldexp (mantissa (rng), farExponent (rng)));
        else
            x = T (std::ldexp (mantissa (rng), exponent (rng)));
    }
    return v;
}

/** Finite values of spread exponents, some of them zeros and subnormals:
    for sums, where one infinity or NaN would hide the order of the additions. */
template <class T>
std::vector<T> finiteValues (unsigned count, std::mt19937& rng)
{
    using L = std::numeric_limits<T>;
    const T finiteSpecials[] = { T (0), T (-0.0), L::denorm_min(), -L::min() / T (3), T (1), T (-0.5) };
    std::uniform_real_distribution<double> mantissa (-1.0, 1.0);
    std::uniform_int_distribution<int> exponent (-20, 20);
    std::vector<T> v (count);
    for (auto& x : v)
        x = rng() % 16 == 0 ? finiteSpecials[rng() % std::size (finiteSpecials)] : T (std::ldexp (mantissa (rng), exponent (rng)));
    return v;
}

/** Finite values of magnitude 0.5 to 2, both signs: where tiers are compared
    within a tolerance. */
template <class T>
std::vector<T> moderate (unsigned count, std::mt19937& rng)
{
    std::uniform_real_distribution<double> d (0.5, 2.0);
    std::vector<T> v (count);
    for (auto& x : v)
        x = T (rng() % 2 == 0 ? d (rng) : -d (rng));
    return v;
}

/** Values in [lo, hi) with one in six taken from `extras` instead. */
template <class T>
std::vector<T> valuesAround (unsigned count, double lo, double hi, const std::vector<T>& extras, std::mt19937& rng)
{
    std::uniform_real_distribution<double> d (lo, hi);
    std::vector<T> v (count);
    for (auto& x : v)
        x = (! extras.empty() && rng() % 6 == 0) ? extras[rng() % extras.size()] : T (d (rng));
    return v;
}

//==============================================================================
// Floating-point settings

enum class Rounding
{
    standard,       // round to nearest, denormals kept
    denormalsFlush, // denormals-are-zero and flush-to-zero
    upward          // round toward +∞
};

inline constexpr Rounding allRoundings[] = { Rounding::standard, Rounding::denormalsFlush, Rounding::upward };

inline const char* nameOf (Rounding r)
{
    switch (r)
    {
        case Rounding::standard: return "default MXCSR";
        case Rounding::denormalsFlush: return "DAZ|FTZ";
        case Rounding::upward: return "rounding upward";
    }
    return "?";
}

/** Sets the calling thread's MXCSR for its lifetime, restores it after. */
class ScopedRounding
{
public:
    explicit ScopedRounding (Rounding r) : saved (_mm_getcsr())
    {
        unsigned csr = 0x1F80; // every exception masked, round to nearest
        if (r == Rounding::denormalsFlush)
            csr |= 0x8040;
        if (r == Rounding::upward)
            csr |= 0x4000;
        _mm_setcsr (csr);
    }
    ~ScopedRounding() { _mm_setcsr (saved); }
    ScopedRounding (const ScopedRounding&) = delete;
    ScopedRounding& operator= (const ScopedRounding&) = delete;

private:
    unsigned saved;
};

//==============================================================================
// Comparison

/** Bit for bit; for an arithmetic result any NaN matches any NaN, for a
    selection or bit operation the NaN must be the very one. */
template <class T>
bool sameResult (T got, T want, bool exactNaN)
{
    if (! exactNaN && std::isnan (want))
        return std::isnan (got);
    return bitsOf (got) == bitsOf (want);
}

template <class T>
std::string describe (T x)
{
    char text[64];
    if (sizeof (T) == 4)
        std::snprintf (text, sizeof text, "%.9g (0x%llx)", double (x), (unsigned long long) bitsOf (x));
    else
        std::snprintf (text, sizeof text, "%.17g (0x%llx)", double (x), (unsigned long long) bitsOf (x));
    return text;
}
} // namespace tiermodels
