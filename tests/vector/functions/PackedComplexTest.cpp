// The packed treatment of element 0 in the split complex multiply-accumulate
// functions, against a model of its three steps (two real products computed
// before the kernel, the kernel itself, the corrections after it), bit for
// bit on every tier this processor runs.

#include "FunctionTestSupport.h"

#include "vector/functions/LYRFreeFunctions.h"

using namespace functiontest;

namespace
{
// The free functions run on the tier that SetUp made active, while the model calls kernels(), a
// separate object of the same kind. Both sides thus round and fuse alike, which is what makes a
// comparison of bits possible.
class PackedComplex : public InstalledTier
{
protected:
    // The six arrays are the real and imaginary parts of a, b and the accumulator c. Packed means
    // that element 0 holds two independent real numbers, so it should gain ar * br and ai * bi
    // instead of a complex product.
    template <typename T>
    void expectMultiplyAdd (unsigned n, unsigned seed, bool zeroAccumulators)
    {
        std::vector<std::vector<T>> in;
        for (unsigned k = 0; k < 6; ++k)
            in.push_back (randomValues<T> (n, seed + k));
        if (zeroAccumulators)
            in[4].assign (n, T (0)), in[5].assign (n, T (0));

        // model: p and q from the inputs at entry, the kernel, then the corrections
        auto model = in;
        // p and q must be taken before the kernel runs, because the kernel overwrites the
        // accumulator that q starts from.
        const T p = model[1][0] * model[3][0];
        const T q = model[5][0] + p;
        kernels().zvMulAdd (model[0].data(), model[1].data(), model[2].data(), model[3].data(), model[4].data(), model[5].data(), n);
        // The kernel has added ar * br - ai * bi to the real part, so adding p = ai * bi cancels
        // the unwanted term. This can round differently from adding ar * br alone, and the model
        // keeps the detour to match the bits.
        model[4][0] = model[4][0] + p;
        model[5][0] = q;

        auto six = in;
        vLYR_zvMulAdd (six[0].data(), six[1].data(), six[2].data(), six[3].data(), six[4].data(), six[5].data(), n, true);
        // The overload taking split-complex records gets fresh copies of the same inputs, since
        // the call before has already changed its own accumulators.
        auto records = in;
        const LYRSplitComplex<T> a { records[0].data(), records[1].data() }, b { records[2].data(), records[3].data() };
        LYRSplitComplex<T> c { records[4].data(), records[5].data() };
        vLYR_zvMulAdd (&a, &b, &c, n, true);

        for (unsigned i = 0; i < n; ++i)
            for (unsigned k : { 4u, 5u })
            {
                EXPECT_TRUE (sameBits (six[k][i], model[k][i])) << typeName<T>() << " array " << k << " element " << i;
                EXPECT_TRUE (sameBits (records[k][i], model[k][i])) << typeName<T>() << " records, array " << k << " element " << i;
            }
    }

    // Two products share the operand b: arrays 0 and 1 are the first factor, 2 and 3 the second, 4
    // and 5 are b, and 6 to 9 are the two accumulators. Each accumulator is corrected as in
    // expectMultiplyAdd.
    template <typename T>
    void expectMultiplyAdd2 (unsigned n, unsigned seed, bool zeroAccumulators)
    {
        std::vector<std::vector<T>> in;
        for (unsigned k = 0; k < 10; ++k)
            in.push_back (randomValues<T> (n, seed + k));
        if (zeroAccumulators)
            for (unsigned k = 6; k < 10; ++k)
                in[k].assign (n, T (0));

        auto model = in;
        const T p = model[1][0] * model[5][0];
        const T q = model[3][0] * model[5][0];
        // The new imaginary parts at element 0 come from the accumulators at entry and replace
        // what the kernel stores there.
        const T s8 = model[7][0] + p;
        const T s10 = model[9][0] + q;
        kernels().zvMulAdd2 (model[0].data(), model[1].data(), model[2].data(), model[3].data(), model[4].data(), model[5].data(),
                             model[6].data(), model[7].data(), model[8].data(), model[9].data(), n);
        model[6][0] = model[6][0] + p;
        model[7][0] = s8;
        model[8][0] = model[8][0] + q;
        model[9][0] = s10;

        auto got = in;
        vLYR_zvMulAdd2 (got[0].data(), got[1].data(), got[2].data(), got[3].data(), got[4].data(), got[5].data(),
                        got[6].data(), got[7].data(), got[8].data(), got[9].data(), n, true);

        for (unsigned k = 6; k < 10; ++k)
            for (unsigned i = 0; i < n; ++i)
                EXPECT_TRUE (sameBits (got[k][i], model[k][i])) << typeName<T>() << " array " << k << " element " << i;
    }
};
} // namespace

TEST_P (PackedComplex, MultiplyAddEqualsTheModel)
{
    // The model reads element 0 unconditionally, so n has to be at least 1. With n = 1 the packed
    // element is the only one.
    for (unsigned n : { 1u, 2u, 9u, 33u })
        for (bool zero : { false, true })
        {
            expectMultiplyAdd<float> (n, n, zero);
            expectMultiplyAdd<double> (n, n, zero);
            expectMultiplyAdd2<float> (n, n + 50, zero);
            expectMultiplyAdd2<double> (n, n + 50, zero);
        }
}

// A tier that the processor lacks is skipped in SetUp, before the test body runs.
INSTANTIATE_TEST_SUITE_P (Tiers, PackedComplex, ::testing::ValuesIn (allTiers), tierName);

TEST (PackedComplexProducts, ZeroAccumulatorsGetTwoRealProductsAtElementZero)
{
    // small integers: every product and sum is exact whatever the tier fuses
    const double ar[] = { 3, 1, 2 }, ai[] = { 5, -1, 4 }, br[] = { 7, 2, -3 }, bi[] = { -2, 6, 1 };
    double cr[3] = {}, ci[3] = {};
    vLYR_zvMulAdd (ar, ai, br, bi, cr, ci, 3, true);
    // Element 0 gives 3 * 7 = 21 and 5 * -2 = -10. Element 1 stays an ordinary complex product,
    // with real part 1 * 2 + 1 * 6 = 8 and imaginary part 1 * 6 - 1 * 2 = 4.
    EXPECT_EQ (cr[0], 21.0);
    EXPECT_EQ (ci[0], -10.0);
    for (int i = 1; i < 3; ++i)
    {
        EXPECT_EQ (cr[i], ar[i] * br[i] - ai[i] * bi[i]);
        EXPECT_EQ (ci[i], ar[i] * bi[i] + ai[i] * br[i]);
    }

    float o[4][2] = {};
    const float a1r[] = { 2, 1 }, a1i[] = { 3, 1 }, a2r[] = { -1, 1 }, a2i[] = { 4, 1 }, bre[] = { 5, 1 }, bim[] = { 6, 1 };
    vLYR_zvMulAdd2 (a1r, a1i, a2r, a2i, bre, bim, o[0], o[1], o[2], o[3], 2, true);
    // Each accumulator gets one real product: 2 * 5, 3 * 6, -1 * 5 and 4 * 6.
    EXPECT_EQ (o[0][0], 10.0f);
    EXPECT_EQ (o[1][0], 18.0f);
    EXPECT_EQ (o[2][0], -5.0f);
    EXPECT_EQ (o[3][0], 24.0f);
}

// The correction of element 0 must depend on the count. If it ran for n = 0, the accumulators
// would move away from 7 and 9, although their memory is valid.
TEST (PackedComplexProducts, NoElementsTouchesNothing)
{
    double a[1] = { 2 }, c[1] = { 7 };
    vLYR_zvMulAdd (a, a, a, a, c, c, 0, true);
    float f[1] = { 1 }, g[1] = { 9 };
    vLYR_zvMulAdd2 (f, f, f, f, f, f, g, g, g, g, 0, true);
    EXPECT_EQ (c[0], 7.0);
    EXPECT_EQ (g[0], 9.0f);
}
