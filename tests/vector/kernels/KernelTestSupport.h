#pragma once

// Shared pieces of the kernel-family tests: the tiers as the models know
// them, input values, bit comparison, aligned scratch and guard-page arrays.

#include "support/KernelTestArrays.h"
#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace kerneltest
{
//==============================================================================
// The tiers (tests/support/VectorTiers.h). The models below hold every tier to
// bit-exact results.

using swivel_test::TierTest;
using swivel_test::tierTestName;
using swivel_test::VectorTier;
using swivel_test::vectorTiers;

inline bool exactFor (const VectorTier&)
{
    return true;
}

//==============================================================================
// Arithmetic of the models. The tests are compiled without contraction, so a
// product is rounded unless std::fma says otherwise.

/** a·b + c, one rounding when fused. */
template <typename T>
T madd (bool fused, T a, T b, T c)
{
    return fused ? std::fma (a, b, c) : a * b + c;
}

template <typename T> using Bits = std::conditional_t<sizeof (T) == 4, uint32_t, uint64_t>;

template <typename T> Bits<T> bitsOf (T x) { return std::bit_cast<Bits<T>> (x); }

/** Same bits, any NaN matching any NaN. */
template <typename T>
bool sameResult (T got, T want)
{
    if (std::isnan (want))
        return std::isnan (got);
    return bitsOf (got) == bitsOf (want);
}

/** The comparison every tier is held to: bit for bit. */
template <typename T>
bool matches (const VectorTier&, T got, T want, T /* scale */)
{
    return sameResult (got, want);
}

template <typename T> const char* typeName() { return sizeof (T) == 4 ? "float" : "double"; }

//==============================================================================
// Inputs

/** Finite values of spread exponents and both signs. */
template <typename T>
std::vector<T> finiteValues (unsigned count, unsigned seed, int minExponent = -12, int maxExponent = 12)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> mantissa (-1.0, 1.0);
    std::uniform_int_distribution<int> exponent (minExponent, maxExponent);
    std::vector<T> v (count);
    for (auto& x : v)
        x = T (std::ldexp (mantissa (rng), exponent (rng)));
    return v;
}

/** Values in [lo, hi). */
template <typename T>
std::vector<T> uniformValues (unsigned count, unsigned seed, double lo, double hi)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (lo, hi);
    std::vector<T> v (count);
    for (auto& x : v)
        x = T (d (rng));
    return v;
}

/** Finite values mixed with zeros of both signs, infinities and NaN. */
template <typename T>
std::vector<T> mixedValues (unsigned count, unsigned seed)
{
    const T specials[] = { T (0), T (-0.0), T (1), T (-1), std::numeric_limits<T>::infinity(),
                           -std::numeric_limits<T>::infinity(), std::numeric_limits<T>::quiet_NaN(), T (0.5), T (-0.5) };
    std::mt19937 rng (seed);
    auto v = finiteValues<T> (count, seed + 7);
    for (auto& x : v)
        if (rng() % 6 == 0)
            x = specials[rng() % std::size (specials)];
    return v;
}

//==============================================================================
// Memory (tests/support/KernelTestArrays.h)

using swivel_test::AlignedBuffer;
using swivel_test::GuardedArray;

} // namespace kerneltest
