#pragma once

// Helpers shared by the free-function suites: the tiers to install, a fixture
// that installs one and puts the load-time tier back, bit comparison and
// input values.

#include "support/UlpDistance.h"

#include "vector/LYRCPUDetect.h"
#include "vector/LYRTierChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace functiontest
{
/** A tier as vLYR_vSSETestInit asks for it. */
struct Tier
{
    const char* name;
    int level;
    bool fma;
};

// clang-format off
inline const Tier allTiers[] = {
    { "SSE41", 5, false }, { "AVX", 7, false }, { "AVXFMA", 7, true }, { "AVX2FMA", 8, true }, { "AVX512F", 9, true },
};
// clang-format on

inline void PrintTo (const Tier& t, std::ostream* os)
{
    *os << t.name;
}

inline std::string tierName (const ::testing::TestParamInfo<Tier>& info)
{
    return info.param.name;
}

/** Installs the tier of the parameter as the active one (skipping tiers this
    processor cannot run) and puts the load-time tier back afterwards. */
class InstalledTier : public ::testing::TestWithParam<Tier>
{
protected:
    void SetUp() override
    {
        const Tier& t = GetParam();
        const bool runs = LYRCPUDetect::instrset_detect() >= t.level && (! t.fma || LYRCPUDetect::hasFMA3() == 1);
        if (! runs)
            GTEST_SKIP() << t.name << " is not supported by this processor";
        ASSERT_TRUE (vLYR_vSSETestInit (t.level, t.fma));
        reference.reset (GetSIMDFor (t.level, t.fma));
    }

    void TearDown() override { vLYR_wrapperReset(); }

    /** A tier object of the installed kind, separate from the active one. */
    const LYRSIMD& kernels() const { return *reference; }

    std::unique_ptr<LYRSIMD> reference;
};

//==============================================================================

template <typename T> using Bits = std::conditional_t<sizeof (T) == 4, std::uint32_t, std::uint64_t>;

template <typename T> Bits<T> bitsOf (T x) { return std::bit_cast<Bits<T>> (x); }

/** Identical bits. */
template <typename T>
bool sameBits (T a, T b)
{
    return bitsOf (a) == bitsOf (b);
}

template <typename T> constexpr T infinity = std::numeric_limits<T>::infinity();
template <typename T> constexpr T quietNaN = std::numeric_limits<T>::quiet_NaN();

/** Finite values of spread exponents and both signs, with a sprinkling of
    zeros of both signs, infinities and NaN when `specials` is set. */
template <typename T>
std::vector<T> randomValues (std::size_t count, unsigned seed, bool specials = false, int spread = 8)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> mantissa (-1.0, 1.0);
    std::uniform_int_distribution<int> exponent (-spread, spread);
    const T special[] = { T (0), T (-0.0), infinity<T>, -infinity<T>, quietNaN<T>, T (1), T (-1) };
    std::vector<T> v (count);
    for (auto& x : v)
    {
        x = T (std::ldexp (mantissa (rng), exponent (rng)));
        if (specials && rng() % 8 == 0)
            x = special[rng() % std::size (special)];
    }
    return v;
}

template <typename T> const char* typeName() { return sizeof (T) == 4 ? "float" : "double"; }

using swivel_test::ulpDistance;

/** Values between lo and hi, evenly spaced on a logarithmic scale when both
    are positive, else linearly. */
template <typename T>
std::vector<T> grid (double lo, double hi, unsigned count)
{
    std::vector<T> v (count);
    for (unsigned i = 0; i < count; ++i)
    {
        const double t = double (i) / double (count - 1);
        v[i] = lo > 0 ? T (lo * std::pow (hi / lo, t)) : T (lo + (hi - lo) * t);
    }
    return v;
}

} // namespace functiontest
