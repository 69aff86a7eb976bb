// The FFT transforms of N = 64 … 65536 points, complex and real, float and
// double, against FFTW's split-array guru interface where FFTW is installed
// (plans made with FFTW_ESTIMATE and with FFTW_MEASURE).
//
//   taskset -c 2 bench_fft --benchmark_filter=1024
// Time per iteration is one forward transform; the counter "flops" is
// 5·N·log2 N divided by that time, the usual figure of merit for complex and
// real transforms alike.

#include "vector/fft/LYRFFT.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#if SWIVEL_BENCH_FFTW
#include <fftw3.h>
#endif

namespace
{
// Draws in double and converts afterwards, so float and double runs get the same sequence up to
// rounding. A fixed seed makes the input repeatable and equal for both libraries.
template <typename T>
std::vector<T> noise (size_t n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<double> d (-1.0, 1.0);
    std::vector<T> v (n);
    for (auto& x : v)
        x = T (d (rng));
    return v;
}

/** Noise into existing storage (a plan keeps pointing at it). */
template <typename T>
void fill (std::vector<T>& v, unsigned seed)
{
    // Copied element by element into the same buffer; replacing the vector's storage would leave
    // the plan with a stale pointer.
    const auto values = noise<T> (v.size(), seed);
    std::copy (values.begin(), values.end(), v.begin());
}

void countFlops (benchmark::State& state, size_t n)
{
    // For n = 1024 this is 5 * 1024 * 10 = 51200 operations per transform.
    const double perTransform = 5.0 * double (n) * std::log2 (double (n));
    // kIsRate divides the total by the elapsed time. At one microsecond per 1024-point transform
    // the counter shows 51.2 billion per second.
    state.counters["flops"] = benchmark::Counter (perTransform * double (state.iterations()), benchmark::Counter::kIsRate);
}

template <typename T>
void oursComplex (benchmark::State& state)
{
    const auto n = unsigned (state.range (0));
    // Different seeds keep the real and imaginary parts from being identical.
    auto re = noise<T> (n, 1), im = noise<T> (n, 2);
    std::vector<T> outRe (n), outIm (n);
    // Constructed outside the timed loop, so only the execution is measured, as with the FFTW
    // plans below.
    vLYR_FFT::Fwd_CtoC<T> fft (n);
    for (auto _ : state)
    {
        fft.executeRaw (re.data(), im.data(), outRe.data(), outIm.data());
        benchmark::ClobberMemory();
    }
    countFlops (state, n);
}

template <typename T>
void oursReal (benchmark::State& state)
{
    const auto n = unsigned (state.range (0));
    auto x = noise<T> (n, 1);
    // Half the length for each output part, one element less than the FFTW buffers below: 32
    // against 33 for n = 64.
    std::vector<T> re (n / 2), im (n / 2);
    vLYR_FFT::Fwd_RtoC<T> fft (n);
    for (auto _ : state)
    {
        fft.executeRaw (x.data(), re.data(), im.data());
        benchmark::ClobberMemory();
    }
    countFlops (state, n);
}

#if SWIVEL_BENCH_FFTW
/** FFTW's calls for one precision. */
template <typename T>
struct Fftw;

// The two specialisations differ only in the fftw_ and fftwf_ prefixes, which lets the benchmarks
// below be written once for both precisions.
template <>
struct Fftw<double>
{
    using Plan = fftw_plan;
    static Plan complexPlan (int n, double* ri, double* ii, double* ro, double* io, unsigned flags)
    {
        // One dimension of n points with input and output strides of 1. The rank of 0 with a null
        // pointer in the next call means a single transform, not a batch.
        fftw_iodim dim { n, 1, 1 };
        // The split interface takes no direction argument: real before imaginary gives the forward
        // transform, and swapping the parts on both sides would give the backward one.
        return fftw_plan_guru_split_dft (1, &dim, 0, nullptr, ri, ii, ro, io, flags);
    }
    static Plan realPlan (int n, double* in, double* ro, double* io, unsigned flags)
    {
        fftw_iodim dim { n, 1, 1 };
        return fftw_plan_guru_split_dft_r2c (1, &dim, 0, nullptr, in, ro, io, flags);
    }
    // Works on the arrays named when the plan was made, so those vectors must outlive the plan and
    // must not be resized.
    static void execute (Plan p) { fftw_execute (p); }
    static void destroy (Plan p) { fftw_destroy_plan (p); }
};

template <>
struct Fftw<float>
{
    using Plan = fftwf_plan;
    static Plan complexPlan (int n, float* ri, float* ii, float* ro, float* io, unsigned flags)
    {
        fftwf_iodim dim { n, 1, 1 };
        return fftwf_plan_guru_split_dft (1, &dim, 0, nullptr, ri, ii, ro, io, flags);
    }
    static Plan realPlan (int n, float* in, float* ro, float* io, unsigned flags)
    {
        fftwf_iodim dim { n, 1, 1 };
        return fftwf_plan_guru_split_dft_r2c (1, &dim, 0, nullptr, in, ro, io, flags);
    }
    static void execute (Plan p) { fftwf_execute (p); }
    static void destroy (Plan p) { fftwf_destroy_plan (p); }
};

// Used as a template argument, so the planning mode shows in the benchmark name.
enum class Planning
{
    estimate = FFTW_ESTIMATE,
    measure = FFTW_MEASURE
};

/** A plan made before the input is filled (FFTW_MEASURE overwrites it). */
template <typename T, Planning P>
void fftwComplex (benchmark::State& state)
{
    const auto flags = unsigned (P);
    const auto n = unsigned (state.range (0));
    std::vector<T> re (n), im (n), outRe (n), outIm (n);
    // Planning happens before the timed loop, so even the slower FFTW_MEASURE search costs nothing
    // in the result.
    auto plan = Fftw<T>::complexPlan (int (n), re.data(), im.data(), outRe.data(), outIm.data(), flags);
    fill (re, 1);
    fill (im, 2);
    for (auto _ : state)
    {
        Fftw<T>::execute (plan);
        benchmark::ClobberMemory();
    }
    Fftw<T>::destroy (plan);
    countFlops (state, n);
}

template <typename T, Planning P>
void fftwReal (benchmark::State& state)
{
    const auto flags = unsigned (P);
    const auto n = unsigned (state.range (0));
    // A real transform of n points has n / 2 + 1 distinct bins, from 0 to n / 2 inclusive, and
    // FFTW writes all of them.
    std::vector<T> x (n), re (n / 2 + 1), im (n / 2 + 1);
    auto plan = Fftw<T>::realPlan (int (n), x.data(), re.data(), im.data(), flags);
    fill (x, 1);
    for (auto _ : state)
    {
        Fftw<T>::execute (plan);
        benchmark::ClobberMemory();
    }
    Fftw<T>::destroy (plan);
    countFlops (state, n);
}
#endif

void lengths (benchmark::internal::Benchmark* b)
{
    // Doubles from 64 to 65536, giving 11 lengths, all powers of two.
    b->RangeMultiplier (2)->Range (64, 65536);
}
} // namespace

BENCHMARK (oursComplex<float>)->Apply (lengths);
BENCHMARK (oursComplex<double>)->Apply (lengths);
BENCHMARK (oursReal<float>)->Apply (lengths);
BENCHMARK (oursReal<double>)->Apply (lengths);

#if SWIVEL_BENCH_FFTW
// The two template arguments are passed to the macro separately, so no comma has to sit inside the
// function name.
BENCHMARK_TEMPLATE (fftwComplex, float, Planning::estimate)->Apply (lengths);
BENCHMARK_TEMPLATE (fftwComplex, double, Planning::estimate)->Apply (lengths);
BENCHMARK_TEMPLATE (fftwReal, float, Planning::estimate)->Apply (lengths);
BENCHMARK_TEMPLATE (fftwReal, double, Planning::estimate)->Apply (lengths);
BENCHMARK_TEMPLATE (fftwComplex, float, Planning::measure)->Apply (lengths);
BENCHMARK_TEMPLATE (fftwComplex, double, Planning::measure)->Apply (lengths);
BENCHMARK_TEMPLATE (fftwReal, float, Planning::measure)->Apply (lengths);
BENCHMARK_TEMPLATE (fftwReal, double, Planning::measure)->Apply (lengths);
#endif

BENCHMARK_MAIN();
