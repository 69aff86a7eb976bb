// Elementary functions, clipping, distances, crossfades and convolution of
// the free functions against plain loops over the C++ library (kept scalar,
// and built at -O3 for the baseline, where the compiler may vectorise what
// needs no library call).
//
//   taskset -c 2 bench_free_functions --benchmark_filter=exponential
// Subjects: 0 the free function, 1 the scalar loop, 2 the auto-vectorised loop.

#include "Race.h"
#include "ReferenceLoops.h"

#include "vector/functions/LYRFreeFunctions.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace bench;

namespace
{
/** Arguments where the functions are at home: phases, exponents, amplitudes. */
template <typename T>
std::vector<T> arguments (unsigned n, double lo, double hi)
{
    // Maps the signal's range of -1000 to 1000 linearly onto lo to hi. With -20 and 20, an input
    // of -1000 gives -20, 0 gives 0 and 500 gives -20 + 40 * 1500 / 2000 = 10.
    auto v = signal<T> (n);
    for (auto& x : v)
        x = T (lo + (hi - lo) * (double (x) + 1000.0) / 2000.0);
    return v;
}

// The three functions are template arguments with one fixed signature. That signature picks the
// right overload for T, and each callee is known at compile time, so no function pointer has to be
// loaded inside the race.
template <typename T, void (*Function) (const T*, T*, unsigned), void (*Scalar) (const T*, T*, unsigned), void (*Vectorised) (const T*, T*, unsigned)>
void unary (benchmark::State& state, double lo, double hi)
{
    const auto x = arguments<T> (unsigned (state.range (0)), lo, hi);
    std::vector<T> out (x.size());
    race (
        state, [&] (unsigned n) { Function (x.data(), out.data(), n); }, [&] (unsigned n) { Scalar (x.data(), out.data(), n); },
        [&] (unsigned n) { Vectorised (x.data(), out.data(), n); });
}

// The range of 20 radians covers a little over three periods, so arguments of both signs and all
// quadrants occur.
template <typename T>
void sine (benchmark::State& state)
{
    unary<T, vLYR_vSin, scalar_loops::sine, vectorised_loops::sine> (state, -10, 10);
}

void cosine (benchmark::State& state)
{
    unary<float, vLYR_vCos, scalar_loops::cosine, vectorised_loops::cosine> (state, -10, 10);
}

// Results run from about 2e-9 to 4.9e8, well inside the normal range of float, so neither overflow
// nor denormals affect the timing.
template <typename T>
void exponential (benchmark::State& state)
{
    unary<T, vLYR_vExp, scalar_loops::exponential, vectorised_loops::exponential> (state, -20, 20);
}

// The lower bound is above zero, which keeps every argument in the logarithm's domain. Spacing is
// linear, so nearly all arguments are above 1.
template <typename T>
void logarithm (benchmark::State& state)
{
    unary<T, vLYR_vLog, scalar_loops::logarithm, vectorised_loops::logarithm> (state, 1e-3, 1e3);
}

// Limits at half the signal's range leave about half the values unchanged and clip about a quarter
// at each end, so both bounds matter.
void clip (benchmark::State& state)
{
    const auto x = signal<float> (unsigned (state.range (0)));
    std::vector<float> out (x.size());
    race (
        state, [&] (unsigned n) { vLYR_vClip (x.data(), -500.0f, 500.0f, out.data(), n); },
        [&] (unsigned n) { scalar_loops::clip (x.data(), -500.0f, 500.0f, out.data(), n); },
        [&] (unsigned n) { vectorised_loops::clip (x.data(), -500.0f, 500.0f, out.data(), n); });
}

void distance (benchmark::State& state)
{
    // Both arrays start from the same signal, since the seed depends only on the size. Up to
    // rounding, b is therefore a scaled by 0.003: where a is 500, b is 1.5.
    const auto a = signal<float> (unsigned (state.range (0))), b = arguments<float> (unsigned (state.range (0)), -3, 3);
    std::vector<float> out (a.size());
    race (
        state, [&] (unsigned n) { vLYR_vDist (a.data(), b.data(), out.data(), n); },
        [&] (unsigned n) { scalar_loops::distance (a.data(), b.data(), out.data(), n); },
        [&] (unsigned n) { vectorised_loops::distance (a.data(), b.data(), out.data(), n); });
}

// One weight applies to the whole block, unlike the tier benchmark's crossfade, which reads a
// weight per element.
void crossfade (benchmark::State& state)
{
    const auto a = signal<float> (unsigned (state.range (0))), b = arguments<float> (unsigned (state.range (0)), -3, 3);
    std::vector<float> out (a.size());
    race (
        state, [&] (unsigned n) { vLYR_vsCrossfade (a.data(), b.data(), 0.3f, out.data(), n); },
        [&] (unsigned n) { scalar_loops::crossfade (a.data(), b.data(), 0.3f, out.data(), n); },
        [&] (unsigned n) { vectorised_loops::crossfade (a.data(), b.data(), 0.3f, out.data(), n); });
}

/** Double convolution with p taps (the third argument); items are outputs. */
void convolution (benchmark::State& state)
{
    // The tap count comes third because race takes the size from the first argument and the
    // subject from the second.
    const auto n = unsigned (state.range (0)), p = unsigned (state.range (2));
    // Each output needs p consecutive inputs, so n outputs reach n + p - 1 elements. With n = 64
    // and p = 16 that is 79 of the 80 allocated.
    const auto a = signal<double> (n + p), f = arguments<double> (p, -1, 1);
    std::vector<double> out (n);
    // race passes only the output count; the tap count is captured, so it stays the same for all
    // three calls.
    race (
        state, [&] (unsigned count) { vLYR_vConv (a.data(), 1, f.data(), 1, out.data(), 1, count, p); },
        [&] (unsigned count) { scalar_loops::convolve (a.data(), f.data(), out.data(), count, p); },
        [&] (unsigned count) { vectorised_loops::convolve (a.data(), f.data(), out.data(), count, p); });
}
} // namespace

BENCHMARK (sine<float>)->Apply (sizesAndSubjects);
BENCHMARK (sine<double>)->Apply (sizesAndSubjects);
BENCHMARK (cosine)->Apply (sizesAndSubjects);
BENCHMARK (exponential<float>)->Apply (sizesAndSubjects);
BENCHMARK (exponential<double>)->Apply (sizesAndSubjects);
BENCHMARK (logarithm<float>)->Apply (sizesAndSubjects);
BENCHMARK (logarithm<double>)->Apply (sizesAndSubjects);
BENCHMARK (clip)->Apply (sizesAndSubjects);
BENCHMARK (distance)->Apply (sizesAndSubjects);
BENCHMARK (crossfade)->Apply (sizesAndSubjects);
// Registered by hand because sizesAndSubjects supplies only two arguments and this case reads a
// third. Four sizes, three subjects and two tap counts give 24 cases.
BENCHMARK (convolution)->ArgNames ({ "n", "subject", "p" })->ArgsProduct ({ { 64, 256, 1024, 4096 }, { 0, 1, 2 }, { 16, 64 } });
