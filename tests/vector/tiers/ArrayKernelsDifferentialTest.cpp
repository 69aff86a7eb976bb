// Every element-wise kernel of every tier this processor runs against its
// scalar model, bit for bit: every count from 0 to three steps and one; then,
// for a few counts around the steps, each array moved one element off the
// alignment in turn and each allowed in-place call, under the default MXCSR,
// under DAZ|FTZ and rounding upward. A canary follows element n of every
// output, and no kernel may change the MXCSR control bits.

#include "ArrayKernels.h"
#include "KernelShapes.h"

#include "support/KernelTestArrays.h"
#include "support/VectorTiers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

using namespace tiermodels;

namespace
{
/** Where the arrays of one call lie. */
struct Placement
{
    // Indexes the inputs first, then the outputs; -1 leaves every array on the alignment.
    int offsetArray = -1; // this array starts one element after the alignment
    int inPlace = -1;     // index into the kernel's in-place pairs
};

// Both patterns are NaNs, and a NaN compares unequal even to itself, so the end check in runOnce
// compares bits instead of values.
template <class T>
T canaryValue()
{
    return fromBits<T> (sizeof (T) == 4 ? Bits<T> (0x7FBADBAD) : Bits<T> (0x7FF4BADBADBADBADull));
}

/** Runs one call and compares it with the model; returns what went wrong. */
template <class T>
std::string runOnce (const swivel_test::VectorTier& tier, const LYRSIMD& kernels, const ArrayKernel<T>& k, unsigned n, Placement where,
                     Rounding rounding)
{
    const Shape shape = shapeOf (k.shape, tier.name, sizeof (T) == 8);
    // Elements below nv are held to the model's main-part result, the rest to its tail result.
    const unsigned nv = mainPartLength (shape, n, k.interleaved != 0);
    const int arrays = k.inputs + k.outputs;

    // The seed depends on label, count and placement but not on the rounding, so a case meets the
    // same inputs under each setting. The + 1 turns the default -1 into 0.
    std::mt19937 rng (unsigned (std::hash<std::string> {}(k.label)) + 7919u * n + 31u * unsigned (where.offsetArray + 1) + unsigned (where.inPlace + 1));
    std::vector<std::vector<T>> in (size_t (k.inputs));
    for (int a = 0; a < k.inputs; ++a)
        in[size_t (a)] = k.values (n * k.valuesPerElement (a), rng);

    int aliasOutput = -1, aliasInput = -1;
    if (where.inPlace >= 0)
    {
        std::tie (aliasOutput, aliasInput) = k.inPlace[size_t (where.inPlace)];
        // The kernel will find the seeded output's starting values in the memory shared with
        // aliasInput, so the model's copy of the seed has to hold those same values; otherwise the
        // two would compute from different data.
        for (const auto& [output, source] : k.seeds)
            if (output == aliasOutput)
                in[size_t (source)] = in[size_t (aliasInput)];
    }

    std::vector<swivel_test::AlignedBuffer<T>> buffers;
    std::vector<T*> array (size_t (arrays), nullptr);
    for (int a = 0; a < arrays; ++a)
    {
        // Two spare values: one for the shift by one element, one for the canary. With n = 5 and
        // two values per element the buffer holds 12; a shifted array uses 1 to 10 and its canary
        // sits at 11.
        buffers.emplace_back (n * k.valuesPerElement (a) + 2);
        array[size_t (a)] = buffers.back().at (where.offsetArray == a ? 1u : 0u);
    }
    for (int a = 0; a < k.inputs; ++a)
        std::copy (in[size_t (a)].begin(), in[size_t (a)].end(), array[size_t (a)]);
    for (int o = k.inputs; o < arrays; ++o)
    {
        T* out = array[size_t (o)];
        // The filler makes an element the kernel skips show up as a mismatch; a seed, where there
        // is one, replaces it.
        std::fill (out, out + n * k.valuesPerElement (o), T (12345));
        for (const auto& [output, source] : k.seeds)
            if (output == o)
                std::copy (in[size_t (source)].begin(), in[size_t (source)].end(), out);
        if (o == aliasOutput)
            array[size_t (o)] = array[size_t (aliasInput)];
        // Written only after the pointer may have moved to the input's array, so an in-place call
        // has its canary behind the memory it really writes.
        array[size_t (o)][n * k.valuesPerElement (o)] = canaryValue<T>();
    }

    std::vector<std::vector<T>> want (size_t (k.outputs));
    {
        // The settings stay in force for the model too, so its scalar arithmetic runs under the
        // same rounding as the kernel; the block ends before the comparison.
        ScopedRounding settings (rounding);
        const unsigned control = _mm_getcsr() & ~0x3Fu; // all but the exception flags
        k.run (kernels, array.data(), n);
        if ((_mm_getcsr() & ~0x3Fu) != control)
            return k.label + " changed the MXCSR control bits";

        std::vector<T> element, result (size_t (2 * k.outputs));
        for (int o = 0; o < k.outputs; ++o)
            want[size_t (o)].resize (n * k.valuesPerElement (k.inputs + o));
        for (unsigned i = 0; i < n; ++i)
        {
            element.clear();
            for (int a = 0; a < k.inputs; ++a)
                for (unsigned v = 0; v < k.valuesPerElement (a); ++v)
                    element.push_back (in[size_t (a)][i * k.valuesPerElement (a) + v]);
            k.model (element.data(), result.data(), i < nv, tier.fused);
            // r runs on across the outputs because the model packs its results: two real outputs
            // take results 0 and 1, and so does one complex output.
            for (int o = 0, r = 0; o < k.outputs; ++o)
                for (unsigned v = 0; v < k.valuesPerElement (k.inputs + o); ++v)
                    want[size_t (o)][i * k.valuesPerElement (k.inputs + o) + v] = result[size_t (r++)];
        }
    }

    // Called only on a failure. aliasOutput counts inputs and outputs together, whereas the
    // comparison messages below number the outputs from 0.
    auto where_ = [&] {
        std::ostringstream s;
        s << tier.name << " " << k.label << " (" << (sizeof (T) == 4 ? "float" : "double") << ") n=" << n << " main part " << nv << ", "
          << nameOf (rounding);
        if (where.offsetArray >= 0)
            s << ", array " << where.offsetArray << " one element off";
        if (where.inPlace >= 0)
            s << ", output " << aliasOutput << " in place of input " << aliasInput;
        return s.str();
    };
    for (int o = 0; o < k.outputs; ++o)
    {
        const T* got = array[size_t (k.inputs + o)];
        const auto& w = want[size_t (o)];
        for (size_t j = 0; j < w.size(); ++j)
            if (! sameResult (got[j], w[j], k.exactNaN))
                return where_() + ": output " + std::to_string (o) + " value " + std::to_string (j) + " is " + describe (got[j]) + ", the model gives "
                       + describe (w[j]);
        // w.size() is n times the values per element, the index where the canary was put. With n =
        // 0 the loop above is empty and this still catches a stray write.
        if (bitsOf (got[w.size()]) != bitsOf (canaryValue<T>()))
            return where_() + ": output " + std::to_string (o) + " written past its end";
    }
    return {};
}

std::vector<unsigned> everyCount (unsigned step)
{
    std::vector<unsigned> counts (3 * step + 2);
    for (unsigned n = 0; n < counts.size(); ++n)
        counts[n] = n;
    return counts;
}

// The set sorts the counts and merges equal ones: step 4 gives 0, 1, 3, 4, 5, 11, 13. The step
// must be at least 1, since step - 1 would wrap at 0.
std::vector<unsigned> countsAroundTheSteps (unsigned step)
{
    const std::set<unsigned> counts { 0u, 1u, step - 1, step, step + 1, 2 * step + 3, 3 * step + 1 };
    return { counts.begin(), counts.end() };
}

class ArrayKernelsAgainstModels : public swivel_test::TierTest
{
protected:
    template <class T>
    void check (const std::vector<ArrayKernel<T>>& kernelList)
    {
        for (const auto& k : kernelList)
        {
            const Shape shape = shapeOf (k.shape, tier().name, sizeof (T) == 8);
            // A plain loop has no step to go by, so 8 is used. An interleaved complex element
            // takes two values, which halves the count; max keeps a halved 1 from becoming 0.
            const unsigned step = shape.plainLoop() ? 8u : std::max (1u, k.interleaved != 0 ? shape.elementsPerStep() / 2 : shape.elementsPerStep());
            // Holds the first failure; once it is set, the remaining runs of this kernel are
            // skipped, and the next kernel starts afresh.
            std::string failure;
            for (unsigned n : everyCount (step))
                if (failure.empty())
                    failure = runOnce (tier(), kernels(), k, n, {}, Rounding::standard);

            for (unsigned n : countsAroundTheSteps (step))
                for (Rounding r : allRoundings)
                {
                    std::vector<Placement> placements;
                    // Under the standard setting the loop over everyCount has already made aligned
                    // calls with separate outputs.
                    if (r != Rounding::standard)
                        placements.push_back ({});
                    for (int a = 0; a < k.inputs + k.outputs; ++a)
                        if (a >= k.inputs || ! k.seedOnly (a))
                            placements.push_back ({ a, -1 });
                    for (int p = 0; p < int (k.inPlace.size()); ++p)
                        placements.push_back ({ -1, p });
                    for (const auto& where : placements)
                        if (failure.empty())
                            failure = runOnce (tier(), kernels(), k, n, where, r);
                }
            EXPECT_EQ (failure, "");
        }
    }
};
} // namespace

TEST_P (ArrayKernelsAgainstModels, Arithmetic)
{
    check (arithmeticKernels<float>());
    check (arithmeticKernels<double>());
}

TEST_P (ArrayKernelsAgainstModels, SelectionRoundingAndShaping)
{
    check (shapingKernels<float>());
    check (shapingKernels<double>());
}

TEST_P (ArrayKernelsAgainstModels, TableLookups)
{
    check (lookupKernels<float>());
    check (lookupKernels<double>());
}

TEST_P (ArrayKernelsAgainstModels, Complex)
{
    check (complexKernels<float>());
    check (complexKernels<double>());
}

INSTANTIATE_TEST_SUITE_P (Tiers, ArrayKernelsAgainstModels, ::testing::ValuesIn (modelledTiers()), swivel_test::tierTestName);
