// The tiers against each other, on the same inputs:
// - LYRAVX2FMA equals LYRAVXFMA bit for bit in every kernel;
// - LYRAVXFMA equals LYRAVX bit for bit in every kernel without a fused
//   product;
// - LYRSSE41 equals LYRAVX in every element-wise kernel without a tail rule of
//   its own, and in those with one they differ only between the two tiers'
//   main-part ends;
// - wherever tiers may differ (fused products, reduction orders, own tails)
//   they agree within a small tolerance on moderate inputs: a safety net
//   against a model and a kernel that share a mistake.

#include "ArrayKernels.h"
#include "KernelShapes.h"

#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace tiermodels;

namespace
{
// One tier together with the kernels object it owns. The unique_ptr makes the type move-only, so
// the functions below take the vector by reference, and the pointers that find returns are valid
// only as long as that vector.
struct RunnableTier
{
    swivel_test::VectorTier tier;
    std::unique_ptr<LYRSIMD> kernels;
};

// A kernels object is created only once processorRuns has accepted the tier, because executing
// instructions the processor lacks would end the process. The order of modelledTiers() is kept,
// and it matters: entry 0 becomes the reference of the tolerance checks.
std::vector<RunnableTier> runnableModelledTiers()
{
    std::vector<RunnableTier> tiers;
    for (const auto& t : modelledTiers())
        if (swivel_test::processorRuns (t))
            tiers.push_back ({ t, std::unique_ptr<LYRSIMD> (GetSIMDFor (t.level, t.fused)) });
    return tiers;
}

// Returns a pointer into tiers, or null when the named tier is not in the list, so callers test
// the result before they use it.
const RunnableTier* find (const std::vector<RunnableTier>& tiers, const std::string& name)
{
    for (const auto& t : tiers)
        if (name == t.tier.name)
            return &t;
    return nullptr;
}

// The tolerance is relative for large values and absolute near zero, where the T (1) in the
// maximum stops it from shrinking. For float, 256 epsilon is 2^-15, so values up to 4 in magnitude
// compared with scale 4 may differ by 2^-13, about 0.00012.
template <class T>
bool withinTolerance (T a, T b, T scale)
{
    // inf - inf is NaN, which fails every comparison, so two equal infinities would be rejected
    // below; sameResult decides the non-finite cases instead.
    if (! std::isfinite (a) || ! std::isfinite (b))
        return sameResult (a, b, false);
    const T tolerance = T (256) * std::numeric_limits<T>::epsilon() * std::max ({ T (1), std::abs (a), std::abs (b), scale });
    return std::abs (a - b) <= tolerance;
}

// Each kernel runs on two sets of inputs: k.values for the bit-for-bit comparisons and
// k.moderateValues for the tolerance check, where rounding differences stay small. An ASSERT that
// fails leaves the whole function, so the first mismatch hides later ones of the same type.
template <class T>
void compareElementwiseTiers (const std::vector<RunnableTier>& tiers)
{
    const RunnableTier* sse = find (tiers, "SSE41");
    const RunnableTier* avx = find (tiers, "AVX");
    const RunnableTier* avxFma = find (tiers, "AVXFMA");
    const RunnableTier* avx2Fma = find (tiers, "AVX2FMA");
    const char* type = sizeof (T) == 4 ? "float" : "double";

    for (const auto& k : allArrayKernels<T>())
        for (const unsigned n : { 37u, 1000u })
        {
            // The seed depends on n and the label length alone, which makes a failure repeatable.
            // Inputs are drawn before the loop over the tiers, so all tiers get the same ones.
            std::mt19937 rng (n + unsigned (k.label.size()));
            std::vector<std::vector<T>> in (size_t (k.inputs)), moderateIn (size_t (k.inputs));
            for (int a = 0; a < k.inputs; ++a)
            {
                in[size_t (a)] = k.values (n * k.valuesPerElement (a), rng);
                moderateIn[size_t (a)] = k.moderateValues (n * k.valuesPerElement (a), rng);
            }

            std::map<std::string, std::vector<std::vector<T>>> out, moderateOut;
            for (const auto& t : tiers)
            {
                out[t.tier.name] = outputsOf (*t.kernels, k, in, n);
                moderateOut[t.tier.name] = outputsOf (*t.kernels, k, moderateIn, n);
            }

            // Ends of the vectorised part, counted in elements, not values. They differ because
            // the two tiers are looked up with their own shapes.
            const unsigned avxEnd = mainPartLength (shapeOf (k.shape, "AVX", sizeof (T) == 8), n, k.interleaved != 0);
            const unsigned sseEnd = mainPartLength (shapeOf (k.shape, "SSE41", sizeof (T) == 8), n, k.interleaved != 0);
            for (int o = 0; o < k.outputs; ++o)
            {
                // valuesPerElement numbers the outputs after the inputs, hence the k.inputs + o.
                const unsigned perElement = k.valuesPerElement (k.inputs + o);
                const auto& reference = moderateOut[tiers[0].tier.name][size_t (o)];
                // The null test must come before the lookup: operator[] on a map inserts an empty
                // vector for a tier that did not run, and indexing that with o would be out of
                // bounds.
                const std::vector<T>* sseOut = sse != nullptr ? &out["SSE41"][size_t (o)] : nullptr;
                const std::vector<T>* avxOut = avx != nullptr ? &out["AVX"][size_t (o)] : nullptr;
                const std::vector<T>* fmaOut = avxFma != nullptr ? &out["AVXFMA"][size_t (o)] : nullptr;
                const std::vector<T>* avx2Out = avx2Fma != nullptr ? &out["AVX2FMA"][size_t (o)] : nullptr;
                for (unsigned j = 0; j < n * perElement; ++j)
                {
                    // j counts values while the main-part ends count elements: with two values per
                    // element, value 65 belongs to element 32.
                    const unsigned element = j / perElement;
                    if (avx2Out != nullptr && fmaOut != nullptr)
                    {
                        ASSERT_TRUE (sameResult ((*avx2Out)[j], (*fmaOut)[j], true))
                            << k.label << " (" << type << ") n=" << n << " value " << j << ": AVX2FMA differs from AVXFMA";
                    }
                    if (avxOut != nullptr && fmaOut != nullptr && ! k.fuses)
                    {
                        ASSERT_TRUE (sameResult ((*fmaOut)[j], (*avxOut)[j], k.exactNaN))
                            << k.label << " (" << type << ") n=" << n << " value " << j << ": AVXFMA differs from AVX without a fused product";
                    }
                    // Between the two ends one tier is already in its tail while the other is
                    // still in its main part, so a kernel with its own tail rule may differ there.
                    // With ends of 32 and 36, elements 32 to 35 are exempt and 36 is compared
                    // again, tail against tail.
                    if (sseOut != nullptr && avxOut != nullptr && ! (k.ownTail && element >= avxEnd && element < sseEnd))
                    {
                        ASSERT_TRUE (sameResult ((*sseOut)[j], (*avxOut)[j], k.exactNaN))
                            << k.label << " (" << type << ") n=" << n << " value " << j << ": SSE41 differs from AVX outside " << avxEnd << " … " << sseEnd;
                    }
                }
                if (! k.nearlyEqualAcrossTiers)
                    continue;
                for (const auto& t : tiers)
                {
                    const auto& other = moderateOut[t.tier.name][size_t (o)];
                    for (unsigned j = 0; j < n * perElement; ++j)
                        ASSERT_TRUE (withinTolerance (other[j], reference[j], T (4)))
                            << k.label << " (" << type << ") n=" << n << " value " << j << ": " << t.tier.name << " " << describe (other[j]) << " against "
                            << tiers[0].tier.name << " " << describe (reference[j]);
                }
            }
        }
}

// Compares the reductions first, then the filters, each tier working on the same random arrays.
template <class T>
void compareSums (const std::vector<RunnableTier>& tiers)
{
    const char* type = sizeof (T) == 4 ? "float" : "double";
    for (const unsigned n : { 37u, 1000u })
    {
        std::mt19937 rng (n);
        const auto a = moderate<T> (n, rng), b = moderate<T> (n, rng), c = moderate<T> (n, rng);
        // Sums the magnitudes of the products, since the rounding error of a reduction follows its
        // terms and not its result. If terms of total magnitude 1000 cancel to nearly 0, float
        // still gets a tolerance of about 0.03.
        T scale = T (0);
        for (unsigned i = 0; i < n; ++i)
            scale += std::abs (a[i] * b[i]) + std::abs (a[i] * c[i]) + std::abs (a[i] * a[i]);

        std::map<std::string, std::vector<T>> sums;
        for (const auto& t : tiers)
        {
            // The slots of r follow the order of names below; a new reduction needs its place in
            // both and in the loop bounds.
            T r[6];
            t.kernels->mean (a.data(), &r[0], n);
            t.kernels->sumSq (a.data(), &r[1], n);
            t.kernels->meanSq (a.data(), &r[2], n);
            t.kernels->dotProduct (a.data(), b.data(), &r[3], n);
            t.kernels->dotProduct2 (a.data(), b.data(), c.data(), &r[4], &r[5], n);
            sums[t.tier.name] = { r, r + 6 };
        }
        const char* names[] = { "mean", "sumSq", "meanSq", "dotProduct", "dotProduct2 first", "dotProduct2 second" };
        for (const auto& t : tiers)
            for (size_t r = 0; r < 6; ++r)
                EXPECT_TRUE (withinTolerance (sums[t.tier.name][r], sums[tiers[0].tier.name][r], scale))
                    << names[r] << " (" << type << ") n=" << n << ": " << t.tier.name << " against " << tiers[0].tier.name;
        if (find (tiers, "AVX") != nullptr && find (tiers, "AVXFMA") != nullptr)
        {
            EXPECT_EQ (bitsOf (sums["AVX"][0]), bitsOf (sums["AVXFMA"][0])) << "mean has no fused product";
        }
        if (find (tiers, "AVX2FMA") != nullptr && find (tiers, "AVXFMA") != nullptr)
        {
            for (size_t r = 0; r < 6; ++r)
                EXPECT_EQ (bitsOf (sums["AVX2FMA"][r]), bitsOf (sums["AVXFMA"][r])) << names[r] << " (" << type << ") n=" << n << ": AVX2FMA differs from AVXFMA";
        }

        // Filters and the biquad.
        const unsigned P = 21;
        const auto taps = moderate<T> (P, rng);
        // Long enough for n windows of P values that start two apart: for n = 37 the last one
        // covers 72 to 92, and the signal holds 95.
        const auto signal = moderate<T> (2 * n + P, rng);
        std::vector<T> coeffs { T (0.3), T (0.2), T (0.1), T (1), T (-0.4), T (0.1) };
        std::map<std::string, std::vector<T>> filtered;
        for (const auto& t : tiers)
        {
            // vBiquadProcess works in place and updates its state, so each tier gets its own copy
            // of the signal and a state of zeros; sharing either would feed one tier's output to
            // the next.
            std::vector<T> conv (n), down (n), biquad (signal.begin(), signal.begin() + n), state (2, T (0));
            t.kernels->vConv (signal.data(), 1, taps.data(), 1, conv.data(), 1, n, P);
            t.kernels->vDownsample (signal.data(), 2, taps.data(), P, down.data(), n);
            t.kernels->vBiquadProcess (biquad.data(), n, coeffs.data(), state.data(), 1);
            // The three outputs are laid end to end, n values each. For n = 37 a failure at value
            // 80 is therefore element 6 of the biquad.
            auto& f = filtered[t.tier.name];
            f.insert (f.end(), conv.begin(), conv.end());
            f.insert (f.end(), down.begin(), down.end());
            f.insert (f.end(), biquad.begin(), biquad.end());
        }
        if (find (tiers, "AVX2FMA") != nullptr && find (tiers, "AVXFMA") != nullptr)
        {
            for (size_t i = 0; i < filtered["AVXFMA"].size(); ++i)
                ASSERT_EQ (bitsOf (filtered["AVX2FMA"][i]), bitsOf (filtered["AVXFMA"][i])) << "vConv, vDownsample, vBiquadProcess (" << type << ") value " << i;
        }
        for (const auto& t : tiers)
            for (size_t i = 0; i < filtered[t.tier.name].size(); ++i)
                ASSERT_TRUE (withinTolerance (filtered[t.tier.name][i], filtered[tiers[0].tier.name][i], T (4 * P)))
                    << "vConv, vDownsample, vBiquadProcess (" << type << ") n=" << n << " value " << i << ": " << t.tier.name << " against "
                    << tiers[0].tier.name;
    }
}
} // namespace

TEST (CrossTier, ElementwiseKernelsAgreeWhereTheyMustAndNearlyWhereTheyMay)
{
    const auto tiers = runnableModelledTiers();
    if (tiers.size() < 2)
        GTEST_SKIP() << "this processor runs only " << tiers.size() << " of the modelled tiers";
    // A fatal failure inside the float call returns from that call only, so the double comparison
    // still runs.
    compareElementwiseTiers<float> (tiers);
    compareElementwiseTiers<double> (tiers);
}

// Compares the int kernels separately, as the table of array kernels is walked for float and
// double only. Integers have no rounding to allow for, so the vectors must be equal.
TEST (CrossTier, IntKernelsOfAVX2FMAEqualThoseOfAVXFMA)
{
    const auto tiers = runnableModelledTiers();
    const RunnableTier* avxFma = find (tiers, "AVXFMA");
    const RunnableTier* avx2Fma = find (tiers, "AVX2FMA");
    if (avxFma == nullptr || avx2Fma == nullptr)
        GTEST_SKIP() << "this processor does not run both AVXFMA and AVX2FMA";
    std::mt19937 rng (9);
    for (const unsigned n : { 37u, 1000u })
    {
        std::vector<int> a (n);
        // rng() yields 32 random bits, so both signs and the whole range of int occur, and many
        // results below leave that range: 40000 times -65537 is already past the lowest int. The
        // two tiers must still produce the same value.
        for (auto& x : a)
            x = int (rng());
        const auto f = mixedValues<float> (n, rng);
        const auto d = mixedValues<double> (n, rng);
        std::vector<int> one (n), other (n);
        // Captures one and other by reference, so it compares whatever the last pair of calls
        // wrote; it must follow each pair before the next overwrites them.
        auto same = [&] (const char* what) { EXPECT_EQ (one, other) << what << " n=" << n; };
        avxFma->kernels->vsAdd (a.data(), 123456789, one.data(), n);
        avx2Fma->kernels->vsAdd (a.data(), 123456789, other.data(), n);
        same ("vsAdd int");
        avxFma->kernels->vsMul (a.data(), -65537, one.data(), n);
        avx2Fma->kernels->vsMul (a.data(), -65537, other.data(), n);
        same ("vsMul int");
        avxFma->kernels->vMul (a.data(), f.data(), one.data(), n);
        avx2Fma->kernels->vMul (a.data(), f.data(), other.data(), n);
        same ("vMul int by float");
        avxFma->kernels->vMul (a.data(), d.data(), one.data(), n);
        avx2Fma->kernels->vMul (a.data(), d.data(), other.data(), n);
        same ("vMul int by double");
    }
}

TEST (CrossTier, SumsAndFiltersAgreeWithinATolerance)
{
    const auto tiers = runnableModelledTiers();
    if (tiers.size() < 2)
        GTEST_SKIP() << "this processor runs only " << tiers.size() << " of the modelled tiers";
    compareSums<float> (tiers);
    compareSums<double> (tiers);
}
