// Reductions, the biquad cascade and the table lookup of the AVX tier against
// plain scalar loops (kept scalar: the compiler may not vectorise them).
//
//   bench_kernel_families --benchmark_filter=dotProduct
// Items are elements (samples for the biquad), so items/s gives ns per element.

#include "vector/LYRArray.h"
#include "vector/LYRTierChoice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
// Created during static initialisation and used by the cases when their tier argument is 1; with 0
// they call the scalar functions below.
const std::unique_ptr<LYRSIMD> avx (GetSIMDFor (7, false));

// The optimize attribute turns off loop vectorisation for the marked function alone, whatever
// flags the file is built with. The noinline part matters too: a body inlined into a benchmark
// would be compiled under that caller's settings.
#define SCALAR_LOOP __attribute__ ((noinline, optimize ("no-tree-vectorize")))

SCALAR_LOOP double scalarDot (const double* a, const double* b, unsigned n)
{
    double s = 0;
    for (unsigned i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

// Accumulates in float, rounding at each step, so that it is the counterpart of the float kernel
// and not of the double one.
SCALAR_LOOP float scalarDotFloat (const float* a, const float* b, unsigned n)
{
    float s = 0;
    for (unsigned i = 0; i < n; ++i)
        s += a[i] * b[i];
    return s;
}

SCALAR_LOOP float scalarSumSq (const float* a, unsigned n)
{
    float s = 0;
    for (unsigned i = 0; i < n; ++i)
        s += a[i] * a[i];
    return s;
}

// Filters data in place through the sections in series, each one's output feeding the next. A
// section has six coefficients, of which index 3 is not read, and two state values that carry over
// to the next call. With the coefficients of biquadDouble, zero state and an input of 1, y is 0.2,
// s[0] becomes 0.35 + 0.9 * 0.2 = 0.53 and s[1] becomes -0.15 - 0.4 * 0.2 = -0.23; a following 0
// then gives 0.53.
SCALAR_LOOP void scalarBiquad (double* data, unsigned n, const double* c, double* state, unsigned sections)
{
    for (unsigned i = 0; i < n; ++i)
    {
        double x = data[i];
        for (unsigned j = 0; j < sections; ++j)
        {
            const double* k = c + 6 * j;
            double* s = state + 2 * j;
            const double y = k[0] * x + s[0];
            // Needs the old s[1], so it must come before the line that overwrites it.
            s[0] = (k[1] * x + s[1]) - k[4] * y;
            s[1] = k[2] * x - k[5] * y;
            x = y;
        }
        data[i] = x;
    }
}

// Interpolates linearly in t at scale * x + offset and holds the end entries outside the table. L
// must be at least 1. With scale and offset 100, x = 0.125 gives p = 112.5, the mean of t[112] and
// t[113].
SCALAR_LOOP void scalarTabi (const double* x, double scale, double offset, const double* t, unsigned L, double* out, unsigned n)
{
    const double u = double (L - 1);
    for (unsigned i = 0; i < n; ++i)
    {
        const double p = scale * x[i] + offset;
        if (p < 0)
            out[i] = t[0];
        else if (p < u)
        {
            // Here p is at least 0 and below L - 1, so the truncation is a floor and q + 1 is at
            // most the last index. A NaN fails both comparisons and takes the last entry instead.
            const unsigned q = unsigned (p);
            const double f = p - q;
            out[i] = (1 - f) * t[q] + f * t[q + 1];
        }
        else
            out[i] = t[L - 1];
    }
}

// Fills n + 8 elements in equal steps, the last 8 being spare. The end value is not reached: for n
// = 64 from -1 to 1 the step is 2/72, and element 63 is 0.75.
template <typename T>
LYRArray<T> ramp (unsigned n, double from, double to)
{
    LYRArray<T> a (n + 8, false);
    for (unsigned i = 0; i < n + 8; ++i)
        a[i] = T (from + (to - from) * i / double (n + 8));
    return a;
}

void sizes (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "n", "tier" });
    for (int n : { 64, 256, 1024, 4096 })
        for (int tier : { 1, 0 })
            b->Args ({ n, tier });
}

void dotProductDouble (benchmark::State& state)
{
    const auto n = unsigned (state.range (0));
    const auto a = ramp<double> (n, -1, 1), b = ramp<double> (n, 2, -3);
    double out = 0;
    for (auto _ : state)
    {
        // Tested on each pass for both tiers, so the branch adds the same small cost to either
        // figure.
        if (state.range (1))
            avx->dotProduct (a.data(), b.data(), &out, n);
        else
            out = scalarDot (a.data(), b.data(), n);
        // Inputs stay the same from pass to pass, so without this the compiler could discard the
        // unused result.
        benchmark::DoNotOptimize (out);
    }
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}

void dotProductFloat (benchmark::State& state)
{
    const auto n = unsigned (state.range (0));
    const auto a = ramp<float> (n, -1, 1), b = ramp<float> (n, 2, -3);
    float out = 0;
    for (auto _ : state)
    {
        // The float pointers select the single-precision form of the kernel, so out has to be a
        // float as well.
        if (state.range (1))
            avx->dotProduct (a.data(), b.data(), &out, n);
        else
            out = scalarDotFloat (a.data(), b.data(), n);
        benchmark::DoNotOptimize (out);
    }
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}

void sumSqFloat (benchmark::State& state)
{
    const auto n = unsigned (state.range (0));
    const auto a = ramp<float> (n, -1, 1);
    float out = 0;
    for (auto _ : state)
    {
        if (state.range (1))
            avx->sumSq (a.data(), &out, n);
        else
            out = scalarSumSq (a.data(), n);
        benchmark::DoNotOptimize (out);
    }
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}

void biquadDouble (benchmark::State& state)
{
    const auto n = unsigned (state.range (0));
    const auto sections = unsigned (state.range (2));
    LYRArray<double> data = ramp<double> (n, -1, 1);
    // Sized to the layout scalarBiquad indexes: six coefficients and two delays per section.
    LYRArray<double> coeffs (6 * sections, true), delays (2 * sections, true);
    for (unsigned j = 0; j < sections; ++j)
    {
        const double c[6] = { 0.2, 0.35, -0.15, 1, -0.9, 0.4 };
        for (int k = 0; k < 6; ++k)
            coeffs[6 * j + unsigned (k)] = c[k];
    }
    for (auto _ : state)
    {
        if (state.range (1))
            avx->vBiquadProcess (data.data(), n, coeffs.data(), delays.data(), sections);
        else
            scalarBiquad (data.data(), n, coeffs.data(), delays.data(), sections);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}

void tabiDouble (benchmark::State& state)
{
    // the panner's spectral weight lookup: 201 entries, scale 100, offset 100
    const auto n = unsigned (state.range (0));
    // Positions run from -20 upwards, so the lower clamp and the interpolation are both exercised.
    // The upper clamp needs the longer runs: at n = 64 the last position is 190, at n = 256 about
    // 212, past the last index 200.
    const auto x = ramp<double> (n, -1.2, 1.2);
    const auto table = ramp<double> (201, 0, 1);
    LYRArray<double> out (n + 8, true);
    for (auto _ : state)
    {
        if (state.range (1))
            avx->vTabi (x.data(), 100.0, 100.0, table.data(), 201, out.data(), n);
        else
            scalarTabi (x.data(), 100.0, 100.0, table.data(), 201, out.data(), n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}

// Varies the number of sections at a fixed 512 samples. Only this list supplies the third argument
// that biquadDouble reads as range (2), so that case cannot be registered with sizes.
void biquadSizes (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "n", "tier", "sections" });
    for (int sections : { 1, 2, 4 })
        for (int tier : { 1, 0 })
            b->Args ({ 512, tier, sections });
}
} // namespace

BENCHMARK (dotProductDouble)->Apply (sizes);
BENCHMARK (dotProductFloat)->Apply (sizes);
BENCHMARK (sumSqFloat)->Apply (sizes);
BENCHMARK (tabiDouble)->Apply (sizes);
BENCHMARK (biquadDouble)->Apply (biquadSizes);

BENCHMARK_MAIN();
