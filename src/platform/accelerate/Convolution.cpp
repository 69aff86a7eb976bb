#include "platform/accelerate/Convolution.h"

#include <algorithm>
#include <cstddef>

namespace accelerate
{
namespace
{
/** Unit strides: the outputs are formed a block at a time in place, a few
    filter taps per pass across the block (multiply-adds over contiguous
    arrays, which the compiler vectorises), each output adding its products
    in increasing tap order. The block stays in the first-level cache while
    its taps are added; several taps per pass save loads and stores of the
    partial sums. */
template <typename T>
void convolveContiguous (const T* a, const T* f, std::ptrdiff_t strideF, T* out, unsigned n, unsigned p)
{
    constexpr std::size_t block = 2048 / sizeof (T);
    for (std::size_t first = 0; first < n; first += block)
    {
        const std::size_t count = std::min<std::size_t> (block, n - first);
        T* __restrict sums = out + first;
        std::fill (sums, sums + count, T (0));
        std::size_t j = 0;
        for (; j + 4 <= p; j += 4)
        {
            const T t0 = f[std::ptrdiff_t (j) * strideF], t1 = f[std::ptrdiff_t (j + 1) * strideF];
            const T t2 = f[std::ptrdiff_t (j + 2) * strideF], t3 = f[std::ptrdiff_t (j + 3) * strideF];
            const T* __restrict in = a + first + j;
            for (std::size_t k = 0; k < count; ++k)
                sums[k] = (((sums[k] + in[k] * t0) + in[k + 1] * t1) + in[k + 2] * t2) + in[k + 3] * t3;
        }
        for (; j < p; ++j)
        {
            const T tap = f[std::ptrdiff_t (j) * strideF];
            const T* __restrict in = a + first + j;
            for (std::size_t k = 0; k < count; ++k)
                sums[k] += in[k] * tap;
        }
    }
}

template <typename T>
void convolveStrided (const T* a, std::ptrdiff_t strideA, const T* f, std::ptrdiff_t strideF, T* out, std::ptrdiff_t strideOut, unsigned n, unsigned p)
{
    for (std::ptrdiff_t k = 0; k < std::ptrdiff_t (n); ++k)
    {
        T sum = T (0);
        for (std::ptrdiff_t j = 0; j < std::ptrdiff_t (p); ++j)
            sum += a[(k + j) * strideA] * f[j * strideF];
        out[k * strideOut] = sum;
    }
}

template <typename T>
void convolveAny (const T* a, int strideA, const T* f, int strideF, T* out, int strideOut, unsigned n, unsigned p)
{
    if (strideA == 1 && strideOut == 1)
        convolveContiguous (a, f, strideF, out, n, p);
    else
        convolveStrided<T> (a, strideA, f, strideF, out, strideOut, n, p);
}
}

void convolve (const float* a, int strideA, const float* f, int strideF, float* out, int strideOut, unsigned n, unsigned p) { convolveAny (a, strideA, f, strideF, out, strideOut, n, p); }
void convolve (const double* a, int strideA, const double* f, int strideF, double* out, int strideOut, unsigned n, unsigned p) { convolveAny (a, strideA, f, strideF, out, strideOut, n, p); }

}
