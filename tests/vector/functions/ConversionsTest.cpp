// Conversions between integer and floating-point arrays: the stated cases,
// NaN and values beyond the integer range, exact halves under every rounding
// mode, and a scalar model over random values of every magnitude.

#include "FunctionTestSupport.h"

#include "vector/functions/LYRFreeFunctions.h"

#include <cfenv>
#include <climits>

using namespace functiontest;

namespace
{
/** The documented rule: NaN gives 0, values beyond the range its bounds,
    otherwise toward zero or to nearest with halves away from zero. */
template <typename Int, typename T>
Int modelConversion (T v, bool nearest)
{
    // NaN has to leave first: both range comparisons below are false for it, and converting it to
    // an integer is undefined.
    if (std::isnan (v))
        return 0;
    // std::round takes halves away from zero whatever the current rounding mode, and widening to
    // long double loses nothing.
    const long double r = nearest ? std::round ((long double) v) : std::trunc ((long double) v);
    // Both bounds are tested after rounding and before the cast, so Int (r) sees values it can
    // hold. For short and nearest, 32767.5 rounds to 32768 and returns 32767.
    if (r <= (long double) std::numeric_limits<Int>::min())
        return std::numeric_limits<Int>::min();
    if (r >= (long double) std::numeric_limits<Int>::max())
        return std::numeric_limits<Int>::max();
    return Int (r);
}

template <typename T>
std::vector<T> awkwardValues()
{
    // Both zeros, halves, the neighbours of halves, and values around the 16-bit and 32-bit
    // limits. The neighbour just below 0.5 catches rounding done by adding 0.5 and truncating,
    // where the sum itself can round up to 1.
    std::vector<T> v = { T (0), T (-0.0), T (0.5), T (-0.5), T (1.5), T (-1.5), T (2.5), T (-2.5), quietNaN<T>, -quietNaN<T>, infinity<T>, -infinity<T>,
                         std::nextafter (T (0.5), T (0)), std::nextafter (T (-0.5), T (0)), std::nextafter (T (1.5), T (2)),
                         T (32766.5), T (32767.5), T (-32768.5), T (-32769), T (40000), T (-40000), T (65536.7),
                         T (2147483520.0), T (-2147483648.0), T (2147483648.0), T (-2147483904.0), T (1e10), T (-1e10),
                         std::numeric_limits<T>::max(), std::numeric_limits<T>::lowest(), std::numeric_limits<T>::denorm_min(),
                         T (8388607.5), T (-8388608.5), T (4503599627370495.5) };
    // These need double precision: as a float, 2147483647.4 would already be 2147483648, and the
    // fraction being tested would be gone.
    if constexpr (sizeof (T) == 8)
    {
        for (double d : { 2147483647.0, 2147483647.4, 2147483647.5, 2147483646.5, -2147483648.4, -2147483648.5, -2147483647.5, 0.49999999999999994 })
            v.push_back (d);
    }
    auto spread = randomValues<T> (500, 3, false, 34);
    v.insert (v.end(), spread.begin(), spread.end());
    return v;
}

template <typename T>
class Conversions : public ::testing::Test
{
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (Conversions, Precisions);

template <typename Int, typename T>
void expectModel (const std::vector<T>& x, bool nearest)
{
    // The 99 makes an element that was never written show up, unless the model happens to want 99
    // there.
    std::vector<Int> got (x.size(), Int (99));
    const auto mode = nearest ? vLYR_Round_Nearest : vLYR_Round_Truncate;
    vLYR_vCopy (x.data(), got.data(), unsigned (x.size()), mode);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ (got[i], (modelConversion<Int> (x[i], nearest))) << typeName<T>() << " " << x[i] << " to " << sizeof (Int) * 8 << " bits, nearest " << nearest;
}
} // namespace

TYPED_TEST (Conversions, ToIntegersFollowTheDocumentedRule)
{
    using T = TypeParam;
    const auto x = awkwardValues<T>();
    for (bool nearest : { false, true })
    {
        expectModel<int> (x, nearest);
        expectModel<short> (x, nearest);
    }

    std::vector<int> strided (2 * x.size(), 99);
    // The call without a mode must truncate, as the model's `false` says. Results go to the even
    // slots, and the odd ones must keep their 99.
    vLYR_vCopy (x.data(), 1, strided.data(), 2, unsigned (x.size()));
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        EXPECT_EQ (strided[2 * i], (modelConversion<int> (x[i], false))) << x[i];
        EXPECT_EQ (strided[2 * i + 1], 99);
    }
}

TYPED_TEST (Conversions, HalvesRoundAwayFromZeroUnderEveryRoundingMode)
{
    using T = TypeParam;
    // 32766.5 becomes 32767, the largest short, so one list of expected values serves both integer
    // types without clamping.
    const auto x = std::vector<T> { T (0.5), T (-0.5), T (1.5), T (-1.5), T (2.5), T (-2.5), T (1.7), T (-1.2), T (32766.5) };
    const std::vector<int> want = { 1, -1, 2, -2, 3, -3, 2, -1, 32767 };
    const int saved = std::fegetround();
    for (int mode : { FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO })
    {
        ASSERT_EQ (std::fesetround (mode), 0);
        std::vector<int> asInt (x.size());
        std::vector<short> asShort (x.size());
        vLYR_vCopy (x.data(), asInt.data(), unsigned (x.size()), vLYR_Round_Nearest);
        // The mode is passed here as the number 7, and the results must still be those of rounding
        // to nearest.
        vLYR_vCopy (x.data(), asShort.data(), unsigned (x.size()), vLYR_RoundingMode (7));
        // Restored before the comparisons, so that the test framework's own work and the next test
        // run in the mode found at the start.
        std::fesetround (saved);
        EXPECT_EQ (asInt, want) << "rounding mode " << mode;
        EXPECT_EQ (std::vector<int> (asShort.begin(), asShort.end()), want) << "rounding mode " << mode;
    }
}

TYPED_TEST (Conversions, StatedCases)
{
    using T = TypeParam;
    const T x[] = { T (2.5), T (-2.5), T (1.7) };
    int truncated[3], nearest[3];
    vLYR_vCopy (x, truncated, 3, vLYR_Round_Truncate);
    vLYR_vCopy (x, nearest, 3, vLYR_Round_Nearest);
    EXPECT_EQ (std::vector<int> (truncated, truncated + 3), (std::vector<int> { 2, -2, 1 }));
    EXPECT_EQ (nearest[2], 2);

    const T half[] = { T (1.5) };
    short s = 0;
    vLYR_vCopy (half, &s, 1, vLYR_Round_Truncate);
    EXPECT_EQ (s, 1);

    // 16777217 is 2^24 + 1, the first positive integer a float cannot hold. It lies halfway
    // between two floats and goes to the even one, 16777216; a double keeps it.
    const int big[] = { 16777217, -7, INT_MIN };
    T fromInt[3];
    vLYR_vCopy (big, fromInt, 3);
    EXPECT_EQ (fromInt[0], sizeof (T) == 4 ? T (16777216) : T (16777217));
    EXPECT_EQ (fromInt[2], T (INT_MIN));

    const short shorts[] = { -32768, 12345 };
    T fromShort[2];
    vLYR_vCopy (shorts, fromShort, 2);
    EXPECT_EQ (fromShort[0], T (-32768));
    EXPECT_EQ (fromShort[1], T (12345));

    T stridedOut[6] = { 9, 9, 9, 9, 9, 9 };
    // A source step of −1 starts at the last element and walks back, so INT_MIN, −7 and 16777217
    // land in slots 0, 2 and 4.
    vLYR_vCopy (big + 2, -1, stridedOut, 2, 3);
    EXPECT_EQ (stridedOut[0], T (INT_MIN));
    EXPECT_EQ (stridedOut[2], T (-7));
    EXPECT_EQ (stridedOut[1], T (9));
}

TEST (ConversionsBetweenPrecisions, FloatToDoubleIsExactAndBack)
{
    const auto f = randomValues<float> (301, 5, true, 60);
    std::vector<double> d (f.size());
    vLYR_vCopy (f.data(), d.data(), unsigned (f.size()));
    std::vector<float> back (f.size());
    vLYR_vCopy (d.data(), back.data(), unsigned (d.size()));
    for (std::size_t i = 0; i < f.size(); ++i)
    {
        EXPECT_TRUE ((std::isnan (f[i]) && std::isnan (d[i])) || double (f[i]) == d[i]) << f[i];
        // Comparing bits also catches a zero that lost its sign on the way; a NaN input is exempt,
        // since its payload is not part of the rule.
        EXPECT_TRUE (std::isnan (f[i]) || sameBits (back[i], f[i])) << f[i];
    }

    // Next to 1.0f the spacing is 2^-23, so the first value is an exact tie and the second just
    // beyond it. The last two overflow to infinity and underflow to a negative zero, which needs
    // the bit comparison below.
    const double near[] = { 1.0 + 0x1p-24, 1.0 + 0x1p-24 + 0x1p-40, 1e300, -1e-300 };
    float rounded[4];
    vLYR_vCopy (near, rounded, 4);
    EXPECT_EQ (rounded[0], 1.0f) << "a tie goes to even";
    EXPECT_EQ (rounded[1], std::nextafter (1.0f, 2.0f));
    EXPECT_EQ (rounded[2], infinity<float>);
    EXPECT_TRUE (sameBits (rounded[3], -0.0f));
}
