// Copies, moves, clears, fills, reversal, interleaving and circular shift,
// with the circular shift's refusal of every overlap.

#include "FunctionTestSupport.h"

#include "vector/functions/LYRFreeFunctions.h"

#include <numeric>
#include <stdexcept>

using namespace functiontest;

namespace
{
template <typename T>
class CopiesAndFills : public ::testing::Test
{
};

using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE (CopiesAndFills, Precisions);

// Gives 1, 2, ... n. The values are distinct and not zero, so each result shows which source
// element it came from: value k sat at index k − 1.
template <typename T>
std::vector<T> counting (std::size_t n)
{
    std::vector<T> v (n);
    std::iota (v.begin(), v.end(), T (1));
    return v;
}

// Passes when the call throws a runtime_error with exactly this text. A missing refusal is
// recorded without ending the function, so the contents are compared in either case. `watched`
// points to the start of the whole buffer rather than to `dst`, which also reveals writes outside
// the destination.
template <typename T>
void expectRefused (const T* src, T* dst, unsigned shift, unsigned n, const std::vector<T>& untouched, const T* watched)
{
    try
    {
        vLYR_vCircShift (src, shift, dst, n);
        ADD_FAILURE() << "no refusal for shift " << shift << ", n " << n;
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "Overlapping arrays in vLYR_vCircShift");
    }
    EXPECT_EQ (std::vector<T> (watched, watched + untouched.size()), untouched) << "nothing may be written before the refusal";
}
} // namespace

TYPED_TEST (CopiesAndFills, CircularShift)
{
    using T = TypeParam;
    const auto src = counting<T> (4);
    std::vector<T> dst (4, T (0));
    // Element i moves to (i + shift) % n: with a shift of 1 the last element, 4, wraps round to
    // the front, and with 3 the first one ends up last.
    vLYR_vCircShift (src.data(), 1, dst.data(), 4);
    EXPECT_EQ (dst, (std::vector<T> { 4, 1, 2, 3 }));
    vLYR_vCircShift (src.data(), 0, dst.data(), 4);
    EXPECT_EQ (dst, src);
    vLYR_vCircShift (src.data(), 3, dst.data(), 4);
    EXPECT_EQ (dst, (std::vector<T> { 2, 3, 4, 1 }));

    // Prefilled with 9, a value the source does not contain, so even a plain copy would be
    // noticed.
    std::vector<T> unchanged (4, T (9));
    for (unsigned shift : { 4u, 5u, 1000u })
    {
        vLYR_vCircShift (src.data(), shift, unchanged.data(), 4);
        EXPECT_EQ (unchanged, std::vector<T> (4, T (9))) << "a shift of n or more writes nothing: " << shift;
    }
}

TYPED_TEST (CopiesAndFills, CircularShiftRefusesEveryOverlap)
{
    using T = TypeParam;
    auto buffer = counting<T> (12);
    const auto before = buffer;
    T* b = buffer.data();
    expectRefused<T> (b, b, 1, 4, before, b);
    expectRefused<T> (b, b, 0, 0, before, b);     // the same address, even with nothing to move
    // The ranges b[0..3] and b[3..6] share the single element b[3], the smallest overlap there can
    // be.
    expectRefused<T> (b, b + 3, 1, 4, before, b); // destination starts inside the source
    expectRefused<T> (b + 3, b, 1, 4, before, b); // source starts inside the destination
    // A shift of 9 with n = 4 writes nothing for separate arrays, yet here it must throw. The
    // overlap check therefore has to come before the early return for large shifts.
    expectRefused<T> (b + 2, b, 9, 4, before, b); // also when the shift is too large to write anything

    vLYR_vCircShift (b, 1, b + 4, 4); // adjacent ranges do not overlap
    EXPECT_EQ (std::vector<T> (b + 4, b + 8), (std::vector<T> { 4, 1, 2, 3 }));
    // With n = 0 different addresses are accepted, whereas equal addresses were refused above; the
    // line passes by not throwing.
    vLYR_vCircShift (b + 1, 2, b, 0); // nothing to move, different addresses
}

TYPED_TEST (CopiesAndFills, StridedClearsAndCopies)
{
    using T = TypeParam;
    std::vector<T> ones (4, T (1));
    vLYR_vClr (ones.data(), 2, 2);
    EXPECT_EQ (ones, (std::vector<T> { 0, 1, 0, 1 }));

    std::vector<T> back (5, T (1));
    // The pointer starts at the last element and steps back, clearing indices 4, 2 and 0.
    vLYR_vClr (back.data() + 4, -2, 3);
    EXPECT_EQ (back, (std::vector<T> { 0, 1, 0, 1, 0 }));
    // The vector comparison would accept −0 as 0, so the bits are checked as well.
    EXPECT_TRUE (sameBits (back[0], T (0)));

    const auto src = counting<T> (9);
    std::vector<T> dst (6, T (0));
    // Reads source indices 0, 3 and 6, which hold 1, 4 and 7, and leaves the gaps in the
    // destination alone.
    vLYR_vCopy (src.data(), 3u, dst.data(), 2u, 3);
    EXPECT_EQ (dst, (std::vector<T> { 1, 0, 4, 0, 7, 0 }));
}

TYPED_TEST (CopiesAndFills, MovesReversesAndInterleaves)
{
    using T = TypeParam;
    auto x = counting<T> (4);
    // Overlap is allowed for moves, in both directions. Copying upwards element by element would
    // smear the first value into 1, 1, 1, 1; the second move, copied from the end, would give 4,
    // 4, 4, 4.
    vLYR_vMove (x.data(), x.data() + 1, 3);
    EXPECT_EQ (x, (std::vector<T> { 1, 1, 2, 3 }));
    auto y = counting<T> (4);
    vLYR_vMove (y.data() + 1, y.data(), 3);
    EXPECT_EQ (y, (std::vector<T> { 2, 3, 4, 4 }));

    // The odd length has a middle element that must stay in place, and the longer even one has
    // none.
    auto odd = counting<T> (3);
    vLYR_vReverse (odd.data(), 3);
    EXPECT_EQ (odd, (std::vector<T> { 3, 2, 1 }));
    auto even = counting<T> (40);
    vLYR_vReverse (even.data(), 40);
    for (std::size_t i = 0; i < 40; ++i)
        ASSERT_EQ (even[i], T (40 - i));

    const auto re = counting<T> (5), im = randomValues<T> (5, 2);
    std::vector<LYRComplex<T>> z (5);
    vLYR_vRealToComplex (re.data(), im.data(), z.data(), 5);
    for (std::size_t k = 0; k < 5; ++k)
    {
        EXPECT_EQ (z[k].re, re[k]);
        EXPECT_EQ (z[k].im, im[k]);
    }
}

TEST (CopiesAndFillsOfOtherTypes, TypedCopiesClearsAndFills)
{
    const int ints[] = { 1, -2, 3 };
    int intCopy[3] = {};
    vLYR_vCopy (ints, intCopy, 3);
    EXPECT_EQ (std::vector<int> (intCopy, intCopy + 3), std::vector<int> (ints, ints + 3));
    // Bit 40 lies above the low 32 bits, so a copy that kept just those would give 0.
    const unsigned long longs[] = { 1ul << 40, 7 };
    unsigned long longCopy[2] = {};
    vLYR_vCopy (longs, longCopy, 2);
    EXPECT_EQ (longCopy[0], 1ul << 40);
    const bool flags[] = { true, false, true };
    bool flagCopy[3] = {};
    vLYR_vCopy (flags, flagCopy, 3);
    EXPECT_TRUE (flagCopy[0] && ! flagCopy[1] && flagCopy[2]);

    // The count is one less than the array, so the last 5 shows that the fill stops in time.
    short shorts[4] = { 5, 5, 5, 5 };
    vLYR_vFill (shorts, short (-3), 3);
    EXPECT_EQ (std::vector<short> (shorts, shorts + 4), (std::vector<short> { -3, -3, -3, 5 }));
    vLYR_vClr (shorts, 2);
    EXPECT_EQ (shorts[1], 0);
    EXPECT_EQ (shorts[2], -3);

    int filled[5] = {};
    vLYR_vFill (filled, -7, 5);
    EXPECT_EQ (std::vector<int> (filled, filled + 5), std::vector<int> (5, -7));
    unsigned int u[2] = {};
    // 4000000000 is above INT_MAX and checks that the unsigned value arrives unchanged.
    vLYR_vFill (u, 4000000000u, 2);
    EXPECT_EQ (u[1], 4000000000u);
    vLYR_vClr (u, 1);
    EXPECT_EQ (u[0], 0u);

    char text[4] = { 'a', 'b', 'c', 'd' };
    // A count of 0 must leave the text as it is.
    vLYR_vFill (text, 'x', 0);
    EXPECT_EQ (text[0], 'a');
    vLYR_vFill (text, 'x', 2);
    EXPECT_EQ (std::string (text, 4), "xxcd");
    vLYR_vClr (text, 1);
    EXPECT_EQ (text[0], '\0');
}
