#pragma once

// What the free-function benchmarks share: the three subjects raced on the
// same data, the sizes, and a signal to work on.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace bench
{
enum Subject
{
    freeFunction,
    scalarLoop,
    autoVectorised
};

template <typename T>
std::vector<T> signal (unsigned n)
{
    std::mt19937 rng (n);
    std::uniform_real_distribution<double> d (-1000.0, 1000.0);
    std::vector<T> v (n);
    for (auto& x : v)
        x = T (d (rng));
    return v;
}

inline void sizesAndSubjects (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "n", "subject" });
    for (int n : { 64, 256, 1024, 4096 })
        for (int subject : { freeFunction, scalarLoop, autoVectorised })
            b->Args ({ n, subject });
}

/** Runs one of three calls per iteration over the same data. */
template <class Function, class Scalar, class Vectorised>
void race (benchmark::State& state, Function function, Scalar scalar, Vectorised vectorised)
{
    const auto n = unsigned (state.range (0));
    const auto subject = Subject (state.range (1));
    for (auto _ : state)
    {
        switch (subject)
        {
            case freeFunction: function (n); break;
            case scalarLoop: scalar (n); break;
            case autoVectorised: vectorised (n); break;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed (int64_t (state.iterations()) * n);
}

} // namespace bench
