/*
 * Checks twiddle<T> (j, L) against cos (2πj/L) for re and −sin (2πj/L) for im, in float and
 * double. Quarter turns must equal 0, 1 or −1, while the other sampled factors may differ from a
 * long double reference by half an ulp plus a small slack.
 */
#include "vector/fft/LYRFFTTwiddle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using vLYR_FFT::twiddle;

namespace
{
template <typename T>
class FFTTwiddle : public ::testing::Test
{
};
using FloatTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (FFTTwiddle, FloatTypes);
} // namespace

TYPED_TEST (FFTTwiddle, QuarterTurnsAreExact)
{
    using T = TypeParam;
    const T wantRe[] = { 1, 0, -1, 0 }, wantIm[] = { 0, -1, 0, 1 };
    for (unsigned L : { 4u, 8u, 1024u, 1u << 24 })
        for (unsigned q = 0; q < 4; ++q)
        {
            const auto w = twiddle<T> (q * (L / 4), L);
            EXPECT_EQ (w.re, wantRe[q]) << "L = " << L << ", quarter " << q;
            EXPECT_EQ (w.im, wantIm[q]) << "L = " << L << ", quarter " << q;
        }
    // Lengths 1 and 2 have no whole quarter, so they stand outside the loop; half a turn gives −1.
    EXPECT_EQ (twiddle<T> (0, 1).re, T (1));
    EXPECT_EQ (twiddle<T> (1, 2).re, T (-1));
    EXPECT_EQ (twiddle<T> (1, 2).im, T (0));
}

TYPED_TEST (FFTTwiddle, OtherFactorsAreRoundedOnceFromLongDouble)
{
    using T = TypeParam;
    // The step keeps long tables affordable: 1 for L = 8 and 1024, but 1 + 524 = 525 for 1 << 20.
    for (unsigned L : { 8u, 1024u, 1u << 20 })
        for (unsigned j = 1; j < L; j += 1 + L / 2000)
        {
            const long double angle = 2.0L * std::numbers::pi_v<long double> * (long double) j / (long double) L;
            const auto w = twiddle<T> (j, L);
            // Within half an ulp of the long double value, plus its own error.
            const long double slack = 1e-18L;
            const long double re = std::cos (angle), im = -std::sin (angle);
            EXPECT_LE (std::abs (w.re - re), std::abs (std::nextafter (T (re), T (2)) - T (re)) / 2.0L + slack) << j << "/" << L;
            EXPECT_LE (std::abs (w.im - im), std::abs (std::nextafter (T (im), T (2)) - T (im)) / 2.0L + slack) << j << "/" << L;
        }
}
