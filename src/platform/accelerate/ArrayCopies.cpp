/*
 * Sets, moves and reorders array elements without doing arithmetic on their values. The float and
 * double overloads forward to one shared template per operation, so both types follow the same
 * indexing and order; the integer fill has its own loop.
 */
#include "platform/accelerate/ArrayCopies.h"

#include <cstddef>

namespace accelerate
{
namespace
{
template <typename T>
void clearStrided (T* x, std::ptrdiff_t stride, unsigned n)
{
    for (std::ptrdiff_t k = 0; k < std::ptrdiff_t (n); ++k)
        x[k * stride] = T (0);
}

template <typename T>
void copyStrided (const T* src, std::ptrdiff_t srcStride, T* dst, std::ptrdiff_t dstStride, unsigned n)
{
    // Ascending order matters when the arrays overlap: at unit strides, copying down by one
    // element reads each value before it is overwritten, while copying up by one spreads src[0]
    // over the whole range.
    for (std::ptrdiff_t k = 0; k < std::ptrdiff_t (n); ++k)
        dst[k * dstStride] = src[k * srcStride];
}

template <typename T>
void interleaveParts (const T* re, const T* im, T* out, unsigned n)
{
    for (std::size_t k = 0; k < n; ++k)
    {
        // out needs 2n elements and must not start at re or im: writing out[1] would destroy
        // element 1 before it is read.
        out[2 * k] = re[k];
        out[2 * k + 1] = im[k];
    }
}

template <typename T>
void reverseInPlace (T* x, unsigned n)
{
    for (std::size_t k = 0, j = n; k < n / 2; ++k)
    {
        // j starts one past the end, so it is lowered before use. With n = 5 the pairs are 0 and
        // 4, then 1 and 3, and the middle element stays.
        --j;
        const T low = x[k];
        x[k] = x[j];
        x[j] = low;
    }
}
}

void fill (int* x, int value, unsigned n)
{
    for (std::size_t i = 0; i < n; ++i)
        x[i] = value;
}

void clear (float* x, std::ptrdiff_t stride, unsigned n) { clearStrided (x, stride, n); }
void clear (double* x, std::ptrdiff_t stride, unsigned n) { clearStrided (x, stride, n); }

void copy (const float* src, std::ptrdiff_t srcStride, float* dst, std::ptrdiff_t dstStride, unsigned n) { copyStrided (src, srcStride, dst, dstStride, n); }
void copy (const double* src, std::ptrdiff_t srcStride, double* dst, std::ptrdiff_t dstStride, unsigned n) { copyStrided (src, srcStride, dst, dstStride, n); }

void interleave (const float* re, const float* im, float* out, unsigned n) { interleaveParts (re, im, out, n); }
void interleave (const double* re, const double* im, double* out, unsigned n) { interleaveParts (re, im, out, n); }

void reverse (float* x, unsigned n) { reverseInPlace (x, n); }
void reverse (double* x, unsigned n) { reverseInPlace (x, n); }

}
