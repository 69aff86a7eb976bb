// Shaping, wrapping and filter responses: the stated cases and the side
// effects kept as contract (vLYR_vSincD overwrites its input,
// vLYR_vWrapGreaterThan negates the caller's *w).

#include "FunctionTestSupport.h"

#include "vector/functions/LYRFreeFunctions.h"

using namespace functiontest;

namespace
{
template <typename T>
class SignalShaping : public ::testing::Test
{
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (SignalShaping, Precisions);

// The error allowed is relative for wanted values beyond 1 in magnitude and absolute below that,
// so a wanted 0 still has some slack. A tolerance of 0 selects 8 epsilon of T.
template <typename T>
void expectWithin (const std::vector<T>& got, const std::vector<T>& want, const std::string& what, T tolerance = T (0))
{
    ASSERT_EQ (got.size(), want.size());
    const T within = tolerance > 0 ? tolerance : 8 * std::numeric_limits<T>::epsilon();
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR (got[i], want[i], within * std::max (T (1), std::fabs (want[i]))) << typeName<T>() << " " << what << ", element " << i;
}

// x is taken by value, so a function that writes to its input changes this copy and not the
// caller's vector. The output is a separate array of the same length.
template <typename T, class F>
std::vector<T> run (std::vector<T> x, F f)
{
    std::vector<T> out (x.size());
    f (x.data(), out.data(), unsigned (x.size()));
    return out;
}
} // namespace

TYPED_TEST (SignalShaping, StatedCases)
{
    using T = TypeParam;
    using V = std::vector<T>;
    const T pi = T (3.14159265358979323846);

    V x { 0, 0.5, 1 };
    V sinc (3);
    vLYR_vSincD (x.data(), sinc.data(), 3);
    expectWithin (sinc, V { 1, 2 / pi, 0 }, "vSincD", T (1e-6));
    // At 0 both the sine and the scaled x are replaced by 1, which turns 0 / 0 into 1 / 1. The
    // replacement stays in x, so x can't serve as phases afterwards.
    expectWithin (x, V { 1, pi / 2, pi }, "vSincD overwrites its input with π · x (1 where that is zero)");

    if constexpr (sizeof (T) == 4)
    {
        const V u = run (V { 1e-40f, -0.0f, -1e-30f, quietNaN<T>, -infinity<T>, 1.17549435e-38f }, [] (auto a, auto o, unsigned n) { vLYR_vUndenormalize (a, o, n); });
        // Plain equality would accept −0 as 0, so the bits are compared: a flushed value and an
        // input −0 both come out as +0.
        EXPECT_TRUE (sameBits (u[0], 0.0f) && sameBits (u[1], 0.0f));
        EXPECT_EQ (u[2], -1e-30f);
        EXPECT_TRUE (std::isnan (u[3]));
        EXPECT_EQ (u[4], -infinity<T>);
        EXPECT_EQ (u[5], 1.17549435e-38f) << "the smallest normal stays";
    }
    else
    {
        const V u = run (V { 1e-310, -4e-320, 2.2250738585072014e-308, -1e-300 }, [] (auto a, auto o, unsigned n) { vLYR_vUndenormalize (a, o, n); });
        EXPECT_TRUE (sameBits (u[0], 0.0) && sameBits (u[1], 0.0));
        EXPECT_EQ (u[2], 2.2250738585072014e-308);
        EXPECT_EQ (u[3], -1e-300);
    }

    // 1.5 is halved to 0.75, rounded to 1 and doubled to 2; the distance from there to 1.5 is 0.5,
    // which then takes the sign of x.
    expectWithin (run (V { 0.5, 1.5, 2.5, -0.5 }, [] (auto a, auto o, unsigned n) { vLYR_vClipMirror (a, o, n); }), V { 0.5, 0.5, 0.5, -0.5 }, "vClipMirror");
    expectWithin (run (V { 1.5, -1.25 }, [] (auto a, auto o, unsigned n) { vLYR_vClipWrapII (a, o, n); }), V { -0.5, 0.75 }, "vClipWrapII");
    expectWithin (run (V { 1.5, -1.25 }, [] (auto a, auto o, unsigned n) { vLYR_vClipWrapI (a, o, n); }), V { 0.5, -0.25 }, "vClipWrapI");
    // 5 / 2 = 2.5 leaves the fraction 0.5, and times 2 that is 1. The fraction keeps the sign of
    // x, so −5 gives −1 and not a positive remainder.
    expectWithin (run (V { 5, -5 }, [] (auto a, auto o, unsigned n) { vLYR_vPhaseWrap (a, T (2), o, n); }), V { 1, -1 }, "vPhaseWrap");
    expectWithin (run (V { 5, -5 }, [] (auto a, auto o, unsigned n) { vLYR_vConstantMod (a, T (2), o, n); }), V { 1, -1 }, "vConstantMod");
    expectWithin (run (V { 0, 0.25, 0.5 }, [] (auto a, auto o, unsigned n) { vLYR_vSineNorm (a, o, n); }), V { 0, 0.5, 1 }, "vSineNorm");

    V phases { 0.1, 0.5, 0.9, 0.25, -0.9 };
    V square (5);
    vLYR_vSquareNorm (phases.data(), square.data(), 5);
    EXPECT_EQ (square, (V { 0, 1, 0, 1, -1 })) << "an exact half rounds away from zero: phase 0.25 gives 1";

    V ceiling1 { 0, 1e6, 1e-4 };
    V soft (3);
    if constexpr (sizeof (T) == 8)
    {
        vLYR_vWaveshapeAtan (ceiling1.data(), 1.0, soft.data(), 3);
        EXPECT_EQ (soft[0], 0.0);
        EXPECT_NEAR (soft[1], 1.0, 1e-6);
        EXPECT_NEAR (soft[2] / 1e-4, 1.0, 1e-7) << "slope 1 at 0";
    }
}

TYPED_TEST (SignalShaping, FilterResponses)
{
    using T = TypeParam;
    using V = std::vector<T>;
    const V atCutoff { 1000 }, octave { 2000 };
    V out (1);
    for (T order : { T (1), T (2), T (3.5), T (8) })
        for (bool highpass : { false, true })
        {
            vLYR_vButterworthResp (T (1000), order, highpass, atCutoff.data(), out.data(), 1);
            // At the cutoff the frequency ratio is 1 and stays 1 under every power, so order and
            // direction drop out: 1/√(1 + 1), and its square 0.5 for Linkwitz-Riley.
            EXPECT_NEAR (out[0], T (0.70710678118654752), 1e-6) << "order " << order << " highpass " << highpass;
            vLYR_vLinkwitzRileyResp (T (1000), order, highpass, atCutoff.data(), out.data(), 1);
            EXPECT_NEAR (out[0], T (0.5), 1e-6);
        }
    // Butterworth raises the ratio to twice the order, Linkwitz-Riley to the order itself before
    // squaring the result: 2^4 = 16 in both cases, giving 1/√17 and 1/17.
    vLYR_vButterworthResp (T (1000), T (2), false, octave.data(), out.data(), 1);
    EXPECT_NEAR (out[0], 1 / std::sqrt (T (17)), 1e-6);
    vLYR_vLinkwitzRileyResp (T (1000), T (4), false, octave.data(), out.data(), 1);
    EXPECT_NEAR (out[0], T (1) / 17, 1e-6);
    const V anywhere { 10, 1000, 1e5 };
    V flat (3);
    vLYR_vButterworthResp (T (1000), T (0), false, anywhere.data(), flat.data(), 3);
    expectWithin (flat, V (3, T (0.70710678118654752)), "order 0 gives 1/√2 everywhere", T (1e-6));

    // in place on the frequencies
    V freqs { 2000 };
    vLYR_vButterworthResp (T (1000), T (2), false, freqs.data(), freqs.data(), 1);
    EXPECT_NEAR (freqs[0], 1 / std::sqrt (T (17)), 1e-6);
}

TYPED_TEST (SignalShaping, WrapGreaterThanNegatesTheCallersW)
{
    using T = TypeParam;
    std::vector<T> x { 0.5, 3 }, tmp (2);
    T t = 1, w = 2;
    vLYR_vWrapGreaterThan (x.data(), &t, &w, tmp.data(), 2);
    // With t = 1 and w = 2, the elements are raised to at least t, {1, 3}, negated and shifted by
    // w, {1, −1}. Adding that to x and taking w off gives {−0.5, 0}; adding it once more gives
    // tmp.
    EXPECT_EQ (x, (std::vector<T> { -0.5, 0 }));
    EXPECT_EQ (tmp, (std::vector<T> { 0.5, -1 }));
    EXPECT_EQ (w, T (-2)) << "the side effect is the contract";
    EXPECT_EQ (t, T (1));

    // a second call with the same w sees −2: its results differ
    std::vector<T> x2 { 0.5, 3 }, tmp2 (2);
    vLYR_vWrapGreaterThan (x2.data(), &t, &w, tmp2.data(), 2);
    EXPECT_EQ (w, T (2));
    // x2 ends as {−0.5, 0} like x, since the added w is taken off again. tmp2 keeps it and becomes
    // {−3.5, −5}, so the comparison is made there.
    EXPECT_NE (tmp2, tmp);

    T untouched = 5;
    vLYR_vWrapGreaterThan (x.data(), &t, &untouched, tmp.data(), 0);
    EXPECT_EQ (untouched, T (5)) << "no elements, no side effect";
}
