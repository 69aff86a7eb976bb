// The elementary functions: ulp distance to a long-double reference over a
// grid of arguments, the special values, rounding independent of the
// rounding mode, and the stated cases.

#include "FunctionTestSupport.h"

#include "vector/functions/LYRFreeFunctions.h"

#include <cfenv>
#include <functional>

using namespace functiontest;

namespace
{
template <typename T>
class ElementaryFunctions : public ::testing::Test
{
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (ElementaryFunctions, Precisions);

// The two overloads turn the element type into a constant: isFloat (T()) is chosen by type, and
// the value passed does not matter.
constexpr bool isFloat (float) { return true; }
constexpr bool isFloat (double) { return false; }

/** The documented bound: 1 ulp, the float logarithm and arc tangents 3.5 ulp
    (a hundredth more for the reference's own rounding). */
template <typename T>
double bound (bool looseInFloat)
{
    return (looseInFloat && isFloat (T())) ? 3.51 : 1.01;
}

// Finds the largest ulp distance over all arguments and checks it once, so a failure names the
// worst argument instead of printing thousands of lines. `exact` gets the T argument widened to
// long double, so the reference is taken at the value the function really received, not at a
// decimal before rounding. `got` must have at least as many elements as `args`.
template <typename T>
void expectWithin (const char* name, const std::vector<T>& args, const std::vector<T>& got, std::function<long double (long double)> exact, double limit)
{
    double worst = 0;
    T worstAt = 0;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        const double d = ulpDistance (got[i], exact ((long double) args[i]));
        if (d > worst)
            worst = d, worstAt = args[i];
    }
    EXPECT_LE (worst, limit) << typeName<T>() << " " << name << ", worst at " << worstAt;
}

// Runs an array function into a new vector, so input and output never share memory here; the
// in-place cases call the functions directly. Naming T at the call fixes the pointer type and so
// picks the float or double version.
template <typename T>
std::vector<T> apply (void (*f) (const T*, T*, unsigned), const std::vector<T>& a)
{
    std::vector<T> out (a.size());
    f (a.data(), out.data(), unsigned (a.size()));
    return out;
}

// The count comes from `a`, so `b` must be at least as long.
template <typename T>
std::vector<T> apply (void (*f) (const T*, const T*, T*, unsigned), const std::vector<T>& a, const std::vector<T>& b)
{
    std::vector<T> out (a.size());
    f (a.data(), b.data(), out.data(), unsigned (a.size()));
    return out;
}

// `a` is taken by value and extended, which leaves the caller's vector as it was.
template <typename T>
std::vector<T> join (std::vector<T> a, const std::vector<T>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}
} // namespace

TYPED_TEST (ElementaryFunctions, WithinTheirUlpBoundsOverAGrid)
{
    using T = TypeParam;
    const bool single = isFloat (T());
    const auto angles = join (grid<T> (-100, 100, 2001), grid<T> (1e-6, 1e5, 300));
    expectWithin<T> (
        "sin", angles, apply<T> (vLYR_vSin, angles), [] (long double x) { return sinl (x); }, bound<T> (false));
    expectWithin<T> (
        "cos", angles, apply<T> (vLYR_vCos, angles), [] (long double x) { return cosl (x); }, bound<T> (false));

    // The limits keep the results finite and normal. In float, e^88 is about 1.7e38, below the
    // maximum of 3.4e38, and e^-87 is about 1.6e-38, above the smallest normal value of 1.2e-38.
    const auto exponents = single ? grid<T> (-87, 88, 1501) : grid<T> (-700, 700, 1501);
    expectWithin<T> (
        "exp", exponents, apply<T> (vLYR_vExp, exponents), [] (long double x) { return expl (x); }, bound<T> (false));

    // The second part samples more densely around 1, where the logarithm passes through zero and a
    // small absolute error becomes many ulps.
    const auto positives = join (single ? grid<T> (1e-37, 1e37, 1500) : grid<T> (1e-300, 1e300, 1500), grid<T> (0.5, 2, 500));
    expectWithin<T> (
        "log", positives, apply<T> (vLYR_vLog, positives), [] (long double x) { return logl (x); }, bound<T> (true));
    // The fast logarithm has the looser limit in both precisions, while the ordinary one has it in
    // float alone.
    expectWithin<T> (
        "fast log", positives, apply<T> (vLYR_vLogFast, positives), [] (long double x) { return logl (x); }, 3.51);
    // Half an ulp leaves no room beyond correct rounding, unlike the other limits here.
    expectWithin<T> (
        "sqrt", positives, apply<T> (vLYR_vSqrt, positives), [] (long double x) { return sqrtl (x); }, 0.5);
    expectWithin<T> (
        "1/sqrt", positives, apply<T> (vLYR_vInvSqrt, positives), [] (long double x) { return 1 / sqrtl (x); }, 1.5);

    const auto slopes = join (grid<T> (-50, 50, 1001), grid<T> (1e-6, 1e30, 300));
    expectWithin<T> (
        "atan", slopes, apply<T> (vLYR_vAtan, slopes), [] (long double x) { return atanl (x); }, bound<T> (true));

    // pow and atan2 over pairs
    std::vector<T> bases, powers, ys, xs;
    // The pairs are laid out flat, each base with each power at the same index. The extremes 100^8
    // = 1e16 and 0.01^8 = 1e-16 fit a float easily, so neither overflow nor underflow enters the
    // measurement.
    for (T b : grid<T> (0.01, 100, 61))
        for (T p : grid<T> (-8, 8, 41))
            bases.push_back (b), powers.push_back (p);
    // Both coordinates take either sign, so all four quadrants are covered. The order is y first,
    // as in atan2.
    for (T y : grid<T> (-10, 10, 41))
        for (T x : grid<T> (-10, 10, 41))
            ys.push_back (y), xs.push_back (x);
    const auto powered = apply<T> (vLYR_vPow, bases, powers);
    const auto angled = apply<T> (vLYR_vAtan2, ys, xs);
    double worstPow = 0, worstAtan2 = 0;
    // The arguments are widened from T before powl sees them, so the rounding of a base such as
    // 0.01 is not counted as an error of the function.
    for (std::size_t i = 0; i < bases.size(); ++i)
        worstPow = std::max (worstPow, ulpDistance (powered[i], powl (bases[i], powers[i])));
    for (std::size_t i = 0; i < ys.size(); ++i)
        worstAtan2 = std::max (worstAtan2, ulpDistance (angled[i], atan2l (ys[i], xs[i])));
    EXPECT_LE (worstPow, bound<T> (false)) << typeName<T>() << " pow";
    EXPECT_LE (worstAtan2, bound<T> (true)) << typeName<T>() << " atan2";
}

TYPED_TEST (ElementaryFunctions, SpecialValues)
{
    using T = TypeParam;
    const T inf = infinity<T>, nan = quietNaN<T>;
    // One row for each function: args[i] must give want[i], so the two lists have to be equally
    // long.
    struct Case
    {
        const char* name;
        std::vector<T> args, want;
        void (*f) (const T*, T*, unsigned);
    };
    // clang-format off
    const Case cases[] = {
        { "log", { T (0), T (-0.0), T (-1), inf, nan, T (1) }, { -inf, -inf, nan, inf, nan, T (0) }, vLYR_vLog },
        { "exp", { -inf, inf, nan, T (0), T (1000), T (-1000) }, { T (0), inf, nan, T (1), inf, T (0) }, vLYR_vExp },
        { "sqrt", { T (-1), T (-0.0), inf, T (4) }, { nan, T (-0.0), inf, T (2) }, vLYR_vSqrt },
        { "1/sqrt", { T (0), T (-0.0), inf, T (4), T (-4) }, { inf, -inf, T (0), T (0.5), nan }, vLYR_vInvSqrt },
        { "sin", { T (0), T (-0.0), inf, nan }, { T (0), T (-0.0), nan, nan }, vLYR_vSin },
        { "cos", { T (0), inf, nan }, { T (1), nan, nan }, vLYR_vCos },
        { "atan", { inf, -inf, T (-0.0) }, { T (1.57079632679489661923), T (-1.57079632679489661923), T (-0.0) }, vLYR_vAtan },
        { "floor", { T (-2.5), T (-0.0), T (-0.5), T (2.999), inf, nan, T (1e30) }, { T (-3), T (-0.0), T (-1), T (2), inf, nan, T (1e30) }, vLYR_vFloor },
        { "frac", { T (2.75), T (-2.75), T (3), T (-3), T (-0.0), inf }, { T (0.75), T (-0.75), T (0), T (0), T (0), nan }, vLYR_vFrac },
    };
    // clang-format on
    for (const auto& c : cases)
    {
        const auto got = apply<T> (c.f, c.args);
        // Results are compared by bits, because the table tells −0 from 0: the square root of −0
        // is −0, while the fractional part of −3 must be +0. Any NaN matches any other, since sign
        // and payload are left open.
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE ((std::isnan (c.want[i]) && std::isnan (got[i])) || sameBits (got[i], c.want[i]))
                << typeName<T>() << " " << c.name << " (" << c.args[i] << ") = " << got[i] << ", not " << c.want[i];
    }

    // Read b and p in columns. NaN to the power 0 and 1 to the power NaN are both 1, −2 to the
    // power 0.5 is NaN, and −2 cubed is −8. The comparison uses ==, so the sign of a zero result
    // is not checked.
    const std::vector<T> b = { nan, T (1), T (-2), T (0), T (0), T (-2), T (2), inf }, p = { T (0), nan, T (0.5), T (-1), T (2), T (3), T (-inf), T (-1) };
    const std::vector<T> want = { T (1), T (1), nan, inf, T (0), T (-8), T (0), T (0) };
    const auto got = apply<T> (vLYR_vPow, b, p);
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE ((std::isnan (want[i]) && std::isnan (got[i])) || got[i] == want[i]) << "pow (" << b[i] << ", " << p[i] << ") = " << got[i];

    // The signs of the zeros decide the angle: (0, −0) gives π, (−0, −0) gives −π, and (0, 1)
    // gives +0. The tolerance of 1e-6 leaves room for float.
    const std::vector<T> ys = { T (1), T (0), T (-0.0), T (0) }, xs = { T (0), T (-0.0), T (-0.0), T (1) };
    const auto angles = apply<T> (vLYR_vAtan2, ys, xs);
    const T piT = T (3.14159265358979323846);
    EXPECT_NEAR (angles[0], piT / 2, 1e-6);
    EXPECT_NEAR (angles[1], piT, 1e-6);
    EXPECT_NEAR (angles[2], -piT, 1e-6);
    EXPECT_TRUE (sameBits (angles[3], T (0)));
}

TYPED_TEST (ElementaryFunctions, SinCosEqualsSinAndCos)
{
    using T = TypeParam;
    for (unsigned n : { 1u, 3u, 8u, 37u, 1000u })
    {
        // The grid values are appended, so the length passed on is a.size() and not n.
        const auto a = join (randomValues<T> (n, n, true, 12), grid<T> (-7, 7, 5));
        const auto sines = apply<T> (vLYR_vSin, a), cosines = apply<T> (vLYR_vCos, a);
        std::vector<T> s (a.size()), c (a.size());
        vLYR_vSinCos (a.data(), s.data(), c.data(), unsigned (a.size()));
        auto inPlace = a;
        std::vector<T> c2 (a.size());
        // Here the sines overwrite the input. Code that read an argument again after storing its
        // sine would return cos (sin (a)), which the comparison with the separate cosines reveals.
        vLYR_vSinCos (inPlace.data(), inPlace.data(), c2.data(), unsigned (a.size()));
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            EXPECT_TRUE (sameBits (s[i], sines[i]) && sameBits (c[i], cosines[i])) << a[i];
            EXPECT_TRUE (sameBits (inPlace[i], sines[i]) && sameBits (c2[i], cosines[i])) << "in place " << a[i];
        }
    }
}

TYPED_TEST (ElementaryFunctions, FastSinAndSinCosWithinTheirBound)
{
    using T = TypeParam;
    const auto a = join (grid<T> (-100, 100, 2001), grid<T> (1e-6, 1e5, 300));
    std::vector<T> s (a.size()), c (a.size());
    vLYR_vSinCosFast (a.data(), s.data(), c.data(), unsigned (a.size()));
    expectWithin<T> (
        "fast sin", a, s, [] (long double x) { return sinl (x); }, 3.51);
    expectWithin<T> (
        "fast cos", a, c, [] (long double x) { return cosl (x); }, 3.51);
    // The stand-alone fast sine is held to the bound but need not match the bits from
    // vLYR_vSinCosFast.
    expectWithin<T> (
        "fast sin alone", a, apply<T> (vLYR_vSinFast, a), [] (long double x) { return sinl (x); }, 3.51);

    auto inPlace = a;
    std::vector<T> c2 (a.size());
    // This time the cosines overwrite the input and the sines go to c2. That is why inPlace is
    // compared with c, and c2 with s.
    vLYR_vSinCosFast (inPlace.data(), c2.data(), inPlace.data(), unsigned (a.size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        ASSERT_TRUE (sameBits (inPlace[i], c[i]) && sameBits (c2[i], s[i])) << "in place " << a[i];
}

TYPED_TEST (ElementaryFunctions, ElementResultsDoNotDependOnTheirPosition)
{
    using T = TypeParam;
    const auto a = randomValues<T> (53, 9, true, 10);
    const auto whole = apply<T> (vLYR_vExp, a);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        T one;
        // Each element is computed again as an array of length 1 and must match its result in the
        // array of 53. Full vector blocks and any leftover elements therefore have to use
        // arithmetic with identical results.
        vLYR_vExp (&a[i], &one, 1);
        EXPECT_TRUE ((std::isnan (one) && std::isnan (whole[i])) || sameBits (one, whole[i])) << i;
    }
}

TYPED_TEST (ElementaryFunctions, RoundingIsExactWhateverTheRoundingMode)
{
    using T = TypeParam;
    // The extra values trip common shortcuts. In float, 0.49999997 + 0.5 rounds to 1, so floor (x
    // + 0.5) would give 1 instead of 0. Values of 3e9 do not fit a 32-bit integer, and 8388607.5
    // lies just below 2^23, from where floats have no fraction left.
    auto a = join (randomValues<T> (400, 4, true, 40), std::vector<T> { T (0.5), T (-0.5), T (1.5), T (-2.5), T (0.49999997), T (-0.0), T (4503599627370495.5), T (3e9 + 0.5), T (-3e9 - 0.5), T (2147483647.5), T (8388607.5) });
    const int saved = std::fegetround();
    for (int mode : { FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO })
    {
        // All vectors are allocated before the mode changes, so the section under the changed mode
        // holds just the calls and the model's subtraction.
        std::vector<T> floors (a.size()), rounds (a.size()), fracs (a.size()), fractionModel (a.size());
        std::fesetround (mode);
        vLYR_vFloor (a.data(), floors.data(), unsigned (a.size()));
        vLYR_vRound (a.data(), rounds.data(), unsigned (a.size()));
        vLYR_vFrac (a.data(), fracs.data(), unsigned (a.size()));
        // the subtraction's zero takes its sign from the mode (−0 toward −∞)
        for (std::size_t i = 0; i < a.size(); ++i)
            fractionModel[i] = a[i] - std::trunc (a[i]);
        // Back to the saved mode before the references and messages are computed; fractionModel
        // had to be filled earlier, because its zeros depend on the mode.
        std::fesetround (saved);
        for (std::size_t i = 0; i < a.size(); ++i)
        {
            const T x = a[i];
            // Zeros must agree in sign as well, so == would be too weak here; NaN is matched as a
            // kind.
            const auto same = [] (T g, T w) { return (std::isnan (g) && std::isnan (w)) || sameBits (g, w); };
            EXPECT_TRUE (same (floors[i], std::floor (x))) << "floor " << x << " mode " << mode;
            EXPECT_TRUE (same (rounds[i], std::round (x))) << "round " << x << " mode " << mode;
            EXPECT_TRUE (same (fracs[i], fractionModel[i])) << "frac " << x << " mode " << mode;
        }
    }
}

TYPED_TEST (ElementaryFunctions, StatedCases)
{
    using T = TypeParam;
    // Treats an array function as a scalar one by passing a length of 1.
    auto one = [] (void (*f) (const T*, T*, unsigned), T x) {
        T out;
        f (&x, &out, 1);
        return out;
    };
    // A relative tolerance, multiplied below by the size of the expected value: for 20 in float it
    // is 20 · 8 · 1.2e-7, about 1.9e-5. Cases compared with EXPECT_EQ, such as 0 dB giving 1, must
    // be exact.
    const T tolerance = T (8) * std::numeric_limits<T>::epsilon();
    EXPECT_NEAR (one (vLYR_vAmpToDecibels, T (10)), T (20), 20 * tolerance);
    EXPECT_EQ (one (vLYR_vAmpToDecibels, T (1)), T (0));
    EXPECT_EQ (one (vLYR_vAmpToDecibels, T (0)), -infinity<T>);
    EXPECT_NEAR (one (vLYR_vDecibelsToAmp, T (20)), T (10), 10 * tolerance);
    EXPECT_NEAR (one (vLYR_vDecibelsToAmp, T (-20)), T (0.1), tolerance);
    EXPECT_EQ (one (vLYR_vDecibelsToAmp, T (0)), T (1));
    EXPECT_NEAR (one (vLYR_vLog2, T (8)), T (3), 3 * tolerance);
    EXPECT_NEAR (one (vLYR_vExp2, T (3)), T (8), 8 * tolerance);

    const T two = T (2), three = T (3);
    T out;
    // The base is a single value and the exponents are the array, so this computes 2^3 = 8.
    vLYR_vExpConstBase (two, &three, &out, 1);
    EXPECT_NEAR (out, T (8), 8 * tolerance);

    const std::vector<T> a = { quietNaN<T>, T (-3), T (2) };
    std::vector<T> powered (3);
    // Exponent 0 gives 1 for any base, NaN included, and exponent 1 returns −3 unchanged. Exponent
    // 2 gives NaN for −3 rather than 9, which differs from vLYR_vPow, where −2 cubed is −8.
    // Callers must not expect squares of negative values from this function.
    vLYR_vConstantPow (a.data(), T (0), powered.data(), 3);
    EXPECT_EQ (powered, std::vector<T> (3, T (1)));
    vLYR_vConstantPow (a.data() + 1, T (1), powered.data(), 2);
    EXPECT_EQ (powered[0], T (-3));
    vLYR_vConstantPow (a.data() + 1, T (2), powered.data(), 2);
    EXPECT_TRUE (std::isnan (powered[0]));
    EXPECT_NEAR (powered[1], T (4), 4 * tolerance);

    // The sign comes from the sign bit: a test for "less than zero" would miss −0 and return +3.
    const T magnitude[] = { T (3) }, negativeZero[] = { T (-0.0) };
    vLYR_vCopySign (magnitude, negativeZero, &out, 1);
    EXPECT_EQ (out, T (-3));

    const T re[] = { T (0) }, im[] = { T (3.14159265358979323846) };
    T expRe, outRe, outIm;
    // Computes e^(0 + iπ). expRe receives the magnitude e^0 = 1, and outRe and outIm the real and
    // imaginary parts. outIm is only near 0 because T (π) is not exactly π; in float the remainder
    // is about 9e-8.
    vLYR_vExpComplex (re, im, &expRe, &outRe, &outIm, 1);
    EXPECT_EQ (expRe, T (1));
    EXPECT_EQ (outRe, T (-1));
    EXPECT_NEAR (outIm, T (0), tolerance);
}

TYPED_TEST (ElementaryFunctions, CartesianToPolarInPlaceAndApart)
{
    using T = TypeParam;
    // The points are (3, 4), both kinds of zero x with y = 0, and (−1, 1) in the second quadrant.
    std::vector<T> x = { T (3), T (0), T (-0.0), T (-1) }, y = { T (4), T (0), T (0), T (1) };
    std::vector<T> mag (4), phase (4);
    vLYR_vCartToPolar (x.data(), y.data(), mag.data(), phase.data(), 4);
    EXPECT_EQ (mag[0], T (5));
    EXPECT_LE (ulpDistance (phase[0], atan2l (4, 3)), bound<T> (true));
    EXPECT_EQ (mag[1], T (0));
    EXPECT_EQ (phase[1], T (0));
    EXPECT_NEAR (phase[2], T (3.14159265358979323846), 1e-6) << "apart, a zero point gets what atan2 gives";

    auto xi = x;
    std::vector<T> phaseInPlace (4);
    // The magnitudes overwrite x, so the phase has to be taken from the old x. In place, the
    // results follow other rules: the phase of (3, 4) equals std::atan2 exactly, and the point
    // (−0, 0) gets 0 where the separate arrays gave π.
    vLYR_vCartToPolar (xi.data(), y.data(), xi.data(), phaseInPlace.data(), 4);
    EXPECT_EQ (xi[0], T (5));
    EXPECT_EQ (phaseInPlace[0], std::atan2 (T (4), T (3))) << "in place, the scalar library's atan2";
    EXPECT_EQ (xi[1], T (0));
    EXPECT_EQ (phaseInPlace[1], T (0));
    EXPECT_TRUE (sameBits (phaseInPlace[2], T (0))) << "in place, a zero point of either sign gets 0";
    // The angle of (−1, 1) is 3π/4, so the quadrant survives although x has been replaced by the
    // magnitude.
    EXPECT_NEAR (phaseInPlace[3], T (3 * 0.78539816339744830962), 1e-6);

    std::vector<T> cx (4), cy (4);
    // The way back: magnitude 5 and the phase of (3, 4) must return about 3 and 4.
    vLYR_vPolarToCart (mag.data(), phase.data(), cx.data(), cy.data(), 4);
    EXPECT_NEAR (cx[0], T (3), 1e-5);
    EXPECT_NEAR (cy[0], T (4), 1e-5);
}

TEST (ElementaryConstants, EachIsTheNearestValueOfItsType)
{
    // The float constants are the floats nearest to the exact values (their
    // effect: a decibel conversion of 10 is 20 to within an ulp, above).
    const long double ln10 = 2.302585092994045684017991454684364208L, ln2 = 0.693147180559945309417232121458176568L;
    // 20 / ln 10 turns a natural logarithm into decibels, and ln 10 / 20 is its inverse. The float
    // quotient is formed in long double and rounded once at the end.
    EXPECT_EQ (8.685889638065037f, float (20 / ln10));
    EXPECT_EQ (0.11512925464970228f, float (ln10 / 20));
    EXPECT_EQ (0.6931471805599453f, float (ln2));
    EXPECT_EQ (0.6931471805599453, double (ln2));
    // the double decibel factors are the correctly rounded values, written as
    // literals: one ulp away from the quotients computed in double
    EXPECT_EQ (8.685889638065037, double (20 / ln10));
    EXPECT_EQ (0.11512925464970228, double (ln10 / 20));
    // Being volatile, the value is read at run time, so the logarithm is computed in double rather
    // than folded by the compiler.
    const volatile double ten = 10;
    // Replacing the literals by these quotients would therefore change the constants, and with
    // them the last bits of the decibel results.
    EXPECT_NE (8.685889638065037, 20 / std::log (ten));
    EXPECT_NE (0.11512925464970228, std::log (ten) / 20);
}
