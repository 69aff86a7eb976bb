#pragma once

#include <cstddef>

/** Fills, strided clears and copies, interleaving and reversal.

    Strides count elements and may be negative: element k of a strided array
    is at pointer + k · stride. No allocation, no lock: fit for the audio
    thread. */
namespace accelerate
{

/** x[i] = value for i < n. */
void fill (int* x, int value, unsigned n);

/** x[k · stride] = +0 for k < n. */
void clear (float* x, std::ptrdiff_t stride, unsigned n);
void clear (double* x, std::ptrdiff_t stride, unsigned n);

/** dst[k · dstStride] = src[k · srcStride] for k < n, in ascending k. */
void copy (const float* src, std::ptrdiff_t srcStride, float* dst, std::ptrdiff_t dstStride, unsigned n);
void copy (const double* src, std::ptrdiff_t srcStride, double* dst, std::ptrdiff_t dstStride, unsigned n);

/** out[2k] = re[k], out[2k+1] = im[k] for k < n (split to interleaved complex). */
void interleave (const float* re, const float* im, float* out, unsigned n);
void interleave (const double* re, const double* im, double* out, unsigned n);

/** Reverses x in place: x[k] and x[n−1−k] exchange for every k < n/2. */
void reverse (float* x, unsigned n);
void reverse (double* x, unsigned n);

}
