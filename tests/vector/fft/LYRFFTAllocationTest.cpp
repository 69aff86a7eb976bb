// The heap seen from the transforms: entry points never allocate, and a
// constructor that runs out of memory throws std::bad_alloc and gives back
// what it had (the sanitizer build's leak check sees any block left behind).

#include "FFTTestSupport.h"

#include "support/AllocationCounter.h"

using namespace ffttest;

namespace
{
template <typename T>
class FFTHeap : public ::testing::Test
{
};
TYPED_TEST_SUITE (FFTHeap, FloatTypes);

/** Runs make() with the k-th allocation failing, for k = 0, 1, … until it
    succeeds; returns how many runs failed, each with std::bad_alloc. */
template <typename Make>
int failuresUntilSuccess (Make make)
{
    for (int k = 0; k < 100; ++k)
    {
        swivel_test::allocationsBeforeFailure = k;
        swivel_test::countingAllocations = true;
        try
        {
            make();
            swivel_test::countingAllocations = false;
            swivel_test::allocationsBeforeFailure = -1;
            return k;
        }
        catch (const std::bad_alloc&)
        {
            swivel_test::countingAllocations = false;
        }
    }
    swivel_test::allocationsBeforeFailure = -1;
    return -1;
}
} // namespace

TYPED_TEST (FFTHeap, NoEntryPointAllocates)
{
    using T = TypeParam;
    for (unsigned n : { 2u, 64u, 4096u })
        for (Kind kind : allKinds)
        {
            auto x = arraysFor<T> (kind, n, n);
            AnyTransform<T> transform (kind, n);
            Fwd_RtoC<T> oneArgument (n);
            const auto signal = randomValues<T> (n, n);

            swivel_test::allocationsCounted = 0;
            swivel_test::countingAllocations = true;
            for (Entry e : allEntries)
                transform.run (e, x);
            oneArgument.execute (signal.data());
            swivel_test::countingAllocations = false;
            EXPECT_EQ (swivel_test::allocationsCounted, 0) << kindName (kind) << ", N = " << n;
        }
}

TYPED_TEST (FFTHeap, AConstructorThatRunsOutOfMemoryThrowsBadAlloc)
{
    using T = TypeParam;
    for (Kind kind : allKinds)
    {
        const int failures = failuresUntilSuccess ([kind] { AnyTransform<T> transform (kind, 64); });
        // The holder and every table of the plan come from the heap.
        EXPECT_GE (failures, isReal (kind) ? 8 : 6) << kindName (kind);
    }
}
