// Every entry point of every class with its arrays of exactly the documented
// sizes placed against inaccessible pages, at the end of a page and at its
// start: a read or write beyond any array faults.

#include "FFTTestSupport.h"

#include "support/GuardedArray.h"

using namespace ffttest;
using swivel_test::GuardedArray;

namespace
{
template <typename T>
class FFTGuardPages : public ::testing::Test
{
};
TYPED_TEST_SUITE (FFTGuardPages, FloatTypes);

/** Guarded copies of an entry point's arrays. */
template <typename T>
struct GuardedArrays
{
    GuardedArrays (const Arrays<T>& x, bool atEnd)
        : a (x.a, atEnd), b (x.b, atEnd), outA (x.outA.size(), atEnd), outB (x.outB.size(), atEnd)
    {
    }
    GuardedArray<T> a, b, outA, outB;
};
} // namespace

TYPED_TEST (FFTGuardPages, NothingIsTouchedBeyondTheArrays)
{
    using T = TypeParam;
    for (bool atEnd : { true, false })
        for (unsigned n : { 1u, 2u, 4u, 8u, 16u, 512u })
            for (Kind kind : allKinds)
            {
                if (isReal (kind) && n < 2)
                    continue;
                GuardedArrays<T> g (arraysFor<T> (kind, n, n), atEnd);
                AnyTransform<T> transform (kind, n);
                for (Entry e : allEntries)
                    transform.run (e, g.a.data, g.b.data, g.outA.data, g.outB.data);
                if (kind == Kind::fwdRtoC)
                    Fwd_RtoC<T> (n).execute (g.a.data);
            }
    SUCCEED() << "no access faulted";
}
