// Every kernel of these families with its arrays placed against inaccessible
// pages, at exactly the lengths the contracts give: a read or write past
// either end faults. Counts are chosen to leave a tail after the main part.

#include "KernelTestSupport.h"

using namespace kerneltest;

namespace
{
// Runs vector kernels on arrays that touch an inaccessible page, so that a stray read or write
// crashes the test instead of passing unnoticed. The helper templates build the inputs, call the
// kernels and mostly ignore the results; the tests below pick lengths, table sizes and the guarded
// side. A few tests also check values, where a clamp or an empty table decides what may be read.
// The kernels come from the fixture's tier, and the suite is instantiated over vectorTiers at the
// end.
class GuardedKernels : public TierTest
{
protected:
    /** Arrays of n values ending at a guard page (or starting after one). */
    template <typename T>
    struct Arrays
    {
        Arrays (unsigned count, unsigned n, bool atEnd, unsigned seed)
        {
            // Each array is a separate GuardedArray, so an overrun meets a guard page and not the
            // next array. The seed moves on by one per array, which gives them different contents.
            for (unsigned k = 0; k < count; ++k)
                owned.push_back (std::make_unique<GuardedArray<T>> (finiteValues<T> (n, seed + k, -3, 3), atEnd));
        }
        T* operator[] (size_t k) { return owned[k]->data; }
        std::vector<std::unique_ptr<GuardedArray<T>>> owned;
    };

    template <typename T>
    void runElementwiseFamilies (unsigned n, bool atEnd)
    {
        // Ten arrays, because zvMulAdd2 takes ten pointers. Outputs of one call become inputs of
        // later ones, which is fine as no result is compared here.
        Arrays<T> a (10, n, atEnd, n);
        T s = T (0), s2 = T (0);
        auto& kk = kernels();
        kk.mean (a[0], &s, n);
        kk.meanSq (a[0], &s, n);
        kk.sumSq (a[0], &s, n);
        kk.dotProduct (a[0], a[1], &s, n);
        kk.dotProduct2 (a[0], a[1], a[2], &s, &s2, n);
        kk.vMax (a[0], a[1], a[2], n);
        kk.vMaxMag (a[0], a[1], a[2], n);

        kk.zvAdd (a[0], a[1], a[2], a[3], a[4], a[5], n);
        const LYRSplitComplex<T> A { a[0], a[1] }, B { a[2], a[3] }, C { a[4], a[5] };
        kk.zvMul (&A, &B, &C, n);
        // This overload has no third operand: the result goes into the non-const first one, so
        // a[4] and a[5] are both read and written.
        LYRSplitComplex<T> inPlace { a[4], a[5] };
        kk.zvMul (&inPlace, &B, n);
        kk.zvMulAdd (a[0], a[1], a[2], a[3], a[4], a[5], n);
        kk.zvMulAdd2 (a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9], n);

        // A complex value takes two scalars, so n = 7 needs 14 of them. The kernels are still
        // given n, the count of complex values, and the casts below rely on LYRComplex being two
        // adjacent T.
        Arrays<T> interleaved (3, 2 * n, atEnd, n + 50);
        auto* za = reinterpret_cast<LYRComplex<T>*> (interleaved[0]);
        auto* zb = reinterpret_cast<LYRComplex<T>*> (interleaved[1]);
        auto* zc = reinterpret_cast<LYRComplex<T>*> (interleaved[2]);
        kk.zvMul (za, zb, zc, n);
        kk.zvMulAdd (za, zb, zc, n);
        kk.vComplexToReal (za, a[0], a[1], n);
        kk.vComplexToReal (interleaved[1], a[0], a[1], n);

        kk.vThreshold (a[0], T (0.1), a[1], n);
        kk.vThreshSignedConst (a[0], T (0.1), T (2), a[1], n);
        kk.vSignedThreshold (a[0], T (0.1), a[1], n);
        kk.vTri (a[0], T (1), T (0.5), a[1], n);
        kk.vTriNorm (a[0], a[1], n);
        kk.vSignSplit (a[0], a[1], a[2], n, true);
        // Only the double instantiation makes this call; the discarded branch is not instantiated
        // for float.
        if constexpr (std::is_same_v<T, double>)
            kk.vClipSignSplitOffset (a[0], T (-1), T (1), T (4), a[1], a[2], n);
        kk.vMidSide (a[0], a[1], a[2], a[3], n, true);
        GuardedArray<int> idx (n, atEnd);
        kk.vSortIndex (a[0], idx.data, n, true);

        const T cubic[4] = { T (1), T (-2), T (0.5), T (3) };
        kk.vPoly (a[0], cubic, 4, a[1], n);
        kk.vPoly (a[0], cubic, 1, a[1], n);

        // Six coefficients and two state values are all the call below may touch with its last
        // argument of 1, so both arrays end or start exactly there.
        GuardedArray<T> coefficients (std::vector<T> { T (0.5), T (0.2), T (0.1), T (1), T (-0.3), T (0.1) }, atEnd);
        GuardedArray<T> state (std::vector<T> (2, T (0)), atEnd);
        kk.vBiquadProcess (a[0], n, coefficients.data, state.data, 1);
    }

    /** Table lookups whose positions run over both ends of the table. */
    template <typename T>
    void runLookups (unsigned L, unsigned n, bool atEnd)
    {
        GuardedArray<T> table (finiteValues<T> (L, L, -2, 2), atEnd);
        auto x = uniformValues<T> (n, n, -3.0, double (L) + 3.0);
        // At the top entry a blend that also loads the right-hand neighbour would read one past
        // the table. For L = 0 the unsigned subtraction wraps to 4294967295, a huge position at
        // which an empty table must still not be read.
        for (unsigned i = 0; i < n; i += 4)
            x[i] = T (L - 1); // exactly the top entry
        GuardedArray<T> positions (x, atEnd), out (n, atEnd);
        kernels().vTabi (positions.data, T (1), T (0), table.data, L, out.data, n);
        kernels().vTabiExtrp (positions.data, T (1), T (0), table.data, L, out.data, n);
    }

    /** Quadratic interpolation over positions from 0 to the last allowed. */
    template <typename T>
    void runInterpolation (unsigned L, unsigned n, bool atEnd)
    {
        GuardedArray<T> table (finiteValues<T> (L, L, -2, 2), atEnd);
        // The range begins at -0.9, not at 0: for L = 3 the positions lie between -0.9 and 1. A
        // kernel that fetched entry -1 for the negative ones would fault when the table starts
        // right after a guard page.
        auto x = uniformValues<T> (n, n + 3, -0.9, double (L) - 2.0);
        GuardedArray<T> positions (x, atEnd), out (n, atEnd);
        kernels().vInterpQuad (table.data, positions.data, out.data, n);
    }

    template <typename T>
    void runFirs (unsigned N, unsigned P, int D, bool atEnd)
    {
        // N sums of P products, each starting one sample later, span N + P - 1 samples: 9 for N =
        // 7 and P = 3.
        GuardedArray<T> signal (finiteValues<T> (N + P - 1, N + P, -2, 2), atEnd);
        GuardedArray<T> filter (finiteValues<T> (P, P, -2, 2), atEnd);
        GuardedArray<T> out (N, atEnd);
        kernels().vConv (signal.data, 1, filter.data, 1, out.data, 1, N, P);
        // The same filter read backwards: the pointer starts on the last tap and the stride is -1,
        // so for P = 3 the taps are 2, 1, 0.
        kernels().vConv (signal.data, 1, filter.data + (P - 1), -1, out.data, 1, N, P);

        // The last sum starts at (N - 1) * D and reads P samples: for N = 7, D = 3, P = 3 that is
        // 18 + 3 = 21. N and P must be at least 1, or the unsigned subtractions wrap.
        const unsigned length = (N - 1) * unsigned (D) + P;
        GuardedArray<T> in1 (finiteValues<T> (length, length, -2, 2), atEnd), in2 (finiteValues<T> (length, length + 1, -2, 2), atEnd);
        GuardedArray<T> out2 (N, atEnd);
        kernels().vDownsample (in1.data, D, filter.data, P, out.data, N);
        kernels().vDownsample2 (in1.data, in2.data, D, filter.data, P, out.data, out2.data, N);
    }
};
} // namespace

// With the end fixed at the page, the length decides how the start is aligned: 7 floats are 28
// bytes and start 36 bytes past a 64-byte boundary. With n = 0 no element may be touched at all.
TEST_P (GuardedKernels, ArraysEndingAtAGuardPage)
{
    // 24 floats and 12 doubles start 32 bytes past a 64-byte boundary
    for (unsigned n : { 0u, 1u, 7u, 12u, 24u, 37u, 67u, 133u })
    {
        runElementwiseFamilies<float> (n, true);
        runElementwiseFamilies<double> (n, true);
    }
}

TEST_P (GuardedKernels, ArraysStartingAfterAGuardPage)
{
    for (unsigned n : { 0u, 5u, 37u, 133u })
    {
        runElementwiseFamilies<float> (n, false);
        runElementwiseFamilies<double> (n, false);
    }
}

TEST_P (GuardedKernels, TableLookupsStayInsideTheTable)
{
    for (bool atEnd : { true, false })
        for (unsigned L : { 0u, 1u, 2u, 3u, 201u })
            for (unsigned n : { 0u, 3u, 33u, 70u })
            {
                runLookups<float> (L, n, atEnd);
                runLookups<double> (L, n, atEnd);
            }
}

TEST_P (GuardedKernels, EmptyAndOneEntryTablesHaveRulesOfTheirOwn)
{
    // An empty table gives +0; vTabiExtrp with one entry gives vTabi's result.
    GuardedArray<double> empty (size_t (0), true), one (std::vector<double> { 6.5 }, true);
    const std::vector<double> x { -1.0, 0.0, 0.5, std::numeric_limits<double>::quiet_NaN(), 3.0 };
    // The 9.0 shows up a kernel that returns early on an empty table without writing its output.
    std::vector<double> out (x.size(), 9.0);
    kernels().vTabi (x.data(), 1.0, 0.0, empty.data, 0, out.data(), unsigned (x.size()));
    // Comparing bits and not values rejects -0, which == would accept as equal to 0.
    for (double v : out)
        EXPECT_EQ (bitsOf (v), 0u);
    kernels().vTabiExtrp (x.data(), 1.0, 0.0, empty.data, 0, out.data(), unsigned (x.size()));
    for (double v : out)
        EXPECT_EQ (bitsOf (v), 0u);
    kernels().vTabiExtrp (x.data(), 1.0, 0.0, one.data, 1, out.data(), unsigned (x.size()));
    for (double v : out)
        EXPECT_EQ (v, 6.5);
}

TEST_P (GuardedKernels, FloatTablesBeyondTwoToTheTwentyFourStayInside)
{
    // 2^24 + 4 entries: the last index, 2^24 + 3, rounds to 2^24 + 4 as a
    // float, one past the table. Positions at and beyond it, in the main part
    // and the tail, must read the last entry and nothing after it.
    const size_t L = (size_t (1) << 24) + 4;
    GuardedArray<float> table (L, true);
    table.data[L - 1] = 7.0f;
    table.data[L - 2] = 5.0f;
    // Floats of this size are 2 apart, so clamping to this value and converting back gives index
    // L, not L - 1.
    const float top = float (L - 1);
    std::vector<float> x (70, top);
    for (size_t i = 0; i < x.size(); i += 3)
        x[i] = i % 2 == 0 ? 1.0e30f : std::numeric_limits<float>::infinity();
    // L - 3 is 16777217, which as a float rounds down to 16777216, entry L - 4. Its blend stays
    // clear of the two entries set above.
    x[1] = float (L - 3); // an interior position just below the top
    std::vector<float> out (x.size());
    kernels().vTabi (x.data(), 1.0f, 0.0f, table.data, unsigned (L), out.data(), unsigned (x.size()));
    // Only positions at or above top must give 7; the interior one is exempt. The extrapolating
    // call after the loop is checked for faults alone.
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_TRUE (x[i] < top || out[i] == 7.0f) << i;
    kernels().vTabiExtrp (x.data(), 1.0f, 0.0f, table.data, unsigned (L), out.data(), unsigned (x.size()));
}

TEST_P (GuardedKernels, InterpolationReadsOnlyItsNeighbours)
{
    for (bool atEnd : { true, false })
        for (unsigned n : { 1u, 33u, 70u })
        {
            runInterpolation<float> (3, n, atEnd);
            runInterpolation<double> (40, n, atEnd);
        }
}

TEST_P (GuardedKernels, FirSumsReadOnlyTheirSpans)
{
    for (bool atEnd : { true, false })
        for (unsigned N : { 1u, 7u, 8u, 17u, 35u })
            for (unsigned P : { 1u, 3u, 8u, 9u, 21u })
                for (int D : { 1, 3 })
                {
                    runFirs<float> (N, P, D, atEnd);
                    runFirs<double> (N, P, D, atEnd);
                }
}

INSTANTIATE_TEST_SUITE_P (Tiers, GuardedKernels, ::testing::ValuesIn (vectorTiers), tierTestName);
