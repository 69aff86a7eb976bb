/*
 * Computes sums, quotients, sign changes and blends element by element, with a float and a double
 * overload for each floating-point operation. Operations on one or two contiguous arrays pass a
 * lambda to mapEach, with scalars captured by value. Strided addition, the three-input
 * multiply-subtract and integer addition run their own loops. No state is kept between calls.
 */
#include "platform/accelerate/Arithmetic.h"

#include "platform/accelerate/ElementLoops.h"

#include <cmath>
#include <cstddef>

namespace accelerate
{
using detail::mapEach;

namespace
{
template <typename T>
void addStrided (const T* a, int strideA, const T* b, int strideB, T* out, int strideOut, unsigned n)
{
    // The signed counter keeps k * stride signed and pointer-sized: with stride -1, k = 2 reaches
    // offset -2. An input stride of 0 reuses its first element throughout.
    for (std::ptrdiff_t k = 0; k < std::ptrdiff_t (n); ++k)
        out[k * strideOut] = a[k * strideA] + b[k * strideB];
}

template <typename T>
void multiplySubtract (const T* a, const T* b, const T* c, T* out, unsigned n)
{
    // Building with floating-point contraction enabled could fuse the product and the difference
    // into one rounding, which the header rules out.
    for (std::size_t i = 0; i < n; ++i)
        out[i] = a[i] * b[i] - c[i];
}
}

void divide (const float* a, float s, float* out, unsigned n)
{
    // Multiplying by 1 / s instead would round twice and could change the last bit.
    mapEach (a, out, n, [s] (float x) { return x / s; });
}
void divide (const double* a, double s, double* out, unsigned n)
{
    mapEach (a, out, n, [s] (double x) { return x / s; });
}
void divide (const float* a, const float* b, float* out, unsigned n)
{
    mapEach (a, b, out, n, [] (float x, float y) { return x / y; });
}
void divide (const double* a, const double* b, double* out, unsigned n)
{
    mapEach (a, b, out, n, [] (double x, double y) { return x / y; });
}
void negate (const float* a, float* out, unsigned n)
{
    // Unary minus also turns 0 into -0, which 0 - x would not do.
    mapEach (a, out, n, [] (float x) { return -x; });
}
void negate (const double* a, double* out, unsigned n)
{
    mapEach (a, out, n, [] (double x) { return -x; });
}
void absolute (const float* a, float* out, unsigned n)
{
    mapEach (a, out, n, [] (float x) { return std::fabs (x); });
}
void absolute (const double* a, double* out, unsigned n)
{
    mapEach (a, out, n, [] (double x) { return std::fabs (x); });
}

// For example, 2147483647 + 1 gives -2147483648.
void add (const int* a, const int* b, int* out, unsigned n)
{
    // in unsigned arithmetic, where wrapping is defined
    for (std::size_t i = 0; i < n; ++i)
        out[i] = int (unsigned (a[i]) + unsigned (b[i]));
}

void add (const float* a, int strideA, const float* b, int strideB, float* out, int strideOut, unsigned n) { addStrided (a, strideA, b, strideB, out, strideOut, n); }
void add (const double* a, int strideA, const double* b, int strideB, double* out, int strideOut, unsigned n) { addStrided (a, strideA, b, strideB, out, strideOut, n); }

void addThenScale (const float* a, const float* b, float s, float* out, unsigned n)
{
    mapEach (a, b, out, n, [s] (float x, float y) { return (x + y) * s; });
}
void addThenScale (const double* a, const double* b, double s, double* out, unsigned n)
{
    mapEach (a, b, out, n, [s] (double x, double y) { return (x + y) * s; });
}
void scaleThenShift (const float* a, float scale, float shift, float* out, unsigned n)
{
    // The shift is not scaled: x = 2, scale = 3 and shift = 1 give 7, not 9.
    mapEach (a, out, n, [=] (float x) { return x * scale + shift; });
}
void scaleThenShift (const double* a, double scale, double shift, double* out, unsigned n)
{
    mapEach (a, out, n, [=] (double x) { return x * scale + shift; });
}
void multiplyThenSubtract (const float* a, const float* b, const float* c, float* out, unsigned n) { multiplySubtract (a, b, c, out, n); }
void multiplyThenSubtract (const double* a, const double* b, const double* c, double* out, unsigned n) { multiplySubtract (a, b, c, out, n); }
void interpolate (const float* a, const float* b, float w, float* out, unsigned n)
{
    // w is not limited, so x = 1, y = 3 and w = 2 extrapolate to 5. At w = 1 the rounding of y - x
    // can keep the result from being exactly y: in float, x = 1e8 and y = 1 give 0.
    mapEach (a, b, out, n, [w] (float x, float y) { return x + w * (y - x); });
}
void interpolate (const double* a, const double* b, double w, double* out, unsigned n)
{
    mapEach (a, b, out, n, [w] (double x, double y) { return x + w * (y - x); });
}
void copySign (const float* a, const float* b, float* out, unsigned n)
{
    // Only the sign bit of y counts, so x = 3 with y = -0.0 gives -3.
    mapEach (a, b, out, n, [] (float x, float y) { return std::copysign (x, y); });
}
void copySign (const double* a, const double* b, double* out, unsigned n)
{
    mapEach (a, b, out, n, [] (double x, double y) { return std::copysign (x, y); });
}

}
