// Free vector functions against the plain loops that compute the same thing:
// kept scalar, and auto-vectorised for the same baseline target. Items are
// elements, so the time per iteration divided by n is the time per element.
//
//   taskset -c 2 bench_free_functions --benchmark_filter=sum
// Subjects: 0 the free function, 1 the scalar loop, 2 the auto-vectorised loop.
// This file: statistics, conversions, running sums and the cost of forwarding.

#include "Race.h"
#include "ReferenceLoops.h"

#include "vector/LYRTierChoice.h"
#include "vector/functions/LYRFreeFunctions.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace bench;

namespace
{
// The free function returns its result through a pointer and the loops by value. Each result goes
// to DoNotOptimize, since nothing else reads it.
template <typename T>
void sum (benchmark::State& state)
{
    // The signal is seeded with its length, so all three subjects at one size see the same data.
    const auto x = signal<T> (unsigned (state.range (0)));
    T out = 0;
    race (
        state, [&] (unsigned n) { vLYR_sum (x.data(), &out, n); benchmark::DoNotOptimize (out); },
        [&] (unsigned n) { benchmark::DoNotOptimize (scalar_loops::sum (x.data(), n)); },
        [&] (unsigned n) { benchmark::DoNotOptimize (vectorised_loops::sum (x.data(), n)); });
}

// All three subjects also deliver the maximum through the pointer. Only the index is pinned
// explicitly; ClobberMemory in race covers what is written to memory.
void maxIndex (benchmark::State& state)
{
    const auto x = signal<float> (unsigned (state.range (0)));
    float max = 0;
    int index = 0;
    race (
        state, [&] (unsigned n) { vLYR_maxIndex (x.data(), &max, &index, vLYR_Index_First, n); benchmark::DoNotOptimize (index); },
        [&] (unsigned n) { benchmark::DoNotOptimize (scalar_loops::maxIndex (x.data(), n, &max)); },
        [&] (unsigned n) { benchmark::DoNotOptimize (vectorised_loops::maxIndex (x.data(), n, &max)); });
}

// Rounds toward zero, so -2.7 becomes -2. The signal stays within 1000 of zero, so every value
// fits an int.
void floatToIntTruncate (benchmark::State& state)
{
    const auto x = signal<float> (unsigned (state.range (0)));
    std::vector<int> out (x.size());
    race (
        state, [&] (unsigned n) { vLYR_vCopy (x.data(), out.data(), n, vLYR_Round_Truncate); },
        [&] (unsigned n) { scalar_loops::truncateToInt (x.data(), out.data(), n); },
        [&] (unsigned n) { vectorised_loops::truncateToInt (x.data(), out.data(), n); });
}

// The same data and types as the truncating case, so the two timings differ only by rounding mode:
// 2.7 becomes 3 here and 2 there.
void floatToIntNearest (benchmark::State& state)
{
    const auto x = signal<float> (unsigned (state.range (0)));
    std::vector<int> out (x.size());
    race (
        state, [&] (unsigned n) { vLYR_vCopy (x.data(), out.data(), n, vLYR_Round_Nearest); },
        [&] (unsigned n) { scalar_loops::roundToInt (x.data(), out.data(), n); },
        [&] (unsigned n) { vectorised_loops::roundToInt (x.data(), out.data(), n); });
}

// No rounding mode is passed, which selects the narrowing overload from double to float.
void doubleToFloat (benchmark::State& state)
{
    const auto x = signal<double> (unsigned (state.range (0)));
    std::vector<float> out (x.size());
    race (
        state, [&] (unsigned n) { vLYR_vCopy (x.data(), out.data(), n); },
        [&] (unsigned n) { scalar_loops::toFloat (x.data(), out.data(), n); },
        [&] (unsigned n) { vectorised_loops::toFloat (x.data(), out.data(), n); });
}

// A running sum carries a value from each element to the next, a dependency that makes it harder
// to vectorise than the element-wise cases.
void runningSum (benchmark::State& state)
{
    const auto x = signal<float> (unsigned (state.range (0)));
    std::vector<float> out (x.size());
    race (
        state, [&] (unsigned n) { vLYR_vRunningSum (x.data(), 0.5f, out.data(), n); },
        [&] (unsigned n) { scalar_loops::runningSum (x.data(), 0.5f, out.data(), n); },
        [&] (unsigned n) { vectorised_loops::runningSum (x.data(), 0.5f, out.data(), n); });
}

/** The cost of forwarding: vLYR_vsMul against the active tier's kernel
    called directly (subject 1). */
void forwardingOverhead (benchmark::State& state)
{
    // Does not use race, because its second argument means something else here: 0 goes through the
    // free function, 1 straight to the tier.
    const auto n = unsigned (state.range (0));
    const auto x = signal<float> (n);
    std::vector<float> out (n);
    // Looked up once before timing, so the direct call carries no lookup cost and the difference
    // between the two cases is what the free function adds.
    const LYRSIMD& tier = vLYR_tier();
    const bool direct = state.range (1) != 0;
    for (auto _ : state)
    {
        // The branch is taken inside the loop for both cases, so its small cost falls on both
        // alike.
        if (direct)
            tier.vsMul (x.data(), 0.5f, out.data(), n);
        else
            vLYR_vsMul (x.data(), 0.5f, out.data(), n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}
} // namespace

// Each registration expands to 12 cases, four sizes by three subjects. The subject number must
// stay the second argument, as race reads it from there.
BENCHMARK (sum<float>)->Apply (sizesAndSubjects);
BENCHMARK (sum<double>)->Apply (sizesAndSubjects);
BENCHMARK (maxIndex)->Apply (sizesAndSubjects);
BENCHMARK (floatToIntTruncate)->Apply (sizesAndSubjects);
BENCHMARK (floatToIntNearest)->Apply (sizesAndSubjects);
BENCHMARK (doubleToFloat)->Apply (sizesAndSubjects);
BENCHMARK (runningSum)->Apply (sizesAndSubjects);
// Starts at a single element, where a fixed cost per call weighs most; at 256 elements the same
// cost is spread over 256 items.
BENCHMARK (forwardingOverhead)->ArgNames ({ "n", "direct" })->ArgsProduct ({ { 1, 16, 64, 256 }, { 0, 1 } });

// Supplies main for the whole bench_free_functions program, including the cases registered in
// PlatformFunctionsBench.cpp, which must not define another.
BENCHMARK_MAIN();
