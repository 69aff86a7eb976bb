#include "platform/accelerate/RunningSums.h"

#include <algorithm>
#include <cstddef>

namespace accelerate
{
namespace
{
template <typename T>
void runningSumOf (const T* x, T scale, T* out, unsigned n)
{
    if (n == 0)
        return;
    T total = T (0);
    out[0] = total;
    for (std::size_t k = 1; k < n; ++k)
    {
        total = total + scale * x[k];
        out[k] = total;
    }
}

/** Outputs are formed a group at a time in a local array, which the compiler
    keeps in vector registers: each output adds its window in order. A group
    is stored only after all its inputs have been read, and later groups read
    only elements not yet written, so out may be x. */
template <typename T>
void slidingWindowSumOf (const T* x, T* out, unsigned n, unsigned window)
{
    constexpr std::size_t group = 64;
    for (std::size_t first = 0; first < n; first += group)
    {
        const std::size_t count = std::min<std::size_t> (group, n - first);
        T sums[group] = {};
        for (std::size_t j = 0; j < window; ++j)
        {
            const T* in = x + first + j;
            for (std::size_t k = 0; k < count; ++k)
                sums[k] += in[k];
        }
        std::copy (sums, sums + count, out + first);
    }
}
}

void runningSum (const float* x, float scale, float* out, unsigned n) { runningSumOf (x, scale, out, n); }
void runningSum (const double* x, double scale, double* out, unsigned n) { runningSumOf (x, scale, out, n); }
void slidingWindowSum (const float* x, float* out, unsigned n, unsigned window) { slidingWindowSumOf (x, out, n, window); }
void slidingWindowSum (const double* x, double* out, unsigned n, unsigned window) { slidingWindowSumOf (x, out, n, window); }

}
