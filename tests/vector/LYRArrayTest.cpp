/*
 * Checks the LYRArray container: its constructors, copying and assignment, checked access, and
 * explicit allocation and release. The alignment of a buffer follows the tier active when it is
 * allocated, which is state shared by the whole process. The last two tests therefore install a
 * tier first, allocate under it, and put the processor's own tier back at the end.
 */
#include "vector/LYRArray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>

namespace
{
// Tests the address against the tier active at the time of the call, so the array must have been
// allocated under that same tier. A null pointer passes too, as 0 leaves no remainder; an empty
// array proves nothing here.
template <typename T>
bool alignedForActiveTier (const LYRArray<T>& a)
{
    return reinterpret_cast<std::uintptr_t> (a.data()) % vLYR_alignment() == 0;
}
}

TEST (LYRArray, EmptyArraysOwnNothing)
{
    LYRArray<float> a (0, true);
    LYRArray<double> b (0, 2.5);
    LYRArray<double> c (b);
    for (const auto* arr : { &b, &c })
    {
        EXPECT_EQ (arr->size(), 0u);
        EXPECT_EQ (arr->data(), nullptr);
        EXPECT_TRUE (arr->begin() == arr->end());
    }
    EXPECT_TRUE (a.empty());
    a.clear();
    a.fill (1.0f); // nothing visible
    EXPECT_TRUE (a.empty());
}

TEST (LYRArray, EveryTypeIsAlignedAndFilled)
{
    // The lengths differ and most fill no whole vector: 7 floats are 28 bytes. Alignment has to
    // hold whatever the size.
    LYRArray<float> f (7, 1.5f);
    LYRArray<double> d (5, -2.0);
    LYRArray<int> i (4, 3);
    LYRArray<unsigned int> u (3, 9u);
    LYRArray<char> c (13, 'x');
    LYRArray<short> s (6, short (-4));

    EXPECT_TRUE (alignedForActiveTier (f) && alignedForActiveTier (d) && alignedForActiveTier (i)
                 && alignedForActiveTier (u) && alignedForActiveTier (c) && alignedForActiveTier (s));
    for (float v : f) EXPECT_EQ (v, 1.5f);
    for (double v : d) EXPECT_EQ (v, -2.0);
    for (int v : i) EXPECT_EQ (v, 3);
    for (unsigned v : u) EXPECT_EQ (v, 9u);
    for (char v : c) EXPECT_EQ (v, 'x');
    for (short v : s) EXPECT_EQ (v, -4);

    // With a bool as second argument the constructor takes a request for zeroed memory, not a fill
    // value: the elements are 0.0f, not 1.0f.
    LYRArray<float> zeroed (9, true);
    for (float v : zeroed) EXPECT_EQ (v, 0.0f);
}

TEST (LYRArray, AssignmentReusesTheBufferOnlyWhenSizesMatch)
{
    LYRArray<float> source (512, 1.0f);
    LYRArray<float> sameSize (512, 0.0f);
    const float* kept = sameSize.data();
    sameSize = source;
    // Equal sizes copy into the existing buffer, so pointers taken before the assignment stay
    // valid.
    EXPECT_EQ (sameSize.data(), kept);
    EXPECT_EQ (sameSize[511], 1.0f);

    LYRArray<float> smaller (256, 0.0f);
    smaller = source;
    EXPECT_EQ (smaller.size(), 512u);
    EXPECT_NE (smaller.data(), source.data());
    // Index 300 lies past the old size of 256, so this element exists only in the new, larger
    // buffer.
    EXPECT_EQ (smaller[300], 1.0f);
    EXPECT_TRUE (alignedForActiveTier (smaller));

    LYRArray<float> empty;
    smaller = empty;
    EXPECT_EQ (smaller.size(), 0u);
    EXPECT_EQ (smaller.data(), nullptr);
}

TEST (LYRArray, CopiesAreDeep)
{
    LYRArray<int> a (4, 1);
    LYRArray<int> b (a);
    b[0] = 7;
    EXPECT_EQ (a[0], 1);
    EXPECT_NE (a.data(), b.data());
}

TEST (LYRArray, SelfAssignmentKeepsEverything)
{
    LYRArray<double> a (16, 0.0);
    // Fills the array with 1 to 16, so the last element, a[15], must still be 16.0 after the
    // assignment.
    std::iota (a.data(), a.data() + 16, 1.0);
    const double* buffer = a.data();
    LYRArray<double>& alias = a;
    a = alias;
    EXPECT_EQ (a.data(), buffer);
    EXPECT_EQ (a.size(), 16u);
    EXPECT_EQ (a[15], 16.0);
}

TEST (LYRArray, CheckedAccess)
{
    LYRArray<short> a (3, short (5));
    a.at (2) = 8;
    EXPECT_EQ (a.at (2), 8);
    EXPECT_EQ (a.back(), 8);
    EXPECT_EQ (a.front(), 5);
    try
    {
        // Index 3 is the first one past the three elements. If at() returns normally, FAIL() ends
        // the test before the catch block is reached.
        a.at (3);
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ (e.what(), "LYRArray::at() : index is out of range");
    }
}

TEST (LYRArray, AllocateAndFree)
{
    LYRArray<float> a (4, 2.0f);
    // allocateArray returns 0 on success and 1 when asked for no elements. The request for zero
    // still releases the four elements held before.
    EXPECT_EQ (a.allocateArray (0), 1);
    EXPECT_TRUE (a.empty());
    EXPECT_EQ (a.data(), nullptr);
    EXPECT_EQ (a.allocateArray (8), 0);
    EXPECT_EQ (a.size(), 8u);
    EXPECT_TRUE (alignedForActiveTier (a));
    a.freeArray();
    EXPECT_TRUE (a.empty());
}

TEST (LYRArray, AllocatesAtTheAlignmentOfTheTierActiveNow)
{
    struct Restore
    {
        // Being a destructor, this also runs when an ASSERT or a skip leaves the test early.
        // Locals declared later are destroyed first, so the array is released before the tier
        // changes back.
        ~Restore() { vLYR_wrapperReset(); }
    } restore;
    ASSERT_TRUE (vLYR_vSSETestInit (5, false));
    ASSERT_EQ (vLYR_alignment(), 16u);
    LYRArray<char> c (3, 'a');
    EXPECT_EQ (reinterpret_cast<std::uintptr_t> (c.data()) % 16, 0u);
}

TEST (LYRArray, AllocatesAtSixtyFourBytesUnderTheAVX512FTier)
{
    struct Restore
    {
        ~Restore() { vLYR_wrapperReset(); }
    } restore;
    if (! vLYR_vSSETestInit (9, true))
        GTEST_SKIP() << "AVX512F is not supported by this processor";
    ASSERT_EQ (vLYR_alignment(), 64u);
    // The arrays hold 3 to 10 floats, 12 to 40 bytes, all smaller than the 64-byte boundary they
    // must start on. Several allocations make a match by chance unlikely.
    for (int k = 0; k < 8; ++k)
    {
        LYRArray<float> a (unsigned (3 + k), 1.0f);
        EXPECT_EQ (reinterpret_cast<std::uintptr_t> (a.data()) % 64, 0u);
    }
}
