// Element-wise kernels of the AVX tier against a scalar loop and against the
// compiler's auto-vectorised loop, aligned and one element off.
//
//   bench_elementwise --benchmark_filter=vAdd
// Pin to one core for stable figures: taskset -c 2 bench_elementwise

#include "PlainLoops.h"

#include "vector/LYRArray.h"
#include "vector/LYRTierChoice.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Built once before BENCHMARK_MAIN starts and shared by each case below. Its namespace scope lets
// the tier lambdas use it without a capture, which they need because their capture lists are
// empty.
const std::unique_ptr<LYRSIMD> avx (GetSIMDFor (7, false));

struct Operands
{
    // The 16 spare elements leave room for the misaligned runs: with a shift of one, a run of n
    // reaches index n, one past an array of exactly n.
    explicit Operands (unsigned n) : a (n + 16, 0.5f), b (n + 16, 0.25f), c (n + 16, 0.75f), out (n + 16, 0.0f) {}
    LYRArray<float> a, b, c, out;
};

// The order is part of the benchmark's arguments: runCase casts the number 0, 1 or 2 straight to
// this type, so reordering the names would relabel the results.
enum class Subject
{
    tier,
    scalarLoop,
    autoVectorised
};

// Runs one kernel in the form the arguments select. The three callables share one signature, so
// passing them in another order would still compile and swap the figures.
template <class TierCall, class ScalarCall, class VectorCall>
void runCase (benchmark::State& state, TierCall tierCall, ScalarCall scalarCall, VectorCall vectorCall)
{
    const auto n = unsigned (state.range (0));
    const bool misaligned = state.range (1) != 0;
    const auto subject = Subject (state.range (2));
    Operands ops (n);
    // Only the first input and the output move, by one float (4 bytes); b and c stay at the start
    // of their arrays, so misaligned runs mix offsets.
    const unsigned shift = misaligned ? 1 : 0;
    float* a = ops.a.data() + shift;
    float* b = ops.b.data();
    float* c = ops.c.data();
    float* out = ops.out.data() + shift;

    for (auto _ : state)
    {
        // The choice is made inside the timed loop, so its small cost falls on all three subjects
        // alike and weighs most at n = 64.
        switch (subject)
        {
            case Subject::tier: tierCall (a, b, c, out, n); break;
            case Subject::scalarLoop: scalarCall (a, b, c, out, n); break;
            case Subject::autoVectorised: vectorCall (a, b, c, out, n); break;
        }
        // Together these make the compiler assume the output is read after each pass; otherwise it
        // could drop stores that nothing uses.
        benchmark::DoNotOptimize (out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}

void arguments (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "n", "misaligned", "subject" });
    // Gives 4 x 2 x 3 = 24 runs per kernel, in the order runCase reads range (0), (1) and (2).
    for (int n : { 64, 256, 1024, 4096 })
        for (int misaligned : { 0, 1 })
            for (int subject : { 0, 1, 2 })
                b->Args ({ n, misaligned, subject });
}

void vAdd (benchmark::State& s)
{
    runCase (
        s, [] (auto a, auto b, auto, auto o, unsigned n) { avx->vAdd (a, b, o, n); },
        [] (auto a, auto b, auto, auto o, unsigned n) { scalar_loops::add (a, b, o, n); },
        [] (auto a, auto b, auto, auto o, unsigned n) { vectorised_loops::add (a, b, o, n); });
}

void vMul (benchmark::State& s)
{
    runCase (
        s, [] (auto a, auto b, auto, auto o, unsigned n) { avx->vMul (a, b, o, n); },
        [] (auto a, auto b, auto, auto o, unsigned n) { scalar_loops::mul (a, b, o, n); },
        [] (auto a, auto b, auto, auto o, unsigned n) { vectorised_loops::mul (a, b, o, n); });
}

void vsMul (benchmark::State& s)
{
    // The factor 0.7f must match in all three calls for the work to be equal; b and c go unused.
    runCase (
        s, [] (auto a, auto, auto, auto o, unsigned n) { avx->vsMul (a, 0.7f, o, n); },
        [] (auto a, auto, auto, auto o, unsigned n) { scalar_loops::scalarMul (a, 0.7f, o, n); },
        [] (auto a, auto, auto, auto o, unsigned n) { vectorised_loops::scalarMul (a, 0.7f, o, n); });
}

void vMulAdd (benchmark::State& s)
{
    runCase (
        s, [] (auto a, auto b, auto c, auto o, unsigned n) { avx->vMulAdd (a, b, c, o, n); },
        [] (auto a, auto b, auto c, auto o, unsigned n) { scalar_loops::mulAdd (a, b, c, o, n); },
        [] (auto a, auto b, auto c, auto o, unsigned n) { vectorised_loops::mulAdd (a, b, c, o, n); });
}

void vCrossfade (benchmark::State& s)
{
    runCase (
        s, [] (auto a, auto b, auto c, auto o, unsigned n) { avx->vCrossfade (a, b, c, o, n); },
        [] (auto a, auto b, auto c, auto o, unsigned n) { scalar_loops::crossfade (a, b, c, o, n); },
        [] (auto a, auto b, auto c, auto o, unsigned n) { vectorised_loops::crossfade (a, b, c, o, n); });
}
}

BENCHMARK (vAdd)->Apply (arguments);
BENCHMARK (vMul)->Apply (arguments);
BENCHMARK (vsMul)->Apply (arguments);
BENCHMARK (vMulAdd)->Apply (arguments);
BENCHMARK (vCrossfade)->Apply (arguments);

BENCHMARK_MAIN();
