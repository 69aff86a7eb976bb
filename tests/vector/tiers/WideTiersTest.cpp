// LYRAVX2FMA against LYRAVX512F (or, on a processor without AVX-512F, its
// two-halves twin): the worked examples where the two must differ (the dot
// products, decimation, the double lookups, split zvMulAdd and zvMulAdd2) and
// where they must agree; and, on the same random inputs, bit-for-bit equality
// wherever the two step alike, and the real tier equal to its twin.

#include "AVX512FHalves.h"
#include "ArrayKernels.h"
#include "KernelShapes.h"
#include "NearOne.h"

#include "support/KernelTestArrays.h"
#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tiermodels;

namespace
{
bool runs (int level)
{
    return LYRCPUDetect::instrset_detect() >= level && LYRCPUDetect::hasFMA3() != 0;
}

/** The AVX-512F tier where the processor runs it, else its twin. */
std::unique_ptr<LYRSIMD> avx512Tier()
{
    return std::unique_ptr<LYRSIMD> (runs (9) ? GetSIMDFor (9, true) : makeAVX512FHalves());
}

class WideTiers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! runs (8))
            GTEST_SKIP() << "AVX2FMA is not supported by this processor";
        avx2.reset (GetSIMDFor (8, true));
        avx512 = avx512Tier();
    }

    std::unique_ptr<LYRSIMD> avx2, avx512;
};

using swivel_test::tf12;
using swivel_test::tf13;
} // namespace

TEST_F (WideTiers, DotProductsOfEighteenFloats)
{
    // 2^24 and two tail ones: AVX2+FMA sums the tail apart, AVX-512F has no
    // main part at 18 elements.
    std::vector<float> a (18, 0.0f), b (18, 1.0f), c (18, 1.0f);
    a[0] = 0x1p24f;
    a[16] = a[17] = 1.0f;
    float r = 0, r1 = 0, r2 = 0;
    avx2->dotProduct (a.data(), b.data(), &r, 18);
    EXPECT_EQ (r, 0x1p24f + 2.0f);
    avx512->dotProduct (a.data(), b.data(), &r, 18);
    EXPECT_EQ (r, 0x1p24f);
    avx512->dotProduct2 (a.data(), a.data(), c.data(), &r1, &r2, 18);
    EXPECT_EQ (r1, 0x1p24f);
    EXPECT_EQ (r2, 0x1p24f);
}

TEST_F (WideTiers, SplitMultiplyAccumulateOfNineFloats)
{
    // Factors 1 + 2^-13: +2^-26 from the main part, -2^-26 from the tail.
    const unsigned n = 9;
    std::vector<float> x (n, tf13);
    for (LYRSIMD* tier : { avx2.get(), avx512.get() })
    {
        const unsigned mainPartEnd = tier == avx2.get() ? 8 : 0;
        std::vector<float> re (n, 0.0f), im (n, 0.0f), re1 (n, 0.0f), im1 (n, 0.0f), re2 (n, 0.0f), im2 (n, 0.0f);
        tier->zvMulAdd (x.data(), x.data(), x.data(), x.data(), re.data(), im.data(), n);
        tier->zvMulAdd2 (x.data(), x.data(), x.data(), x.data(), x.data(), x.data(), re1.data(), im1.data(), re2.data(), im2.data(), n);
        for (unsigned i = 0; i < n; ++i)
        {
            const float want = i < mainPartEnd ? 0x1p-26f : -0x1p-26f;
            EXPECT_EQ (re[i], want) << "zvMulAdd, element " << i;
            EXPECT_EQ (re1[i], want) << "zvMulAdd2 first, element " << i;
            EXPECT_EQ (re2[i], want) << "zvMulAdd2 second, element " << i;
            EXPECT_EQ (im2[i], 2.0f + 0x1p-11f);
        }
    }
}

TEST_F (WideTiers, DoubleLookupsOfTwentyElements)
{
    // AVX2+FMA computes elements 0 to 15 in the main part, AVX-512F all 20 in
    // the tail: a NaN position gives the first entry, or the last.
    const double table[3] = { 10, 20, 30 };
    std::vector<double> x (20, std::numeric_limits<double>::quiet_NaN()), out (20);
    avx2->vTabi (x.data(), 1.0, 0.0, table, 3, out.data(), 20);
    EXPECT_EQ (out[0], 10.0);
    EXPECT_EQ (out[15], 10.0);
    EXPECT_EQ (out[16], 30.0);
    avx512->vTabi (x.data(), 1.0, 0.0, table, 3, out.data(), 20);
    for (double v : out)
        EXPECT_EQ (v, 30.0);

    std::fill (x.begin(), x.end(), std::numeric_limits<double>::infinity());
    avx2->vTabiExtrp (x.data(), 1.0, 0.0, table, 3, out.data(), 20);
    EXPECT_TRUE (std::isnan (out[0])) << "an infinite position gives NaN in the main part";
    EXPECT_EQ (out[19], std::numeric_limits<double>::infinity());
    avx512->vTabiExtrp (x.data(), 1.0, 0.0, table, 3, out.data(), 20);
    EXPECT_EQ (out[0], std::numeric_limits<double>::infinity());
}

TEST_F (WideTiers, DecimationBySixteenTaps)
{
    // Taps 0 and 8 meet in one lane of AVX2+FMA (one fused chain) and in two
    // lanes of AVX-512F, added after the fold.
    const unsigned N = 16, P = 16;
    std::vector<float> a (N + P, 0.0f), f (P, 0.0f), out (N);
    a[0] = -1.0f;
    a[8] = tf12;
    f[0] = 1.0f;
    f[8] = tf12;
    avx2->vDownsample (a.data(), 1, f.data(), P, out.data(), N);
    EXPECT_EQ (out[0], 0x1p-11f + 0x1p-24f);
    avx512->vDownsample (a.data(), 1, f.data(), P, out.data(), N);
    EXPECT_EQ (out[0], 0x1p-11f);
}

TEST_F (WideTiers, AgreeWhereTheyStepAlike)
{
    // Float lookups: 32 elements a step in both.
    const float table[3] = { 10, 20, 30 };
    std::vector<float> x (40, 0.5f), one (40), other (40);
    x[0] = x[35] = std::numeric_limits<float>::quiet_NaN();
    avx2->vTabi (x.data(), 1.0f, 0.0f, table, 3, one.data(), 40);
    avx512->vTabi (x.data(), 1.0f, 0.0f, table, 3, other.data(), 40);
    EXPECT_EQ (one, other);
    EXPECT_EQ (other[0], 10.0f);
    EXPECT_EQ (other[35], 30.0f);

    // Interleaved multiply-accumulate: 8 complex values a step in both.
    std::vector<LYRComplex<float>> z (9, { tf13, tf13 }), acc1 (9, { 0, 0 }), acc2 (9, { 0, 0 });
    avx2->zvMulAdd (z.data(), z.data(), acc1.data(), 9);
    avx512->zvMulAdd (z.data(), z.data(), acc2.data(), 9);
    for (unsigned i = 0; i < 9; ++i)
    {
        EXPECT_EQ (acc1[i].re, acc2[i].re) << i;
        EXPECT_EQ (acc2[i].re, i < 8 ? 0x1p-26f : -0x1p-26f) << i;
    }

    // mean and sumSq stay 256 bits wide.
    std::vector<float> m (9, 1.0f);
    m[0] = 0x1p24f;
    float r1 = 0, r2 = 0;
    avx2->mean (m.data(), &r1, 9);
    avx512->mean (m.data(), &r2, 9);
    EXPECT_EQ (r1, r2);
    avx2->sumSq (m.data(), &r1, 9);
    avx512->sumSq (m.data(), &r2, 9);
    EXPECT_EQ (r1, r2);
}

namespace
{
/** Every element-wise kernel on the same inputs in two tiers: equal bit for
    bit; with allowStepDifferences, a kernel whose tail has a rule of its own
    and whose steps differ between the tiers is left out. */
template <class T>
void compareKernels (const LYRSIMD& one, const char* oneName, const LYRSIMD& other, const char* otherName, bool allowStepDifferences)
{
    for (const auto& k : allArrayKernels<T>())
    {
        const bool stepsDiffer = shapeOf (k.shape, oneName, sizeof (T) == 8).elementsPerStep() != shapeOf (k.shape, otherName, sizeof (T) == 8).elementsPerStep();
        if (allowStepDifferences && k.ownTail && stepsDiffer)
            continue;
        for (const unsigned n : { 37u, 1000u })
        {
            std::mt19937 rng (n * 7u + unsigned (k.label.size()));
            std::vector<std::vector<T>> in;
            for (int a = 0; a < k.inputs; ++a)
                in.push_back (k.values (n * k.valuesPerElement (a), rng));
            const auto a = outputsOf (one, k, in, n);
            const auto b = outputsOf (other, k, in, n);
            for (size_t o = 0; o < a.size(); ++o)
                for (size_t j = 0; j < a[o].size(); ++j)
                    ASSERT_TRUE (sameResult (a[o][j], b[o][j], k.exactNaN))
                        << k.label << " (" << (sizeof (T) == 4 ? "float" : "double") << ") n=" << n << " value " << j << ": " << oneName << " "
                        << describe (a[o][j]) << ", " << otherName << " " << describe (b[o][j]);
        }
    }
}
} // namespace

TEST_F (WideTiers, EqualBitForBitWhereTheirStepsGiveNoDifference)
{
    compareKernels<float> (*avx2, "AVX2FMA", *avx512, "AVX512F", true);
    compareKernels<double> (*avx2, "AVX2FMA", *avx512, "AVX512F", true);
}

TEST (AVX512FTwin, GivesTheBitsOfTheRealTier)
{
    if (! runs (9))
        GTEST_SKIP() << "AVX512F is not supported by this processor: its twin stands in for it";
    const std::unique_ptr<LYRSIMD> real (GetSIMDFor (9, true)), twin (makeAVX512FHalves());
    compareKernels<float> (*real, "AVX512F", *twin, "AVX512FHalves", false);
    compareKernels<double> (*real, "AVX512F", *twin, "AVX512FHalves", false);

    std::mt19937 rng (2);
    const auto a = mixedValues<float> (1000, rng), b = mixedValues<float> (1000, rng), c = mixedValues<float> (1000, rng);
    float r[2][4];
    for (int t = 0; t < 2; ++t)
    {
        const LYRSIMD& k = t == 0 ? *real : *twin;
        k.dotProduct (a.data(), b.data(), &r[t][0], 1000);
        k.dotProduct2 (a.data(), b.data(), c.data(), &r[t][1], &r[t][2], 1000);
        k.sumSq (a.data(), &r[t][3], 1000);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE (sameResult (r[0][i], r[1][i], false)) << "sum " << i;

    std::vector<float> out1 (100), out2 (100);
    real->vDownsample (a.data(), 3, b.data(), 40, out1.data(), 100);
    twin->vDownsample (a.data(), 3, b.data(), 40, out2.data(), 100);
    for (size_t i = 0; i < out1.size(); ++i)
        EXPECT_TRUE (sameResult (out1[i], out2[i], false)) << "vDownsample output " << i;
}

TEST_F (WideTiers, ArraysHalfwayThroughSixtyFourBytesGiveTheSameResults)
{
    // 32 bytes past a 64-byte boundary: not aligned for the AVX-512F tier, so
    // its 512-bit kernels take the unaligned path and its 256-bit kernels the
    // aligned one; every kernel gives what it gives on aligned arrays.
    alignas (64) static float probe[32];
    EXPECT_FALSE (avx512->getIsAligned (probe + 8));
    EXPECT_TRUE (avx2->getIsAligned (probe + 8));

    auto check = [this] (auto zero) {
        using T = decltype (zero);
        const unsigned offset = 32 / unsigned (sizeof (T));
        for (const auto& k : allArrayKernels<T>())
            for (const unsigned n : { 37u, 200u })
            {
                std::mt19937 rng (n);
                std::vector<std::vector<T>> in;
                for (int a = 0; a < k.inputs; ++a)
                    in.push_back (k.values (n * k.valuesPerElement (a), rng));
                std::vector<std::vector<T>> results;
                for (const unsigned placement : { 0u, offset })
                {
                    std::vector<swivel_test::AlignedBuffer<T>> buffers;
                    std::vector<T*> arrays;
                    for (int a = 0; a < k.inputs + k.outputs; ++a)
                    {
                        buffers.emplace_back (n * k.valuesPerElement (a) + offset);
                        arrays.push_back (buffers.back().at (placement));
                        if (a < k.inputs)
                            std::copy (in[size_t (a)].begin(), in[size_t (a)].end(), arrays.back());
                    }
                    for (const auto& [output, source] : k.seeds)
                        std::copy (in[size_t (source)].begin(), in[size_t (source)].end(), arrays[size_t (output)]);
                    k.run (*avx512, arrays.data(), n);
                    results.emplace_back();
                    for (int o = k.inputs; o < k.inputs + k.outputs; ++o)
                        results.back().insert (results.back().end(), arrays[size_t (o)], arrays[size_t (o)] + n * k.valuesPerElement (o));
                }
                for (size_t j = 0; j < results[0].size(); ++j)
                    ASSERT_TRUE (sameResult (results[1][j], results[0][j], k.exactNaN)) << k.label << " n=" << n << " value " << j;
            }
    };
    check (0.0f);
    check (0.0);
}
