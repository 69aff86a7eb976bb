// vConvert in every tier against the scalar conversion, bit for bit: float to
// double over every kind of float, double to float over values that round,
// overflow, become subnormal or underflow, in each rounding mode; counts
// around every vector width, misaligned arrays, and nothing written past n.

#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
template <class T>
auto bitsOfConverted (T value)
{
    if constexpr (sizeof (T) == 4)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &value, 4);
        return bits;
    }
    else
    {
        std::uint64_t bits;
        std::memcpy (&bits, &value, 8);
        return bits;
    }
}

/** Specials of the source type, then values spread over its exponent range. */
template <class T>
std::vector<T> conversionInputs (std::size_t count)
{
    using L = std::numeric_limits<T>;
    std::vector<T> values { T (0), -T (0), T (1), T (-1), L::infinity(), -L::infinity(), L::quiet_NaN(),
                            -L::quiet_NaN(), L::signaling_NaN(), L::min(), L::denorm_min(), -L::denorm_min(),
                            L::max(), L::lowest() };
    if constexpr (sizeof (T) == 8)
    {
        // Beyond float's range, at its edges, between two floats, below its subnormals.
        for (double v : { 1e300, -1e300, (double) FLT_MAX * (1.0 + 0x1p-25), (double) FLT_MIN * 0.75,
                          1.0 + 0x1p-24, 1.0 + 0x1p-24 + 0x1p-52, -(1.0 + 3 * 0x1p-24), 0x1p-150, 0x1p-149 * 1.5,
                          1e-60 })
            values.push_back ((T) v);
    }

    std::mt19937 random (7);
    std::uniform_real_distribution<T> mantissa (T (1), T (2));
    std::uniform_int_distribution<int> exponent (sizeof (T) == 8 ? -160 : -149, sizeof (T) == 8 ? 140 : 127);
    while (values.size() < count)
    {
        const T v = std::ldexp (mantissa (random), exponent (random));
        values.push_back (random() % 2 == 0 ? v : -v);
    }
    return values;
}

class ConversionKernels : public swivel_test::TierTest
{
protected:
    template <class From, class To>
    void checkAgainstScalar()
    {
        constexpr std::size_t inputCount = 1100;
        const std::vector<From> inputs = conversionInputs<From> (inputCount);
        const To canary = To (-12345);

        for (unsigned mode : { _MM_ROUND_NEAREST, _MM_ROUND_DOWN, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO })
        {
            const unsigned saved = _mm_getcsr();
            _mm_setcsr ((saved & ~_MM_ROUND_MASK) | mode);

            for (unsigned offset : { 0u, 1u })
                for (unsigned n : { 0u, 1u, 3u, 4u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 33u, 256u, 1000u })
                {
                    std::vector<To> out (n + offset + 1, canary);
                    kernels().vConvert (inputs.data() + offset, out.data() + offset, n);

                    for (unsigned i = 0; i < n; ++i)
                    {
                        const To expected = static_cast<To> (inputs[offset + i]);
                        ASSERT_EQ (bitsOfConverted (out[offset + i]), bitsOfConverted (expected))
                            << "n=" << n << " offset=" << offset << " i=" << i << " mode=" << mode;
                    }
                    ASSERT_EQ (bitsOfConverted (out[offset + n]), bitsOfConverted (canary)) << "written past n=" << n;
                }

            _mm_setcsr (saved);
        }
    }
};

TEST_P (ConversionKernels, FloatToDoubleIsTheScalarConversion)
{
    checkAgainstScalar<float, double>();
}

TEST_P (ConversionKernels, DoubleToFloatRoundsAsTheScalarConversion)
{
    checkAgainstScalar<double, float>();
}

INSTANTIATE_TEST_SUITE_P (Tiers, ConversionKernels, ::testing::ValuesIn (swivel_test::vectorTiers),
                          swivel_test::tierTestName);
} // namespace
