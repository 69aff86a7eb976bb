// A call over zero elements touches no array element: every kernel of every
// tier this processor runs, with every array pointer into an inaccessible
// page. Only the coefficients of vPoly and the end entries of vTabiExtrp's
// table may be read, and those lie in readable memory here.

#include "ArrayKernels.h"

#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

using namespace tiermodels;

namespace
{
/** One page that faults on any access, 64-byte aligned addresses inside it. */
class InaccessiblePage
{
public:
    InaccessiblePage() : size (size_t (sysconf (_SC_PAGESIZE)))
    {
        base = mmap (nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (base == MAP_FAILED)
            throw std::bad_alloc();
    }
    ~InaccessiblePage() { munmap (base, size); }
    InaccessiblePage (const InaccessiblePage&) = delete;
    InaccessiblePage& operator= (const InaccessiblePage&) = delete;

    template <class T>
    T* at (unsigned offsetElements = 0) const
    {
        return reinterpret_cast<T*> (static_cast<char*> (base) + 64) + offsetElements;
    }

private:
    size_t size;
    void* base;
};

class ZeroCount : public swivel_test::TierTest
{
protected:
    template <class T>
    void check()
    {
        const InaccessiblePage page;
        for (const auto& k : allArrayKernels<T>())
            for (unsigned offset : { 0u, 1u })
            {
                std::vector<T*> arrays (size_t (k.inputs + k.outputs), page.at<T> (offset));
                k.run (kernels(), arrays.data(), 0);
            }

        T* p = page.at<T>();
        T result[2] = { T (-1), T (-1) };
        kernels().mean (p, result, 0);
        kernels().meanSq (p, result, 0);
        kernels().sumSq (p, result, 0);
        kernels().dotProduct (p, p, result, 0);
        kernels().dotProduct2 (p, p, p, result, result + 1, 0);
        kernels().vConv (p, 1, p, 1, p, 1, 0, 5);
        kernels().vConv (p, 1, p, -1, p, 1, 0, 5);
        kernels().vDownsample (p, 2, p, 5, p, 0);
        kernels().vDownsample2 (p, p, 2, p, 5, p, p, 0);
        kernels().vBiquadProcess (p, 0, p, p, 3);
        kernels().vBiquadProcess (p, 7, p, p, 0);
        kernels().vSortIndex (p, page.at<int>(), 0, true);
        kernels().vMul (page.at<int>(), p, page.at<int>(), 0);
        kernels().vsAdd (page.at<int>(), 1, page.at<int>(), 0);
        kernels().vsMul (page.at<int>(), 3, page.at<int>(), 0);
        kernels().vTabi (p, T (1), T (0), p, 0, p, 0);
        kernels().vTabiExtrp (p, T (1), T (0), p, 1, p, 0);
        EXPECT_EQ (result[0], T (0)) << "an empty dot product is +0";
    }
};
} // namespace

TEST_P (ZeroCount, TouchesNoElement)
{
    check<float>();
    check<double>();
}

INSTANTIATE_TEST_SUITE_P (Tiers, ZeroCount, ::testing::ValuesIn (swivel_test::vectorTiers), swivel_test::tierTestName);
