// Where each tier's main part ends, and which tiers fuse.
//
// Boundary: for every kernel whose tail has a rule of its own, an element
// whose main-part and tail results differ (the worked examples first, then a
// search of the kernel's inputs) fills a call of 3·K − 1 elements, K the
// elements of one step; the first element with the tail's result must be
// element 2·K, where the main part ends.
//
// Fusion: the worked examples whose fused and unfused results differ, by tier.

#include "ArrayKernels.h"
#include "KernelShapes.h"
#include "NearOne.h"

#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace tiermodels;

namespace
{
/** Element inputs (every input's values, in order) known to separate the
    main part from the tail, by kernel shape. */
template <class T>
std::vector<std::vector<T>> workedExamples (const std::string& shape)
{
    const T nan = std::numeric_limits<T>::quiet_NaN(), inf = std::numeric_limits<T>::infinity();
    // Half the gap between 1 and the next value above it, so 1 + tiny is a tie that rounds back to
    // 1.
    const T tiny = sizeof (T) == 4 ? T (0x1p-24) : T (0x1p-53);
    if (shape == "vCrossfade") return { { T (0.3), T (0.1), T (1) }, { T (1), T (3), T (0.1) }, { T (0.7), T (-0.2), T (0.35) } };
    // The largest value below a half: adding 0.5 to it rounds up to 1, so floor (x + 0.5) and
    // rounding to nearest disagree on it.
    if (shape == "vTriNorm") return { { std::nextafter (T (0.5), T (0)) } };
    // A NaN fails every ordered comparison, so where it ends up depends on which way round a test
    // is written.
    if (shape == "vSignedThreshold") return { { T (0) }, { nan }, { -nan } };
    if (shape == "vTabi" || shape == "vTabiExtrp") return { { nan }, { inf }, { -inf } };
    // Read as (t + ti)(1 + i) + 1, the real part depends on the order of the sum: t - t first
    // gives 1, while 1 + t rounds to 1 and taking t off then leaves 1 - t.
    if (shape == "zvMulAdd interleaved") return { { tiny, tiny, T (1), T (1), T (1), T (0) } };
    if (shape == "zvMulAdd split") return { { tiny, tiny, T (1), T (1), T (1), T (0) } };
    if (shape == "zvMulAdd2") return { { tiny, tiny, tiny, tiny, T (1), T (1), T (1), T (0), T (1), T (0) } };
    // An empty list sends separatingElement straight to its search; vInterpQuad, which check()
    // requires, has to be found that way.
    return {};
}

// There is room for two values per output. Entries the model leaves unwritten stay zero in both
// vectors being compared, so they cannot count as a difference.
template <class T>
std::vector<T> modelOf (const ArrayKernel<T>& k, const std::vector<T>& element, bool mainPart, bool fused)
{
    std::vector<T> out (2 * size_t (k.outputs));
    k.model (element.data(), out.data(), mainPart, fused);
    return out;
}

template <class T>
bool resultsDiffer (const std::vector<T>& a, const std::vector<T>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (! sameResult (a[i], b[i], false))
            return true;
    return false;
}

/** An element whose main-part and tail results differ, or none. */
template <class T>
std::vector<T> separatingElement (const ArrayKernel<T>& k, bool fused)
{
    size_t width = 0;
    for (int a = 0; a < k.inputs; ++a)
        width += k.valuesPerElement (a);
    // The width is tested first, so the model is not run on an example with too few values for
    // this kernel.
    auto separates = [&] (const std::vector<T>& e) { return e.size() == width && resultsDiffer (modelOf (k, e, true, fused), modelOf (k, e, false, fused)); };

    for (const auto& e : workedExamples<T> (k.shape))
        if (separates (e))
            return e;
    // The fixed seed starts the search at the same point for every kernel and every run.
    std::mt19937 rng (3);
    for (int attempt = 0; attempt < 2000; ++attempt)
    {
        std::vector<T> e;
        for (int a = 0; a < k.inputs; ++a)
            for (const T v : k.values (k.valuesPerElement (a), rng))
                e.push_back (v);
        if (separates (e))
            return e;
    }
    return {};
}

class MainPartBoundary : public swivel_test::TierTest
{
protected:
    template <class T>
    void check()
    {
        std::set<std::string> separated;
        for (const auto& k : allArrayKernels<T>())
        {
            if (! k.ownTail)
                continue;
            const auto element = separatingElement (k, tier().fused);
            if (element.empty())
                continue;
            separated.insert (k.shape);

            const Shape shape = shapeOf (k.shape, tier().name, sizeof (T) == 8);
            const unsigned step = k.interleaved != 0 ? shape.elementsPerStep() / 2 : shape.elementsPerStep();
            // With a step of 8, n is 23: elements 0 to 15 are the main part, 16 to 22 the tail. A
            // step of 1 gives n = 2 and no tail; firstTail then stays at n, which equals 2 * step.
            const unsigned n = 3 * step - 1; // two steps, then a tail of step − 1
            std::vector<std::vector<T>> in;
            // v is where input a's values begin inside the element. It must advance by the width
            // of the current input before a moves on, so the order in the loop's last clause
            // matters.
            for (int a = 0, v = 0; a < k.inputs; v += int (k.valuesPerElement (a)), ++a)
            {
                in.emplace_back();
                // Every element is a copy of the same one, so only its position can decide which
                // of the two results comes out.
                for (unsigned i = 0; i < n; ++i)
                    for (unsigned j = 0; j < k.valuesPerElement (a); ++j)
                        in.back().push_back (element[size_t (v) + j]);
            }
            const auto out = outputsOf (kernels(), k, in, n);
            const auto mainResult = modelOf (k, element, true, tier().fused);
            const auto tailResult = modelOf (k, element, false, tier().fused);
            // n stands for "no tail element found yet"; the loop ends as soon as firstTail takes
            // another value.
            unsigned firstTail = n;
            for (unsigned i = 0; i < n && firstTail == n; ++i)
            {
                std::vector<T> got;
                for (int o = 0; o < k.outputs; ++o)
                    for (unsigned j = 0; j < k.valuesPerElement (k.inputs + o); ++j)
                        got.push_back (out[size_t (o)][i * k.valuesPerElement (k.inputs + o) + j]);
                // modelOf returns two values per output, so its results are cut to the length of
                // got. Each element before the first tail one must match the main part; a failed
                // ASSERT leaves check() for this type at once.
                if (! resultsDiffer (got, std::vector<T> (tailResult.begin(), tailResult.begin() + long (got.size()))))
                    firstTail = i;
                else
                    ASSERT_FALSE (resultsDiffer (got, std::vector<T> (mainResult.begin(), mainResult.begin() + long (got.size()))))
                        << tier().name << " " << k.label << " element " << i << " has neither the main part's nor the tail's result";
            }
            EXPECT_EQ (firstTail, 2 * step) << tier().name << " " << k.label << " (" << (sizeof (T) == 4 ? "float" : "double")
                                            << "): the tail must begin at the main part's end, two steps of " << step << " in";
        }
        // A kernel with no separating element is skipped above without a message, so this list
        // makes sure that each of these shapes was really tested, by at least one kernel, for this
        // tier and type.
        for (const char* shape : { "vCrossfade", "vTriNorm", "vSignedThreshold", "vTabi", "vTabiExtrp", "vInterpQuad", "zvMulAdd interleaved",
                                   "zvMulAdd split", "zvMulAdd2" })
            EXPECT_TRUE (separated.count (shape) == 1) << "no input found whose main-part and tail results of " << shape << " differ";
    }
};

//==============================================================================

/** A worked example whose fused and unfused results differ. */
struct FusionExample
{
    const char* what;
    // The examples start their outputs at 9, which is neither expected result, so a call that
    // writes nothing is noticed.
    std::function<double (const LYRSIMD&, unsigned n)> run; // element 0 of a call over n elements
    // Fusing keeps the exact product until the sum is rounded; without it the product is rounded
    // first. (1 + 2^-12)^2 is 1 + 2^-11 + 2^-24, which rounds in float to 1 + 2^-11, so
    // subtracting that leaves 2^-24 or 0.
    double fused, unfused;
    // The dotProduct example ignores n and passes two elements, so a run with 64 would only repeat
    // the first.
    bool mainPartToo; // the example also holds in the main part
};

// Their product is exactly 1 - 2^-104, which rounds to 1 in double, so only a fused operation
// still has the -2^-104 after 1 is taken off.
const double d52 = 1.0 + 0x1p-52, e52 = 1.0 - 0x1p-52;
using swivel_test::td27;
using swivel_test::tf12;

template <class T>
std::vector<T> filled (unsigned n, T v)
{
    return std::vector<T> (n + 1, v);
}

// clang-format off
const FusionExample fusionExamples[] = {
    { "vMulAdd float (1 + 2^-12)^2 - (1 + 2^-11)", [] (const LYRSIMD& k, unsigned n) { auto a = filled (n, tf12), c = filled (n, -(1.0f + 0x1p-11f)), o = filled (n, 9.0f); k.vMulAdd (a.data(), a.data(), c.data(), o.data(), n); return double (o[0]); }, 0x1p-24, 0.0, true },
    { "vMulAdd double (1 + 2^-52)(1 - 2^-52) - 1", [] (const LYRSIMD& k, unsigned n) { auto a = filled (n, d52), b = filled (n, e52), c = filled (n, -1.0), o = filled (n, 9.0); k.vMulAdd (a.data(), b.data(), c.data(), o.data(), n); return o[0]; }, -0x1p-104, 0.0, true },
    { "vMulSub double (1 + 2^-52)(1 - 2^-52) - 1", [] (const LYRSIMD& k, unsigned n) { auto a = filled (n, d52), b = filled (n, e52), c = filled (n, 1.0), o = filled (n, 9.0); k.vMulSub (a.data(), b.data(), c.data(), o.data(), n); return o[0]; }, -0x1p-104, 0.0, true },
    { "vMulMulAdd double (1 + 2^-52)(1 - 2^-52) + (-1)(1)", [] (const LYRSIMD& k, unsigned n) { auto a = filled (n, d52), b = filled (n, e52), c = filled (n, -1.0), d = filled (n, 1.0), o = filled (n, 9.0); k.vMulMulAdd (a.data(), b.data(), c.data(), d.data(), o.data(), n); return o[0]; }, -0x1p-104, 0.0, true },
    { "vMulMulSub double (1 + 2^-52)(1 - 2^-52) - 1·1", [] (const LYRSIMD& k, unsigned n) { auto a = filled (n, d52), b = filled (n, e52), c = filled (n, 1.0), o = filled (n, 9.0); k.vMulMulSub (a.data(), b.data(), c.data(), c.data(), o.data(), n); return o[0]; }, -0x1p-104, 0.0, true },
    { "vsMulsMulAdd double (1 + 2^-52)(1 - 2^-52) + (-1)(1)", [] (const LYRSIMD& k, unsigned n) { auto a = filled (n, d52), b = filled (n, -1.0), o = filled (n, 9.0); k.vsMulsMulAdd (a.data(), e52, b.data(), 1.0, o.data(), n); return o[0]; }, -0x1p-104, 0.0, true },
    { "dotProduct float, two elements", [] (const LYRSIMD& k, unsigned) { const float a[] = { 1.00048828125f, 1.000244140625f }, b[] = { -1.0f, 1.000244140625f }; float r = 9.0f; k.dotProduct (a, b, &r, 2); return double (r); }, 0x1p-24, 0.0, false },
    { "zvMul split double (t, t)^2, t = 1 + 2^-27", [] (const LYRSIMD& k, unsigned n) { auto t = filled (n, td27), re = filled (n, 9.0), im = filled (n, 9.0); const LYRSplitComplex<double> x { t.data(), t.data() }, z { re.data(), im.data() }; k.zvMul (&x, &x, &z, n); return re[0]; }, 0x1p-54, 0.0, true },
    { "zvMul interleaved float (t, t)^2, t = 1 + 2^-12", [] (const LYRSIMD& k, unsigned n) { auto t = filled (2 * n, tf12), o = filled (2 * n, 9.0f); auto* z = reinterpret_cast<const LYRComplex<float>*> (t.data()); k.zvMul (z, z, reinterpret_cast<LYRComplex<float>*> (o.data()), n); return double (o[0]); }, 0x1p-24, 0.0, true },
};
// clang-format on

class Fusion : public swivel_test::TierTest
{
};
} // namespace

TEST_P (MainPartBoundary, FirstTailElementIsTheMainPartEnd)
{
    check<float>();
    check<double>();
}

TEST_P (Fusion, WorkedExamplesShowWhichTiersFuse)
{
    for (const auto& e : fusionExamples)
        for (const unsigned n : { 1u, 64u })
        {
            if (n > 1 && ! e.mainPartToo)
                continue;
            const double want = tier().fused ? e.fused : e.unfused;
            EXPECT_EQ (e.run (kernels(), n), want) << tier().name << (tier().fused ? " fuses: " : " does not fuse: ") << e.what << ", n = " << n;
        }
}

INSTANTIATE_TEST_SUITE_P (Tiers, MainPartBoundary, ::testing::ValuesIn (modelledTiers()), swivel_test::tierTestName);
// Fusion calls no scalar model, only the kernels and the tier's fused flag, so it can take its
// tiers from vectorTiers instead of modelledTiers().
INSTANTIATE_TEST_SUITE_P (Tiers, Fusion, ::testing::ValuesIn (swivel_test::vectorTiers), swivel_test::tierTestName);
