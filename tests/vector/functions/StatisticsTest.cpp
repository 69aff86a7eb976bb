// Statistics, search and running sums: the stated cases, empty and one-element
// arrays, the tie and NaN rules of the scans against a sequential model over
// long arrays, and the sums against a long-double reference.

#include "FunctionTestSupport.h"

#include "vector/functions/LYRFreeFunctions.h"

using namespace functiontest;

namespace
{
template <typename T>
class Statistics : public ::testing::Test
{
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (Statistics, Precisions);

// Lists are written once as doubles and converted to T here. Passing values(...).data() to a call
// is valid because the temporary vector lives until the end of the full expression; the pointer
// must not be kept beyond it.
template <typename T>
std::vector<T> values (std::initializer_list<double> list)
{
    std::vector<T> v;
    for (double x : list)
        v.push_back (T (x));
    return v;
}

/** Equal values, NaN matching NaN, zeros by their sign. */
template <typename T>
void expectSameValues (const std::vector<T>& got, const std::vector<T>& want, const std::string& what)
{
    ASSERT_EQ (got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE ((std::isnan (want[i]) && std::isnan (got[i])) || sameBits (got[i], want[i]))
            << what << ", element " << i << ": " << got[i] << " instead of " << want[i];
}

//==============================================================================
// The sequential scans as stated: start from the bound, take an element only
// when strictly beyond, walk forwards or backwards.

template <typename T>
struct Found
{
    // The key of the winning element, not the element itself: for a minimum scan it is the negated
    // minimum, and without a winner it is the bound.
    T value;
    int index;
};

// One loop models the maximum, magnitude and minimum scans, with key turning each into a maximum.
// The strict comparison is false for NaN, so NaN is never taken, and a tie keeps the element met
// first: over {1, 5, 2, 5} a forward walk ends at index 1 and a backward walk at 3.
template <typename T, class Key>
Found<T> sequentialScan (const std::vector<T>& x, bool backward, T bound, Key key)
{
    const int n = int (x.size());
    // If no element beats the bound, the starting index is the answer: 0 forwards, n - 1
    // backwards. An empty forward scan would give 0 here where the functions give -1, so the model
    // is for arrays with at least one element.
    Found<T> best { bound, backward ? n - 1 : 0 };
    for (int k = 0; k < n; ++k)
    {
        const int i = backward ? n - 1 - k : k;
        if (key (x[i]) > best.value)
            best = { key (x[i]), i };
    }
    return best;
}

template <typename T>
std::vector<T> scanInput (std::size_t n, unsigned seed)
{
    // few distinct values, so that ties are everywhere; NaN, ±0 and ±∞ among them
    std::mt19937 rng (seed);
    // The first seven entries are finite or NaN. A seed divisible by 3 draws from these alone, so
    // that no infinity decides the maximum and ±2 can win.
    const T pool[] = { T (1), T (-1), T (2), T (-2), T (0), T (-0.0), quietNaN<T>, infinity<T>, -infinity<T>, T (0.5) };
    std::vector<T> x (n);
    for (auto& v : x)
        v = pool[rng() % (seed % 3 == 0 ? 7 : std::size (pool))];
    return x;
}
} // namespace

TYPED_TEST (Statistics, StatedCases)
{
    using T = TypeParam;
    T value = 0;
    int index = -9;

    const auto a = values<T> ({ 1, 5, 2, 5 });
    vLYR_maxIndex (a.data(), &value, &index, vLYR_Index_First, 4);
    EXPECT_EQ (value, T (5));
    EXPECT_EQ (index, 1);
    vLYR_maxIndex (a.data(), &value, &index, vLYR_Index_Last, 4);
    EXPECT_EQ (index, 3);
    vLYR_maxIndex (a.data(), &value, &index, vLYR_Index_Location (2), 4);
    EXPECT_EQ (index, 3) << "any value other than 0 is the last occurrence";

    // -4 and 4 tie in magnitude. The value returned is the magnitude, 4, while the index tells
    // which of the two was met first from the chosen end.
    const auto b = values<T> ({ -4, 4, 1 });
    vLYR_maxMagIndex (b.data(), &value, &index, vLYR_Index_First, 3);
    EXPECT_EQ (value, T (4));
    EXPECT_EQ (index, 0);
    vLYR_maxMagIndex (b.data(), &value, &index, vLYR_Index_Last, 3);
    EXPECT_EQ (index, 1);

    const auto c = values<T> ({ 2, 1, 1 });
    vLYR_minIndex (c.data(), &value, &index, 3);
    EXPECT_EQ (value, T (1));
    EXPECT_EQ (index, 1);

    EXPECT_TRUE (vLYR_isZero (values<T> ({ 0, -0.0 }).data(), 2));
    EXPECT_FALSE (vLYR_isZero (values<T> ({ 0, NAN }).data(), 2));
    EXPECT_FALSE (vLYR_equals (values<T> ({ NAN }).data(), values<T> ({ NAN }).data(), 1));
    EXPECT_TRUE (vLYR_equals (values<T> ({ 0 }).data(), values<T> ({ -0.0 }).data(), 1));
    EXPECT_TRUE (vLYR_containsNaN (values<T> ({ 1, NAN }).data(), 2));
    EXPECT_FALSE (vLYR_containsNaN (values<T> ({ 1, INFINITY }).data(), 2));

    std::vector<T> out (3);
    // The first element doesn't enter the sum: the outputs are 0, 2 · 1 = 2 and 2 · (1 + 2) = 6,
    // and the leading 5 leaves no trace. vrsumMod below does include it.
    vLYR_vRunningSum (values<T> ({ 5, 1, 2 }).data(), T (2), out.data(), 3);
    expectSameValues (out, values<T> ({ 0, 2, 6 }), "vRunningSum");

    auto inclusive = values<T> ({ 1, 2, 3, 4 });
    vLYR_vrsumMod (inclusive.data(), 4);
    expectSameValues (inclusive, values<T> ({ 1, 3, 6, 10 }), "vrsumMod");

    out.resize (4);
    vLYR_vRunningMax (values<T> ({ 1, 3, 2, 5 }).data(), out.data(), 4, false);
    expectSameValues (out, values<T> ({ 1, 3, 3, 5 }), "vRunningMax forwards");
    vLYR_vRunningMax (values<T> ({ 1, 3, 2, 5 }).data(), out.data(), 4, true);
    expectSameValues (out, values<T> ({ 5, 5, 5, 5 }), "vRunningMax backwards");
    out.resize (3);
    // A NaN met on the way loses the comparison and the previous maximum carries on, but a NaN at
    // the start can't be beaten and fills the whole output. Backwards, the start is the last
    // element.
    vLYR_vRunningMax (values<T> ({ 2, NAN, 1 }).data(), out.data(), 3, false);
    expectSameValues (out, values<T> ({ 2, 2, 2 }), "vRunningMax over a NaN");
    vLYR_vRunningMax (values<T> ({ NAN, 5, 1 }).data(), out.data(), 3, false);
    expectSameValues (out, values<T> ({ NAN, NAN, NAN }), "vRunningMax from a NaN");
    vLYR_vRunningMax (values<T> ({ 1, 5, NAN }).data(), out.data(), 3, true);
    expectSameValues (out, values<T> ({ NAN, NAN, NAN }), "vRunningMax backwards from a NaN");
    vLYR_vRunningMaxMag (values<T> ({ -3, 1, -4 }).data(), out.data(), 3, false);
    expectSameValues (out, values<T> ({ 3, 3, 4 }), "vRunningMaxMag");

    // The length counts the outputs, so the input must hold n + window - 1 elements: three sums of
    // 2 read four values.
    vLYR_vSlideWinSum (values<T> ({ 1, 2, 3, 4 }).data(), out.data(), 3, 2);
    expectSameValues (out, values<T> ({ 3, 5, 7 }), "vSlideWinSum");
}

TYPED_TEST (Statistics, EmptyAndSingleElementArrays)
{
    using T = TypeParam;
    // With length 0 the null pointers must not be dereferenced, yet the results are still written:
    // the 7s set below would show an untouched output.
    const T* none = nullptr;
    T value = T (7);
    int index = 7;

    vLYR_sum (none, &value, 0);
    EXPECT_EQ (value, T (0));
    vLYR_mean (none, &value, 0);
    EXPECT_EQ (value, T (0));
    vLYR_rms (none, &value, 0);
    EXPECT_EQ (value, T (0));
    vLYR_max (none, &value, 0);
    EXPECT_EQ (value, -infinity<T>);
    vLYR_min (none, &value, 0);
    EXPECT_EQ (value, infinity<T>);
    vLYR_maxMag (none, &value, 0);
    EXPECT_EQ (value, T (0));

    for (auto where : { vLYR_Index_First, vLYR_Index_Last })
    {
        vLYR_maxIndex (none, &value, &index, where, 0);
        EXPECT_EQ (value, -infinity<T>);
        EXPECT_EQ (index, -1);
        vLYR_maxMagIndex (none, &value, &index, where, 0);
        EXPECT_EQ (value, T (0));
        EXPECT_EQ (index, -1);
    }
    vLYR_minIndex (none, &value, &index, 0);
    EXPECT_EQ (value, infinity<T>);
    EXPECT_EQ (index, -1);

    EXPECT_TRUE (vLYR_isZero (none, 0));
    EXPECT_TRUE (vLYR_equals (none, none, 0));
    EXPECT_FALSE (vLYR_containsNaN (none, 0));

    T* noOut = nullptr;
    vLYR_vRunningSum (none, T (1), noOut, 0);
    vLYR_vrsumMod (noOut, 0);
    vLYR_vRunningMax (none, noOut, 0, false);
    vLYR_vRunningMax (none, noOut, 0, true);
    vLYR_vRunningMaxMag (none, noOut, 0, true);
    vLYR_vSlideWinSum (none, noOut, 0, 3);

    T one[1] = { T (-3) };
    vLYR_vrsumMod (one, 1);
    EXPECT_EQ (one[0], T (-3)) << "one element stays as it is";
    T out[1] = { 0 };
    vLYR_vRunningMax (one, out, 1, true);
    EXPECT_EQ (out[0], T (-3));
    vLYR_vRunningSum (one, T (2), out, 1);
    EXPECT_EQ (out[0], T (0));
    vLYR_maxMagIndex (one, &value, &index, vLYR_Index_Last, 1);
    EXPECT_EQ (value, T (3));
    EXPECT_EQ (index, 0);
    vLYR_mean (one, &value, 1);
    EXPECT_EQ (value, T (-3));
    vLYR_rms (one, &value, 1);
    EXPECT_EQ (value, T (3));

    // a window of 0 sums nothing: zeros, and x is not read
    T zeros[3] = { 1, 1, 1 };
    // The array starts as ones, so the zeros have to be written, and passing a null x means that
    // no element may be read.
    vLYR_vSlideWinSum (none, zeros, 3, 0);
    EXPECT_EQ (std::vector<T> (zeros, zeros + 3), std::vector<T> (3, T (0)));
}

TYPED_TEST (Statistics, ScansKeepTheTieAndNaNRulesOverLongArrays)
{
    using T = TypeParam;
    auto itself = [] (T v) { return v; };
    auto magnitude = [] (T v) { return std::fabs (v); };
    auto negated = [] (T v) { return -v; };

    // random ties, and arrays where no element is beyond some scan's bound
    // (only NaN and ∓∞ or zeros), where that scan's start is the answer
    std::vector<std::vector<T>> inputs;
    // Consecutive seeds give every length in this loop one round with a seed divisible by 3, the
    // pool without infinities, and two with the full pool.
    unsigned seed = 1;
    for (std::size_t n : { 1u, 2u, 5u, 63u, 64u, 65u, 1023u, 1024u, 1025u, 2500u, 4100u })
        for (int round = 0; round < 3; ++round, ++seed)
            inputs.push_back (scanInput<T> (n, seed));
    for (std::size_t n : { 1u, 4u, 1500u })
        for (T notBeyond : { -infinity<T>, infinity<T>, T (0), T (-0.0) })
        {
            std::vector<T> nothing (n, quietNaN<T>); // ends with a NaN
            // Even positions are filled but the last element stays NaN: n = 4 gives {v, NaN, v,
            // NaN}, and n = 1 a lone NaN. With v = -∞ and n = 4, a backward maximum scan must then
            // answer index 3, though a NaN stands there.
            for (std::size_t i = 0; i + 1 < n; i += 2)
                nothing[i] = notBeyond;
            inputs.push_back (nothing);
            inputs.push_back (std::vector<T> (n, notBeyond));
        }

    for (std::size_t k = 0; k < inputs.size(); ++k)
    {
        const auto& x = inputs[k];
        const std::size_t n = x.size();
        const std::string what = std::string (typeName<T>()) + ", input " + std::to_string (k) + ", n = " + std::to_string (n);
        T value;
        int index;
        for (bool last : { false, true })
        {
            const auto where = last ? vLYR_Index_Last : vLYR_Index_First;
            const auto wantMax = sequentialScan (x, last, -infinity<T>, itself);
            vLYR_maxIndex (x.data(), &value, &index, where, unsigned (n));
            EXPECT_TRUE (sameBits (value, wantMax.value) && index == wantMax.index) << "maxIndex " << last << ", " << what;

            // The bound is +0 and not -∞, so an array of zeros has no winner: the value is +0
            // whatever the signs in x, at the starting index.
            const auto wantMag = sequentialScan (x, last, T (0), magnitude);
            vLYR_maxMagIndex (x.data(), &value, &index, where, unsigned (n));
            EXPECT_TRUE (sameBits (value, wantMag.value) && index == wantMag.index) << "maxMagIndex " << last << ", " << what;
        }

        const auto wantMin = sequentialScan (x, false, -infinity<T>, negated);
        vLYR_minIndex (x.data(), &value, &index, unsigned (n));
        EXPECT_TRUE (sameBits (value, -wantMin.value) && index == wantMin.index) << "minIndex, " << what;

        vLYR_max (x.data(), &value, unsigned (n));
        EXPECT_TRUE (sameBits (value, sequentialScan (x, false, -infinity<T>, itself).value)) << "max, " << what;
        vLYR_min (x.data(), &value, unsigned (n));
        EXPECT_TRUE (sameBits (value, -wantMin.value)) << "min, " << what;
        vLYR_maxMag (x.data(), &value, unsigned (n));
        EXPECT_TRUE (sameBits (value, sequentialScan (x, false, T (0), magnitude).value)) << "maxMag, " << what;
    }
}

TYPED_TEST (Statistics, ZerosKeepTheSignOfTheFirstOneMet)
{
    using T = TypeParam;
    // +0 and -0 compare equal, so whichever is met first stays: +0 at 40 going forwards, -0 at
    // 1700 going backwards. The other elements are -1, so the maximum is a zero.
    std::vector<T> x (3000, T (-1));
    x[1700] = T (-0.0);
    x[40] = T (0);
    T value;
    int index;
    vLYR_max (x.data(), &value, 3000);
    EXPECT_TRUE (sameBits (value, T (0)));
    vLYR_maxIndex (x.data(), &value, &index, vLYR_Index_Last, 3000);
    EXPECT_TRUE (sameBits (value, T (-0.0)));
    EXPECT_EQ (index, 1700);
}

TYPED_TEST (Statistics, SumsAgreeWithALongDoubleReference)
{
    using T = TypeParam;
    for (unsigned n : { 1u, 31u, 32u, 33u, 100u, 1000u, 4097u })
    {
        const auto x = randomValues<T> (n, n);
        long double sum = 0, squares = 0, magnitudes = 0;
        for (T v : x)
        {
            sum += v;
            // The cast comes before the product; otherwise a float v * v could be rounded to float
            // before it reached the reference sum.
            squares += (long double) v * v;
            magnitudes += std::fabs (v);
        }
        const long double ulp = std::numeric_limits<T>::epsilon();
        T got;
        vLYR_sum (x.data(), &got, n);
        // The bound grows with the sum of magnitudes and not with the sum, which can cancel to
        // near 0 while the rounding errors remain. n roundings cover the additions; the mean
        // allows one more for its division.
        EXPECT_NEAR (double (got), double (sum), double (n * ulp * magnitudes)) << typeName<T>() << " sum, n = " << n;
        vLYR_mean (x.data(), &got, n);
        EXPECT_NEAR (double (got), double (sum / n), double ((n + 1) * ulp * magnitudes / n)) << typeName<T>() << " mean, n = " << n;
        vLYR_rms (x.data(), &got, n);
        const long double rms = std::sqrt (squares / n);
        // Squares can't cancel, so here the bound is relative to the result itself.
        EXPECT_NEAR (double (got), double (rms), double ((n + 2) * ulp * rms)) << typeName<T>() << " rms, n = " << n;

        std::vector<T> window (n);
        if (n > 8)
        {
            vLYR_vSlideWinSum (x.data(), window.data(), n - 7, 8);
            for (unsigned k = 0; k + 7 < n; k += 97)
            {
                long double w = 0, m = 0;
                for (unsigned j = 0; j < 8; ++j)
                    w += x[k + j], m += std::fabs (x[k + j]);
                EXPECT_NEAR (double (window[k]), double (w), double (8 * ulp * m)) << typeName<T>() << " window " << k;
            }
        }
    }
}

TYPED_TEST (Statistics, SumsOfSmallIntegersAreExact)
{
    using T = TypeParam;
    std::vector<T> x (1001);
    long exact = 0, squares = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
    {
        // v runs through -18 to 18, and a full cycle of 37 sums to 0. 1001 = 27 · 37 + 2 leaves
        // -18 - 17 = -35, and the squares add up to 114499, far below 2^24, so partial sums stay
        // exact even in float.
        const long v = long (i % 37) - 18;
        x[i] = T (v);
        exact += v;
        squares += v * v;
    }
    T got;
    vLYR_sum (x.data(), &got, 1001);
    EXPECT_EQ (got, T (exact));
    vLYR_sumSq (x.data(), &got, 1001);
    EXPECT_EQ (got, T (squares));
    std::vector<T> windows (1001 - 9);
    vLYR_vSlideWinSum (x.data(), windows.data(), unsigned (windows.size()), 10);
    for (std::size_t k = 0; k < windows.size(); ++k)
    {
        long w = 0;
        for (std::size_t j = 0; j < 10; ++j)
            w += long (x[k + j]);
        ASSERT_EQ (windows[k], T (w)) << k;
    }
    auto running = x;
    vLYR_vrsumMod (running.data(), 1001);
    EXPECT_EQ (running.back(), T (exact));
}

TYPED_TEST (Statistics, InPlaceRunningAndWindowSums)
{
    using T = TypeParam;
    auto x = values<T> ({ 1, 2, 3, 4, 5, 6 });
    // Output k overwrites x[k], which later windows, starting at k + 1 or beyond, don't need. The
    // last two elements serve as input alone, so the check stops at four.
    vLYR_vSlideWinSum (x.data(), x.data(), 4, 3);
    expectSameValues (std::vector<T> (x.begin(), x.begin() + 4), values<T> ({ 6, 9, 12, 15 }), "window sums in place");

    auto y = values<T> ({ -1, 4, -2, 3 });
    // From the end, the magnitudes 3, 2, 4, 1 give the maxima 3, 3, 4, 4, stored from the last
    // position to the first.
    vLYR_vRunningMaxMag (y.data(), y.data(), 4, true);
    expectSameValues (y, values<T> ({ 4, 4, 3, 3 }), "running magnitude maxima in place");
}
