// The int kernels against their models: the int-by-real vMul (truncation
// toward zero, −2147483648 for NaN and out-of-range products), and vsAdd and
// vsMul on ints, which wrap modulo 2^32. Every count up to three steps and
// one, in place and one element off, under the three MXCSR settings.

#include "HarnessInputs.h"
#include "KernelShapes.h"
#include "ScalarModels.h"

#include "support/KernelTestArrays.h"
#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <climits>

using namespace tiermodels;

namespace
{
// A quarter of the draws come from the edge values, the rest are raw 32-bit patterns, so nearly
// all products and many sums overflow. A count of 0 gives an empty vector.
std::vector<int> intValues (unsigned count, std::mt19937& rng)
{
    // 16777217 is 2^24 + 1, which float cannot hold: it converts to 16777216 when rounding to
    // nearest and to 16777218 when rounding upward, so the conversion itself depends on MXCSR.
    // 65536 times itself is 2^32, which wraps to 0.
    const int specials[] = { 0, 1, -1, INT_MAX, INT_MIN, 16777217, -16777217, 65536, 7, -7 };
    std::vector<int> v (count);
    for (auto& x : v)
        x = rng() % 4 == 0 ? specials[rng() % std::size (specials)] : int (rng());
    return v;
}

// Goes through unsigned because signed overflow is undefined: INT_MAX + 1 comes out as INT_MIN.
int wrappingAdd (int a, int b) { return int (unsigned (a) + unsigned (b)); }
int wrappingMul (int a, int b) { return int (unsigned (a) * unsigned (b)); }

class IntKernelsAgainstModels : public swivel_test::TierTest
{
protected:
    // `run` is called before `model` for each count, so `run` may prepare operands that `model`
    // reads afterwards by index. `model` gets its input from the untouched copy `a`, since an
    // in-place run overwrites the buffer.
    template <class Run, class Model>
    void checkIntKernel (const char* name, unsigned step, Run run, Model model)
    {
        for (unsigned n = 0; n <= 3 * step + 1; ++n)
            for (int placement = 0; placement < 3; ++placement) // aligned, one off, in place
            {
                // Placement stays below 3, so each pair of count and placement has its own seed
                // and a failure repeats with the same data.
                std::mt19937 rng (n * 3u + unsigned (placement));
                const auto a = intValues (n, rng);
                // The extra element leaves room for the one-off input or for the sentinel at O[n].
                swivel_test::AlignedBuffer<int> in (n + 1), out (n + 1);
                int* A = in.place (a, placement == 1 ? 1u : 0u);
                int* O = placement == 2 ? A : out.at (0);
                O[n] = 0x5A5A5A5A;
                run (A, O, n, rng);
                for (unsigned i = 0; i < n; ++i)
                    ASSERT_EQ (O[i], model (a[i], i)) << tier().name << " " << name << " n=" << n << " i=" << i << " placement " << placement;
                ASSERT_EQ (O[n], 0x5A5A5A5A) << name << " wrote past n=" << n;
            }
    }

    template <class T>
    void checkIntByReal()
    {
        for (Rounding rounding : allRoundings)
        {
            std::vector<T> b;
            checkIntKernel (
                sizeof (T) == 4 ? "vMul int by float" : "vMul int by double", 8,
                [&] (int* A, int* O, unsigned n, std::mt19937& rng) {
                    // Drawn before the rounding mode changes, so that the operands are the same
                    // under all three settings.
                    b = mixedValues<T> (n, rng);
                    for (unsigned i = 0; i < n; i += 3)
                        b[i] = T (0.5); // small products too
                    ScopedRounding settings (rounding);
                    kernels().vMul (A, b.data(), O, n);
                },
                [&] (int a, unsigned i) {
                    // The int-to-real conversion and the product both round, so the model needs
                    // the same MXCSR as the kernel had.
                    ScopedRounding settings (rounding);
                    return truncateToInt (T (a) * b[i]);
                });
        }
    }
};
} // namespace

TEST_P (IntKernelsAgainstModels, IntByRealTruncates)
{
    checkIntByReal<float>();
    checkIntByReal<double>();
}

TEST_P (IntKernelsAgainstModels, IntSumsAndProductsWrap)
{
    // The int rows hold the same shape for float and double, so the `false` has no effect here.
    const unsigned addStep = shapeOf ("vsAdd int", tier().name, false).elementsPerStep();
    const unsigned mulStep = shapeOf ("vsMul int", tier().name, false).elementsPerStep();
    for (const int s : { 1, -1, INT_MAX, 65536, -12345 })
    {
        checkIntKernel (
            "vsAdd int", addStep, [&] (int* A, int* O, unsigned n, std::mt19937&) { kernels().vsAdd (A, s, O, n); }, [&] (int a, unsigned) { return wrappingAdd (a, s); });
        checkIntKernel (
            "vsMul int", mulStep, [&] (int* A, int* O, unsigned n, std::mt19937&) { kernels().vsMul (A, s, O, n); }, [&] (int a, unsigned) { return wrappingMul (a, s); });
    }
}

INSTANTIATE_TEST_SUITE_P (Tiers, IntKernelsAgainstModels, ::testing::ValuesIn (modelledTiers()), swivel_test::tierTestName);
