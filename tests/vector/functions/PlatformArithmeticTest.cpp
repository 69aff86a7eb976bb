// Arithmetic, comparisons, magnitudes, complex products and convolution on
// the platform layer: the stated cases, NaN, ±0 and ±∞ pinned to the
// documented rules, and convolution against a plain loop.

#include "FunctionTestSupport.h"

#include "vector/functions/LYRFreeFunctions.h"

#include <climits>

using namespace functiontest;

namespace
{
// An empty fixture that only ties the typed tests to the two precisions.
template <typename T>
class PlatformArithmetic : public ::testing::Test
{
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (PlatformArithmetic, Precisions);

// Two NaN values match whatever their sign or payload. Everything else is compared by bits, so +0
// and -0 count as different, which the tests of signed zeros depend on.
template <typename T>
void expectSame (const std::vector<T>& got, const std::vector<T>& want, const std::string& what)
{
    ASSERT_EQ (got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE ((std::isnan (want[i]) && std::isnan (got[i])) || sameBits (got[i], want[i]))
            << typeName<T>() << " " << what << ", element " << i << ": " << got[i] << " instead of " << want[i];
}

/** Applies f to a and keeps the output. */
template <typename T, class F>
std::vector<T> run (const std::vector<T>& a, F f)
{
    // The output starts at 77, a value that none of the expected results contains, so an element
    // the function fails to write shows up.
    std::vector<T> out (a.size(), T (77));
    f (a.data(), out.data(), unsigned (a.size()));
    return out;
}
} // namespace

TYPED_TEST (PlatformArithmetic, StatedCases)
{
    using T = TypeParam;
    using V = std::vector<T>;
    const V six { 6 }, three { 3 };
    V out (1);
    vLYR_vDiv (six.data(), three.data(), out.data(), 1);
    EXPECT_EQ (out[0], T (2)) << "a divided by b";

    const V a { 4, -1, 2 }, b { 0, 3, 2 };
    V fade (3);
    // w is the weight of the first input. At 1 and 0 the result must equal one input bit for bit,
    // and at 0.25 the first element is 0.25 * 4 + 0.75 * 0 = 1.
    vLYR_vsCrossfade (a.data(), b.data(), T (1), fade.data(), 3);
    expectSame (fade, a, "crossfade w = 1");
    vLYR_vsCrossfade (a.data(), b.data(), T (0), fade.data(), 3);
    expectSame (fade, b, "crossfade w = 0");
    vLYR_vsCrossfade (a.data(), b.data(), T (0.25), fade.data(), 1);
    EXPECT_EQ (fade[0], T (1));

    const V th { -1, 2 };
    // Values below the threshold become the threshold, or 0 when the last argument is true. The
    // two fills coincide for threshold 0 and differ for threshold 1, where -1 turns into 1 or 0.
    expectSame (run (th, [] (auto x, auto o, unsigned n) { vLYR_vThreshold (x, T (0), o, n, false); }), V { 0, 2 }, "threshold 0");
    expectSame (run (th, [] (auto x, auto o, unsigned n) { vLYR_vThreshold (x, T (0), o, n, true); }), V { 0, 2 }, "threshold 0, zero fill");
    expectSame (run (th, [] (auto x, auto o, unsigned n) { vLYR_vThreshold (x, T (1), o, n, false); }), V { 1, 2 }, "threshold 1");
    expectSame (run (th, [] (auto x, auto o, unsigned n) { vLYR_vThreshold (x, T (1), o, n, true); }), V { 0, 2 }, "threshold 1, zero fill");

    const V oneFive { 1, 5 };
    expectSame (run (oneFive, [] (auto x, auto o, unsigned n) { vLYR_vsMax (x, T (3), o, n); }), V { 3, 5 }, "vsMax");
    expectSame (run (oneFive, [] (auto x, auto o, unsigned n) { vLYR_vsMin (x, T (3), o, n); }), V { 1, 3 }, "vsMin");
    expectSame (run (V { quietNaN<T> }, [] (auto x, auto o, unsigned n) { vLYR_vsMin (x, T (3), o, n); }), V { 3 }, "vsMin of NaN");
    // Without explicit bounds the clip range is -1..1.
    expectSame (run (V { -3, 0.5, 3 }, [] (auto x, auto o, unsigned n) { vLYR_vClip (x, o, n); }), V { -1, 0.5, 1 }, "clip");

    V product (1);
    const V two { 2 }, quarter { 0.25 };
    // The second operand is the one subtracted from 1: 2 * (1 - 0.25) = 1.5.
    vLYR_vMulOneMinus (two.data(), quarter.data(), product.data(), 1);
    EXPECT_EQ (product[0], T (1.5));
    vLYR_vOneMinus (quarter.data(), product.data(), 1);
    EXPECT_EQ (product[0], T (0.75));

    const V signal { 1, 2, 3, 4, 5 }, twice { 2 }, ones { 1, 1 };
    V conv (5);
    vLYR_vConv (signal.data(), 1, twice.data(), 1, conv.data(), 1, 5, 1);
    expectSame (conv, V { 2, 4, 6, 8, 10 }, "vConv p = 1");
    // Output k is signal[k] + signal[k + 1], so four outputs already use all five signal values.
    // The fifth element of conv is left from the call before and is kept out of the comparison.
    vLYR_vConv (signal.data(), 1, ones.data(), 1, conv.data(), 1, 4, 2);
    expectSame (V (conv.begin(), conv.begin() + 4), V { 3, 5, 7, 9 }, "vConv p = 2");

    // The pairs are the legs of the right triangles 3, 4, 5 and 5, 12, 13, so the roots are exact,
    // and the sign of -5 vanishes in the square.
    const V distA { 3, -5 }, distB { 4, 12 };
    V dist (2);
    vLYR_vDist (distA.data(), distB.data(), dist.data(), 2);
    expectSame (dist, V { 5, 13 }, "vDist");
    vLYR_zvAbs (distA.data(), distB.data(), dist.data(), 2);
    expectSame (dist, V { 5, 13 }, "zvAbs");
}

TEST (PlatformComplexProduct, BothFloatForms)
{
    const float ar[] = { 1 }, ai[] = { 2 }, br[] = { 3 }, bi[] = { 4 };
    float cr[1], ci[1];
    // (1 + 2i)(3 + 4i) = (3 - 8) + (4 + 6)i = -5 + 10i.
    vLYR_zvMul (ar, ai, br, bi, cr, ci, 1);
    EXPECT_EQ (cr[0], -5.0f);
    EXPECT_EQ (ci[0], 10.0f);
    // The record holds writable pointers even for inputs, hence the casts. For the output c, const
    // covers the two pointers and not the floats behind them.
    const LYRSplitComplex<float> a { const_cast<float*> (ar), const_cast<float*> (ai) }, b { const_cast<float*> (br), const_cast<float*> (bi) };
    float dr[1], di[1];
    const LYRSplitComplex<float> c { dr, di };
    vLYR_zvMul (&a, &b, &c, 1);
    EXPECT_EQ (dr[0], -5.0f);
    EXPECT_EQ (di[0], 10.0f);

    const float t[] = { -1, 0, 2 };
    float signs[3];
    // The result is +5 where the input is at or above the threshold and -5 below it, so the input
    // 0 gives +5.
    vLYR_vThreshSignedConst (t, 0, 5, signs, 3);
    EXPECT_EQ (std::vector<float> (signs, signs + 3), (std::vector<float> { -5, 5, 5 }));
}

TYPED_TEST (PlatformArithmetic, ComparisonsWithNaNZerosAndInfinities)
{
    using T = TypeParam;
    using V = std::vector<T>;
    const T inf = infinity<T>, nan = quietNaN<T>;
    // Read a and b as columns: NaN on the left, both orders of signed zeros, each infinity against
    // a finite value, NaN on the right, an equal pair and NaN on both sides.
    const V a { nan, T (0), T (-0.0), inf, -inf, T (2), T (1), nan };
    const V b { T (1), T (-0.0), T (0), T (1), T (0), nan, T (1), nan };

    // The parameter type selects the overload for T, so the function names can be passed without a
    // cast.
    auto pairwise = [&] (void (*f) (const T*, const T*, T*, unsigned)) {
        V out (a.size());
        f (a.data(), b.data(), out.data(), unsigned (a.size()));
        return out;
    };
    // NaN and equal pairs give the second operand (its magnitude for vMaxMag)
    expectSame (pairwise (vLYR_vMax), V { T (1), T (-0.0), T (0), inf, T (0), nan, T (1), nan }, "vMax");
    // This is a < b ? a : b. NaN against 1 gives 1, 2 against NaN gives NaN, and since +0 and -0
    // compare equal, the zero from b is returned with its sign.
    expectSame (pairwise (vLYR_vMin), V { T (1), T (-0.0), T (0), T (1), -inf, nan, T (1), nan }, "vMin");
    // The result is a magnitude, never the signed operand: -infinity against 0 gives +infinity,
    // and a zero comes out as +0.
    expectSame (pairwise (vLYR_vMaxMag), V { T (1), T (0), T (0), inf, inf, nan, T (1), nan }, "vMaxMag");

    // -0 lies inside the bounds and keeps its sign. Swapping the operands of the inner comparisons
    // could let NaN through or send it to the upper bound.
    expectSame (run (a, [] (auto x, auto o, unsigned n) { vLYR_vClip (x, T (-0.5), T (1.5), o, n); }), V { T (-0.5), T (0), T (-0.0), T (1.5), T (-0.5), T (1.5), T (1), T (-0.5) }, "clip: NaN to the low bound");
    expectSame (run (a, [] (auto x, auto o, unsigned n) { vLYR_vThreshold (x, T (0), o, n, false); }), V { T (0), T (0), T (-0.0), inf, T (0), T (2), T (1), T (0) }, "threshold: NaN to t, −0 ≥ 0 kept");
    // -0 is below the threshold 1 and is replaced by the fill value +0, while in the line above it
    // passes unchanged.
    expectSame (run (a, [] (auto x, auto o, unsigned n) { vLYR_vThreshold (x, T (1), o, n, true); }), V { T (0), T (0), T (0), inf, T (0), T (2), T (1), T (0) }, "threshold with zero fill: NaN to +0");
    expectSame (run (a, [] (auto x, auto o, unsigned n) { vLYR_vsMax (x, -infinity<T>, o, n); }), V { -inf, T (0), T (-0.0), inf, -inf, T (2), T (1), -inf }, "vsMax");
    // The input is kept only if it is strictly less than s. -0 is not less than +0, so it comes
    // out as +0.
    expectSame (run (a, [] (auto x, auto o, unsigned n) { vLYR_vsMin (x, T (0), o, n); }), V { T (0), T (0), T (0), T (0), -inf, T (0), T (0), T (0) }, "vsMin: NaN and equal give s");
    // Negation has to flip the sign bit. Computing 0 - x would turn +0 into +0 instead of the
    // expected -0.
    expectSame (run (a, [] (auto x, auto o, unsigned n) { vLYR_vNeg (x, o, n); }), V { -nan, T (-0.0), T (0), -inf, inf, T (-2), T (-1), -nan }, "vNeg");
    expectSame (run (a, [] (auto x, auto o, unsigned n) { vLYR_vAbs (x, o, n); }), V { nan, T (0), T (0), inf, inf, T (2), T (1), nan }, "vAbs");

    // The signed-constant call sits in a branch that is discarded for double, so it is compiled
    // for float only. With the constant 0 just the sign of the zero tells the two outcomes apart.
    if constexpr (sizeof (T) == 4)
    {
        const V s = run (a, [] (auto x, auto o, unsigned n) { vLYR_vThreshSignedConst (x, T (0), T (0), o, n); });
        expectSame (s, V { T (-0.0), T (0), T (0), T (0), T (-0.0), T (0), T (0), T (-0.0) }, "signed constant: NaN gives −c, −0 ≥ 0");
    }
}

TYPED_TEST (PlatformArithmetic, ConvolutionAddsItsProductsInOrder)
{
    using T = TypeParam;
    for (unsigned p : { 1u, 3u, 16u, 64u, 70u })
        for (unsigned n : { 1u, 5u, 64u, 65u, 200u })
        {
            // The furthest element read is at 2 * (n + p - 2), which lies inside the 2 * (n + p)
            // values for stride 2. The inputs are finite because a NaN would make the final
            // comparison fail even for equal results.
            const auto a = randomValues<T> (2 * (n + p), n + p, false, 4), f = randomValues<T> (p, p, false, 4);
            for (int strideA : { 1, 2 })
                for (int strideF : { 1, -1 })
                {
                    // A negative stride needs the address of the last coefficient: for p = 3 the
                    // filter is read as f[2], f[1], f[0].
                    const T* fStart = strideF > 0 ? f.data() : f.data() + (p - 1);
                    // Both arrays start at 5, so with an output stride of 2 the comparison also
                    // shows whether the elements in between were left alone.
                    std::vector<T> got (2 * n, T (5)), want (2 * n, T (5));
                    const int strideOut = strideA == 2 ? 2 : 1;
                    vLYR_vConv (a.data(), strideA, fStart, strideF, got.data(), strideOut, n, p);
                    // Floating-point sums depend on their order, so the model adds the products
                    // for j = 0 upwards. An implementation that summed groups of products
                    // separately would round differently and fail the exact comparison.
                    for (unsigned k = 0; k < n; ++k)
                    {
                        T sum = 0;
                        // The filter index is computed in a signed type, because an unsigned j
                        // times -1 would wrap.
                        for (unsigned j = 0; j < p; ++j)
                            sum += a[(k + j) * unsigned (strideA)] * fStart[std::ptrdiff_t (j) * strideF];
                        want[k * unsigned (strideOut)] = sum;
                    }
                    ASSERT_EQ (got, want) << typeName<T>() << " p " << p << " n " << n << " strides " << strideA << ", " << strideF;
                }
        }
}

TYPED_TEST (PlatformArithmetic, IntegerAndStridedAdditions)
{
    using T = TypeParam;
    const int ia[] = { INT_MAX, -5, 7 }, ib[] = { 1, 5, -9 };
    int isum[3];
    // INT_MAX + 1 has to come out as INT_MIN. A plain signed addition would be undefined on
    // overflow, so the wrapping is a rule of the function.
    vLYR_vAdd (ia, ib, isum, 3);
    EXPECT_EQ (std::vector<int> (isum, isum + 3), (std::vector<int> { INT_MIN, 0, -2 })) << "wraps";

    const std::vector<T> a { 1, 2, 3, 4, 5, 6 }, b { 10, 20, 30 };
    std::vector<T> out (6, T (0));
    // The pairs are 1 + 30, 3 + 20 and 5 + 10. They are stored from index 5 downwards in steps of
    // 2, which puts 31 at 5, 23 at 3 and 15 at 1, with zeros untouched between them.
    vLYR_vAdd (a.data(), 2, b.data() + 2, -1, out.data() + 5, -2, 3);
    EXPECT_EQ (out, (std::vector<T> { 0, 15, 0, 23, 0, 31 }));
}

TYPED_TEST (PlatformArithmetic, OutputMayBeAnInput)
{
    using T = TypeParam;
    auto a = randomValues<T> (37, 1, true), b = randomValues<T> (37, 2, true);
    std::vector<T> separate (37);
    vLYR_vMulOneMinus (a.data(), b.data(), separate.data(), 37);
    auto inPlace = a;
    // Input a and the output are the same array, so each block must be loaded before its result is
    // stored. The length 37 leaves a remainder after vectors of 4, 8 or 16, so the tail has to
    // follow the same order.
    vLYR_vMulOneMinus (inPlace.data(), b.data(), inPlace.data(), 37);
    for (std::size_t i = 0; i < 37; ++i)
        EXPECT_TRUE ((std::isnan (separate[i]) && std::isnan (inPlace[i])) || sameBits (separate[i], inPlace[i])) << i;
}
