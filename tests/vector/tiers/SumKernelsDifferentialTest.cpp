// The kernels that sum in an order of their own, against their models bit for
// bit: the reductions (lanes and accumulators of each tier, the lane-sum
// tree, the tail summed apart), the blocked filter sums of vConv and the
// decimators, and the biquad cascade. Every count up to three steps and one
// and two large counts, each input moved off the alignment, under the three
// MXCSR settings.

#include "HarnessInputs.h"
#include "KernelShapes.h"
#include "ScalarModels.h"

#include "support/KernelTestArrays.h"
#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using namespace tiermodels;

namespace
{
// Any size other than four bytes is reported as double, which fits the two types the tests
// instantiate.
template <class T>
const char* typeName()
{
    return sizeof (T) == 4 ? "float" : "double";
}

/** One reduction: how to call it and what its model gives. */
template <class T>
struct Reduction
{
    // Doubles as the key for shapeOf, except for meanSq, which borrows the shape of another
    // kernel.
    const char* name;
    // Also sets how many placements are tried: one with every input aligned, then one for each
    // input displaced.
    int inputs;
    // At most 2, since checkReductions keeps room for two results on each side.
    int results;
    std::function<void (const LYRSIMD&, const T* const* in, T* results, unsigned n)> run;
    // With fused, a product and its addition are rounded once together instead of one after the
    // other. The mean has no products, so its model ignores the flag.
    std::function<void (const T* const* in, T* results, unsigned n, const Shape&, bool fused)> model;
};

template <class T>
std::vector<Reduction<T>> reductions()
{
    using In = const T* const*;
    // The models fix the order of operations, not just the formula. meanSq divides the finished
    // sum once by T (n); scaling by a reciprocal could round differently, and for n = 0 an empty
    // sum of 0 becomes 0 / 0, a NaN. dotProduct2 takes its common factor last, as a[2].
    return {
        { "mean", 1, 1, [] (const LYRSIMD& k, In a, T* r, unsigned n) { k.mean (a[0], r, n); },
          [] (In a, T* r, unsigned n, const Shape& s, bool) { r[0] = mean (a[0], n, s.lanes); } },
        { "sumSq", 1, 1, [] (const LYRSIMD& k, In a, T* r, unsigned n) { k.sumSq (a[0], r, n); },
          [] (In a, T* r, unsigned n, const Shape& s, bool fused) { r[0] = sumOfProducts (a[0], a[0], n, s.lanes, s.steps, fused); } },
        { "meanSq", 1, 1, [] (const LYRSIMD& k, In a, T* r, unsigned n) { k.meanSq (a[0], r, n); },
          [] (In a, T* r, unsigned n, const Shape& s, bool fused) { r[0] = sumOfProducts (a[0], a[0], n, s.lanes, s.steps, fused) / T (n); } },
        { "dotProduct", 2, 1, [] (const LYRSIMD& k, In a, T* r, unsigned n) { k.dotProduct (a[0], a[1], r, n); },
          [] (In a, T* r, unsigned n, const Shape& s, bool fused) { r[0] = sumOfProducts (a[0], a[1], n, s.lanes, s.steps, fused); } },
        { "dotProduct2", 3, 2, [] (const LYRSIMD& k, In a, T* r, unsigned n) { k.dotProduct2 (a[0], a[1], a[2], r, r + 1, n); },
          [] (In a, T* r, unsigned n, const Shape& s, bool fused) {
              r[0] = sumOfProducts (a[0], a[2], n, s.lanes, s.steps, fused);
              r[1] = sumOfProducts (a[1], a[2], n, s.lanes, s.steps, fused);
          } },
    };
}

std::vector<unsigned> countsUpTo (unsigned last)
{
    // The last count is included: 25 gives the 26 counts from 0 to 25, starting with the empty
    // call.
    std::vector<unsigned> counts;
    for (unsigned n = 0; n <= last; ++n)
        counts.push_back (n);
    return counts;
}

class SumKernelsAgainstModels : public swivel_test::TierTest
{
protected:
    template <class T>
    void checkReductions()
    {
        for (const auto& r : reductions<T>())
        {
            // meanSq is a sum of squares followed by a division, so it steps like sumSq. The
            // std::string makes the comparison go by characters rather than by pointer.
            const Shape shape = shapeOf (r.name == std::string ("meanSq") ? "sumSq" : r.name, tier().name, sizeof (T) == 8);
            const unsigned step = shape.elementsPerStep();
            // With a step of 8 this gives 0 to 25: tails of 0 to 7 after no, one and two full
            // steps, then tails of 0 and 1 after the third.
            auto counts = countsUpTo (3 * step + 1);
            counts.push_back (1000);
            counts.push_back (4099);
            for (unsigned n : counts)
                for (Rounding rounding : allRoundings)
                    for (int offset = -1; offset < r.inputs; ++offset)
                    {
                        // Displaced inputs and the other rounding settings are tried only where
                        // the tail has 0 or 1 element, and at 1000. With a step of 8, n = 8 and n
                        // = 9 run in every combination, while n = 10 to 15 run once, aligned and
                        // with standard rounding.
                        const bool everyPlacement = n % step <= 1 || n == 1000;
                        if ((rounding != Rounding::standard || offset >= 0) && ! everyPlacement)
                            continue;
                        // The seed leaves out the rounding setting, so all settings see the same
                        // inputs. offset + 1 is at most 3, below the factor 13, so two cases of
                        // one kernel never share a seed.
                        std::mt19937 rng (n * 13u + unsigned (offset + 1));
                        std::vector<std::vector<T>> values;
                        std::vector<swivel_test::AlignedBuffer<T>> buffers;
                        std::vector<const T*> in;
                        for (int a = 0; a < r.inputs; ++a)
                        {
                            values.push_back (finiteValues<T> (n, rng));
                            // The spare element makes room for n values starting at index 1.
                            // Pointers into earlier buffers are kept while this vector grows, so
                            // moving an AlignedBuffer must leave its storage in place.
                            buffers.emplace_back (n + 1);
                            in.push_back (buffers.back().place (values.back(), a == offset ? 1u : 0u));
                        }
                        // The model reads the original vectors, so a displacement can influence
                        // only the kernel's side.
                        std::vector<const T*> modelIn;
                        for (const auto& v : values)
                            modelIn.push_back (v.data());

                        // A result the kernel leaves unwritten shows up as -7 in the failure
                        // message.
                        T got[2] = { T (-7), T (-7) }, want[2] = { T (-7), T (-7) };
                        {
                            // Kernel and model have to run inside the same scope, because the
                            // settings can change the bits of both. It closes before the results
                            // are compared and formatted.
                            ScopedRounding settings (rounding);
                            r.run (kernels(), in.data(), got, n);
                            r.model (modelIn.data(), want, n, shape, tier().fused);
                        }
                        for (int k = 0; k < r.results; ++k)
                            ASSERT_TRUE (sameResult (got[k], want[k], false))
                                << tier().name << " " << r.name << " (" << typeName<T>() << ") n=" << n << " result " << k << ", "
                                << nameOf (rounding) << (offset < 0 ? std::string (", all aligned: ") : ", input " + std::to_string (offset) + " off the alignment: ") << describe (got[k]) << ", the model gives "
                                << describe (want[k]);
                    }
        }
    }

    template <class T>
    void checkFilterSums()
    {
        const unsigned convLanes = shapeOf ("vConv", tier().name, sizeof (T) == 8).lanes;
        const unsigned decimationLanes = shapeOf ("vDownsample", tier().name, sizeof (T) == 8).lanes;
        // Each pass takes its counts and taps from one kernel family's lane width and checks the
        // families that have this width; if both widths are equal, both flags are true.
        for (const unsigned W : { convLanes, decimationLanes })
        {
            // The set drops values that coincide at small widths: W = 2 lists 0, 1, 1, 2, 3, 7, 7
            // and leaves 0, 1, 2, 3, 7.
            const std::set<unsigned> counts { 0u, 1u, W - 1, W, W + 1, 2 * W + 3, 3 * W + 1 };
            const std::set<unsigned> taps { 0u, 1u, W - 1, W, W + 1, 2 * W + 3 };
            for (unsigned N : counts)
                for (unsigned P : taps)
                    for (Rounding rounding : allRoundings)
                        checkFilterCall<T> (N, P, W, rounding, W == convLanes, W == decimationLanes);
        }
    }

    template <class T>
    void checkFilterCall (unsigned N, unsigned P, unsigned W, Rounding rounding, bool convolution, bool decimation)
    {
        std::mt19937 rng (N * 131u + P);
        const auto filter = finiteValues<T> (P, rng);
        // Each array has one element more than needed: the filter starts at index 1, off the
        // alignment, and the outputs keep a canary at index N.
        swivel_test::AlignedBuffer<T> filterBuffer (P + 1), reversedBuffer (P + 1), out1 (N + 1), out2 (N + 1);
        const T* F = filterBuffer.place (filter, 1);
        const T canary = T (-999.25);
        auto where = [&] (const char* kernel, int extra) {
            std::ostringstream s;
            s << tier().name << " " << kernel << " (" << typeName<T>() << ") N=" << N << " P=" << P << " " << extra << ", " << nameOf (rounding);
            return s.str();
        };
        // An ASSERT inside this lambda leaves only the lambda, so the calls after a failed
        // comparison still run.
        auto compare = [&] (const T* got, const std::vector<T>& want, const std::string& what) {
            for (unsigned k = 0; k < N; ++k)
                ASSERT_TRUE (sameResult (got[k], want[k], false)) << what << " output " << k << ": " << describe (got[k]) << ", the model gives " << describe (want[k]);
            ASSERT_EQ (bitsOf (got[N]), bitsOf (canary)) << what << ": written past the last output";
        };

        if (convolution)
            for (const int stride : { 1, -1 })
            {
                // Output k reads samples k to k + P - 1, so N = 5 and P = 3 need 7 samples. With N
                // and P both 0 the unsigned N + P - 1 would wrap around, hence the test.
                const auto signal = finiteValues<T> (N + P > 0 ? N + P - 1 : 0, rng);
                const std::vector<T> reversed (filter.rbegin(), filter.rend());
                // For stride -1 the pointer starts at the end of the reversed copy and walks back,
                // so both strides meet the coefficients in the same order: with P = 3 the copy
                // holds f2, f1, f0 and taps points at f0. Without taps there is no last element to
                // step to.
                const T* taps = stride == 1 ? F : reversedBuffer.place (reversed, 0) + (P > 0 ? P - 1 : 0);
                out1.at (0)[N] = canary;
                std::vector<T> want;
                {
                    ScopedRounding settings (rounding);
                    // The strides 3 and 5 given for signal and output must have no effect: the
                    // signal holds just N + P - 1 samples, the model steps through it by 1, and
                    // the outputs are compared as consecutive elements.
                    kernels().vConv (signal.data(), 3, taps, stride, out1.at (0), 5, N, P);
                    want = firSums (signal.data(), 1, taps, stride, N, P, W, tier().fused);
                }
                compare (out1.at (0), want, where ("vConv filter stride", stride));
            }

        if (decimation)
            for (const int D : { 1, 2, 3 })
            {
                // The last output starts at (N - 1) * D and reads P samples: N = 4, D = 3 and P =
                // 5 need 14. N = 0 is handled apart because N - 1 would wrap around.
                const unsigned length = N == 0 ? 0 : (N - 1) * unsigned (D) + P;
                const auto a = finiteValues<T> (length, rng), b = finiteValues<T> (length, rng);
                out1.at (0)[N] = canary;
                out2.at (0)[N] = canary;
                std::vector<T> wantA, wantB;
                {
                    ScopedRounding settings (rounding);
                    kernels().vDownsample (a.data(), D, F, P, out1.at (0), N);
                    wantA = firSums (a.data(), D, F, 1, N, P, W, tier().fused);
                    wantB = firSums (b.data(), D, F, 1, N, P, W, tier().fused);
                }
                // This comparison has to come before the next call, which writes to out1 again.
                // wantA serves both, so the first signal of vDownsample2 must give the same bits
                // as vDownsample.
                compare (out1.at (0), wantA, where ("vDownsample factor", D));
                {
                    ScopedRounding settings (rounding);
                    kernels().vDownsample2 (a.data(), b.data(), D, F, P, out1.at (0), out2.at (0), N);
                }
                compare (out1.at (0), wantA, where ("vDownsample2 first signal, factor", D));
                compare (out2.at (0), wantB, where ("vDownsample2 second signal, factor", D));
            }
    }

    template <class T>
    void checkBiquads()
    {
        // One generator runs through all cases, so adding a section count or a length changes the
        // inputs of every later case.
        std::mt19937 rng (5);
        std::uniform_real_distribution<double> coefficient (-0.9, 0.9);
        for (const unsigned sections : { 0u, 1u, 2u, 3u, 4u, 5u, 9u })
            for (const unsigned n : { 0u, 1u, 7u, 64u })
                for (Rounding rounding : allRoundings)
                {
                    // Six coefficients and two state values per section. The extra element keeps
                    // the vectors from being empty with 0 sections, and the one in state is
                    // compared too.
                    std::vector<T> coeffs (6 * sections + 1), state (2 * sections + 1);
                    for (auto& c : coeffs)
                        c = T (coefficient (rng));
                    for (auto& s : state)
                        s = T (coefficient (rng) * 0.1);
                    auto data = finiteValues<T> (n, rng);
                    std::vector<T> wantData = data, wantState = state;
                    const unsigned half = n / 2;
                    {
                        ScopedRounding settings (rounding);
                        // The kernel gets the block in two calls and the model in one, so the
                        // state left by the first call must continue the filter exactly. n = 7
                        // splits into 3 and 4; n = 1 makes the first call empty.
                        kernels().vBiquadProcess (data.data(), half, coeffs.data(), state.data(), sections);
                        kernels().vBiquadProcess (data.data() + half, n - half, coeffs.data(), state.data(), sections);
                        biquadCascade (wantData.data(), n, coeffs.data(), wantState.data(), sections, tier().fused);
                    }
                    for (unsigned i = 0; i < n; ++i)
                        ASSERT_TRUE (sameResult (data[i], wantData[i], false)) << tier().name << " vBiquadProcess (" << typeName<T>() << ") sections=" << sections
                                                                               << " n=" << n << " sample " << i << ", " << nameOf (rounding);
                    for (size_t j = 0; j < state.size(); ++j)
                        ASSERT_TRUE (sameResult (state[j], wantState[j], false)) << tier().name << " vBiquadProcess state " << j << " sections=" << sections;
                }
    }
};
} // namespace

// A failed ASSERT ends only the check function it is in, so the double pass runs even after a
// float failure.
TEST_P (SumKernelsAgainstModels, Reductions)
{
    checkReductions<float>();
    checkReductions<double>();
}

TEST_P (SumKernelsAgainstModels, FilterSums)
{
    checkFilterSums<float>();
    checkFilterSums<double>();
}

TEST_P (SumKernelsAgainstModels, BiquadCascade)
{
    checkBiquads<float>();
    checkBiquads<double>();
}

INSTANTIATE_TEST_SUITE_P (Tiers, SumKernelsAgainstModels, ::testing::ValuesIn (modelledTiers()), swivel_test::tierTestName);
