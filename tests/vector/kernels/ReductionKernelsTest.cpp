// Reductions against a model that adds in the tier's order: K accumulators of
// L lanes, the accumulators combined in index order, the fixed lane sum, the
// tail summed apart and added last. Also the element-wise maxima.

#include "KernelTestSupport.h"

using namespace kerneltest;

namespace
{
//==============================================================================
// The model

/** Lane sum of a 128- or 256-bit vector (2, 4 or 8 lanes), pairwise. */
template <typename T>
T pairwiseLaneSum (const std::vector<T>& v)
{
    // Float addition is not associative, so the brackets are part of the expected result: the same
    // lanes grouped otherwise can round to other bits.
    switch (v.size())
    {
        case 1: return v[0];
        case 2: return v[0] + v[1];
        case 4: return (v[0] + v[1]) + (v[2] + v[3]);
        case 8: return ((v[0] + v[1]) + (v[2] + v[3])) + ((v[4] + v[5]) + (v[6] + v[7]));
        // ADD_FAILURE records the failure and carries on, which a function returning a value
        // needs; the zero only lets the caller finish.
        default: ADD_FAILURE() << "no lane sum for " << v.size() << " lanes"; return T (0);
    }
}

/** Lane sum of a vector of `bytes` bytes: a 512-bit vector first folds its
    upper half onto its lower half. */
template <typename T>
T laneSumModel (const std::vector<T>& v, unsigned bytes)
{
    // A 64-byte vector of 16 floats folds to 8 by adding lane i + 8 to lane i, and 8 doubles fold
    // to 4. Shorter vectors go straight to the pairwise sum.
    if (bytes < 64)
        return pairwiseLaneSum (v);
    std::vector<T> folded (v.size() / 2);
    for (size_t i = 0; i < folded.size(); ++i)
        folded[i] = v[i] + v[i + folded.size()];
    return pairwiseLaneSum (folded);
}

/** Σ a[e]·b[e] with K accumulators of the lanes of a `bytes` vector. */
template <typename T>
T sumOfProductsModel (const T* a, const T* b, unsigned n, unsigned bytes, unsigned K, bool fused)
{
    // With bytes = 32, float and K = 4, L is 8 and a block is 32 elements; n = 70 then gives m =
    // 64 and a tail of 6.
    const unsigned L = bytes / unsigned (sizeof (T));
    const unsigned block = K * L;
    const unsigned m = n - n % block;

    std::vector<std::vector<T>> acc (K, std::vector<T> (L, T (0)));
    for (unsigned k = 0; k < m; k += block)
        for (unsigned j = 0; j < K; ++j)
            for (unsigned i = 0; i < L; ++i)
            {
                // Accumulator j takes the j-th vector of each block: with L = 8, element 19 of a
                // block goes to accumulator 2, lane 3.
                const unsigned e = k + j * L + i;
                acc[j][i] = madd (fused, a[e], b[e], acc[j][i]);
            }

    std::vector<T> combined (L);
    for (unsigned i = 0; i < L; ++i)
    {
        // K has to be 2 or 4. The first two accumulators are read unconditionally, and only K == 4
        // adds the others, one after the other rather than as a second pair.
        T c = acc[0][i] + acc[1][i];
        if (K == 4)
            c = (c + acc[2][i]) + acc[3][i];
        combined[i] = c;
    }
    const T s = laneSumModel (combined, bytes);
    if (m == n)
        return s;

    // The tail starts from its own zero instead of continuing from s, so its small terms are
    // rounded among themselves before they meet the main sum.
    T t = T (0);
    for (unsigned e = m; e < n; ++e)
        t = madd (fused, a[e], b[e], t);
    return t + s;
}

// Unlike the sum of products, this uses one accumulator per lane and adds the tail straight onto
// the lane sum. For n = 0 it divides 0 by 0 and returns NaN.
template <typename T>
T meanModel (const T* a, unsigned n, unsigned bytes)
{
    const unsigned L = bytes / unsigned (sizeof (T));
    const unsigned m = n - n % L;
    std::vector<T> acc (L, T (0));
    for (unsigned k = 0; k < m; k += L)
        for (unsigned i = 0; i < L; ++i)
            acc[i] = acc[i] + a[k + i];
    T s = laneSumModel (acc, bytes);
    for (unsigned e = m; e < n; ++e)
        s = s + a[e];
    return s / T (n);
}

/** Accumulators of the tiers: sumSq 4, dot products 2 for float, 4 for double. */
template <typename T> constexpr unsigned dotAccumulators = sizeof (T) == 4 ? 2 : 4;

//==============================================================================

class ReductionKernels : public TierTest
{
protected:
    // Runs every count from 0 to one past three of the larger blocks, so empty input, a tail
    // alone, whole blocks and blocks with a tail all occur.
    template <typename T>
    void checkAllCounts()
    {
        const VectorTier& t = tier();
        // sumSq works on narrow vectors and the dot products on wide ones. With 8 narrow and 16
        // wide float lanes both blocks are 32, so n runs to 97.
        const unsigned sumSqBlock = 4 * t.narrowLanes<T>();
        const unsigned dotBlock = dotAccumulators<T> * t.wideLanes<T>();
        const unsigned maxN = 3 * std::max (sumSqBlock, dotBlock) + 1;

        for (unsigned n = 0; n <= maxN; ++n)
            for (unsigned offset : { 0u, 1u })
            {
                const auto a = finiteValues<T> (n, 10 * n + 1), b = finiteValues<T> (n, 10 * n + 2), c = finiteValues<T> (n, 10 * n + 3);
                AlignedBuffer<T> bufA (n), bufB (n), bufC (n);
                // Only A is displaced, so at offset 1 the arrays of one call no longer share the
                // same placement.
                const T* A = bufA.place (a, offset);
                const T* B = bufB.place (b, 0);
                const T* C = bufC.place (c, 0);
                const std::string where = std::string (t.name) + " " + typeName<T>() + " n=" + std::to_string (n) + " offset=" + std::to_string (offset);

                // a scale for the tolerance: the sum of magnitudes
                T scale = T (0);
                // Terms of opposite sign can cancel and leave a result far smaller than the
                // rounding errors made on the way; magnitudes cannot cancel, so the tolerance does
                // not shrink with the result.
                for (unsigned i = 0; i < n; ++i)
                    scale += std::abs (a[i] * a[i]) + std::abs (a[i] * b[i]) + std::abs (c[i] * b[i]) + std::abs (a[i]);

                // Starting at −1 shows up a sumSq that stores nothing for n = 0, where the
                // expected value is 0.
                T got = T (-1), got2 = T (-1);
                kernels().sumSq (A, &got, n);
                EXPECT_TRUE (matches (t, got, sumOfProductsModel (a.data(), a.data(), n, t.narrowBytes, 4, t.fused), scale)) << "sumSq " << where;

                kernels().meanSq (A, &got, n);
                const T meanSqWant = sumOfProductsModel (a.data(), a.data(), n, t.narrowBytes, 4, t.fused) / T (n);
                EXPECT_TRUE (matches (t, got, meanSqWant, scale)) << "meanSq " << where;

                kernels().mean (A, &got, n);
                EXPECT_TRUE (matches (t, got, meanModel (a.data(), n, t.narrowBytes), scale)) << "mean " << where;

                kernels().dotProduct (A, B, &got, n);
                EXPECT_TRUE (matches (t, got, sumOfProductsModel (a.data(), b.data(), n, t.wideBytes, dotAccumulators<T>, t.fused), scale))
                    << "dotProduct " << where;

                // The third array is the common factor: the first result is the sum of C·A and the
                // second that of C·B.
                kernels().dotProduct2 (A, B, C, &got, &got2, n);
                EXPECT_TRUE (matches (t, got, sumOfProductsModel (c.data(), a.data(), n, t.wideBytes, dotAccumulators<T>, t.fused), scale))
                    << "dotProduct2 first " << where;
                EXPECT_TRUE (matches (t, got2, sumOfProductsModel (c.data(), b.data(), n, t.wideBytes, dotAccumulators<T>, t.fused), scale))
                    << "dotProduct2 second " << where;
            }
    }

    template <typename T>
    void checkMaxima()
    {
        const unsigned maxN = 3 * tier().narrowLanes<T>() + 1;
        for (unsigned n = 0; n <= maxN; ++n)
            for (unsigned offset : { 0u, 1u })
                for (bool inPlace : { false, true })
                {
                    const auto a = mixedValues<T> (n, 3 * n + 1), b = mixedValues<T> (n, 3 * n + 2);
                    for (bool magnitude : { false, true })
                    {
                        // Buffers are filled anew for each pass, because an in-place call
                        // overwrites A. The expected values come from a and b, which stay
                        // untouched.
                        AlignedBuffer<T> bufA (n), bufB (n), bufOut (n + 1);
                        T* A = bufA.place (a, offset);
                        const T* B = bufB.place (b, 0);
                        T* out = inPlace ? A : bufOut.at (0);
                        out[n] = T (77); // canary (harmless in place: one past the input)
                        if (magnitude)
                            kernels().vMaxMag (A, B, out, n);
                        else
                            kernels().vMax (A, B, out, n);
                        for (unsigned i = 0; i < n; ++i)
                        {
                            T want;
                            if (magnitude)
                            {
                                const T x = std::abs (a[i]), y = std::abs (b[i]);
                                // The order of the operands matters: on a tie or with a NaN on
                                // either side the comparison is false and y is taken. So x = NaN,
                                // y = 3 gives 3, but x = 3, y = NaN gives NaN.
                                want = x > y ? x : y;
                            }
                            else
                                want = a[i] > b[i] ? a[i] : b[i];
                            ASSERT_TRUE (sameResult (out[i], want)) << (magnitude ? "vMaxMag " : "vMax ") << typeName<T>() << " n=" << n << " i=" << i;
                            if (magnitude)
                            {
                                // The sign bit is tested directly because a negative zero or a NaN
                                // with its sign set would pass an ordinary comparison with zero.
                                ASSERT_FALSE (std::signbit (out[i])) << "vMaxMag never negative";
                            }
                        }
                        ASSERT_EQ (out[n], T (77));
                    }
                }
    }
};
} // namespace

TEST_P (ReductionKernels, FloatSumsFollowTheAccumulatorOrder) { checkAllCounts<float>(); }
TEST_P (ReductionKernels, DoubleSumsFollowTheAccumulatorOrder) { checkAllCounts<double>(); }
TEST_P (ReductionKernels, MaximaElementByElement)
{
    checkMaxima<float>();
    checkMaxima<double>();
}

TEST_P (ReductionKernels, EmptyAndSingleElementResults)
{
    float out = -1.0f, out2 = -1.0f;
    // With n = 0 no array may be read, so null inputs have to work while the result is still
    // written.
    kernels().sumSq (static_cast<const float*> (nullptr), &out, 0);
    // The bits are compared because −0 == +0 would hold and hide a wrong sign.
    EXPECT_EQ (bitsOf (out), 0u) << "+0";
    kernels().dotProduct (static_cast<const float*> (nullptr), nullptr, &out, 0);
    EXPECT_EQ (bitsOf (out), 0u);
    kernels().dotProduct2 (static_cast<const float*> (nullptr), nullptr, nullptr, &out, &out2, 0);
    EXPECT_EQ (bitsOf (out), 0u);
    EXPECT_EQ (bitsOf (out2), 0u);
    kernels().mean (static_cast<const float*> (nullptr), &out, 0);
    EXPECT_TRUE (std::isnan (out));
    kernels().meanSq (static_cast<const float*> (nullptr), &out, 0);
    EXPECT_TRUE (std::isnan (out));

    const double minusZero = -0.0, three = 3.0;
    double d = -1.0;
    // (+0) + (−0) is +0, and dividing by 1 keeps it. A kernel that started from the first element
    // would return −0.
    kernels().mean (&minusZero, &d, 1);
    EXPECT_EQ (bitsOf (d), 0u) << "the sum starts at +0";
    kernels().sumSq (&three, &d, 1);
    EXPECT_EQ (d, 9.0);
}

TEST_P (ReductionKernels, MeanOfEightAndNineFloats)
{
    // At 1e8 neighbouring floats lie 8 apart, so each 1 is lost inside its pair and the first four
    // lanes add to 0. Adding from left to right would keep the second 1 and give another mean.
    const std::vector<float> a { 1e8f, 1.0f, -1e8f, 1.0f, 3.0f, 0.25f, 1e-3f, 7.0f, 5.5f };
    float out = 0.0f;
    // The brackets written out below are those of eight lanes, so tiers with another narrow width
    // skip the comparison.
    if (tier().narrowLanes<float>() == 8)
    {
        kernels().mean (a.data(), &out, 8);
        EXPECT_EQ (out, (((a[0] + a[1]) + (a[2] + a[3])) + ((a[4] + a[5]) + (a[6] + a[7]))) / 8.0f);
        kernels().mean (a.data(), &out, 9);
        EXPECT_EQ (out, ((((a[0] + a[1]) + (a[2] + a[3])) + ((a[4] + a[5]) + (a[6] + a[7]))) + a[8]) / 9.0f);
    }
}

TEST_P (ReductionKernels, DotProduct2WithEqualFactorsGivesEqualSums)
{
    // 37 leaves a tail of 5 for wide vectors of 2, 4 or 8 doubles (blocks of 8, 16 and 32), so
    // main part and tail are both compared.
    const auto a = finiteValues<double> (37, 5), c = finiteValues<double> (37, 6);
    double s1 = 0, s2 = 1;
    kernels().dotProduct2 (a.data(), a.data(), c.data(), &s1, &s2, 37);
    EXPECT_EQ (bitsOf (s1), bitsOf (s2));
}

TEST_P (ReductionKernels, MaximaOfZerosAndMagnitudes)
{
    const float plusZero = 0.0f, minusZero = -0.0f, minusThree = -3.0f, two = 2.0f, nan = std::numeric_limits<float>::quiet_NaN();
    float out = 1.0f;
    // Neither zero is greater, so the second operand is returned. The sign bit is checked as well
    // because both zeros equal 0.0f.
    kernels().vMax (&plusZero, &minusZero, &out, 1);
    EXPECT_TRUE (std::signbit (out) && out == 0.0f) << "equal values give B";
    kernels().vMaxMag (&minusThree, &two, &out, 1);
    EXPECT_EQ (out, 3.0f);
    // A NaN in B is returned with its sign cleared; a NaN in A, as in the next call, gives way to
    // the magnitude of B.
    kernels().vMaxMag (&minusThree, &nan, &out, 1);
    EXPECT_TRUE (std::isnan (out) && ! std::signbit (out));
    kernels().vMaxMag (&nan, &minusThree, &out, 1);
    EXPECT_EQ (out, 3.0f);
}

// Every test above runs once for each entry of vectorTiers.
INSTANTIATE_TEST_SUITE_P (Tiers, ReductionKernels, ::testing::ValuesIn (vectorTiers), tierTestName);
