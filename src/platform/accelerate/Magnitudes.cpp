/*
 * Computes lengths and complex products element by element, with real and imaginary parts in
 * separate arrays.
 */
#include "platform/accelerate/Magnitudes.h"

#include "platform/accelerate/ElementLoops.h"

#include <cmath>
#include <cstddef>

namespace accelerate
{
namespace
{
template <typename T>
void multiplyComplex (const T* ar, const T* ai, const T* br, const T* bi, T* cr, T* ci, unsigned n)
{
    for (std::size_t k = 0; k < n; ++k)
    {
        // All four parts are copied before either store; otherwise, with cr the same array as ar,
        // the imaginary part would use the new real part. For example, (1 + 2i)(3 + 4i) gives 3 −
        // 8 = −5 and 4 + 6 = 10.
        const T xr = ar[k], xi = ai[k], yr = br[k], yi = bi[k];
        cr[k] = xr * yr - xi * yi;
        ci[k] = xr * yi + xi * yr;
    }
}
}

void distance (const float* a, const float* b, float* out, unsigned n)
{
    detail::mapEach (a, b, out, n, [] (float x, float y) { return std::sqrt (x * x + y * y); });
}
void distance (const double* a, const double* b, double* out, unsigned n)
{
    detail::mapEach (a, b, out, n, [] (double x, double y) { return std::sqrt (x * x + y * y); });
}

void complexMultiply (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n) { multiplyComplex (ar, ai, br, bi, cr, ci, n); }
void complexMultiply (const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci, unsigned n) { multiplyComplex (ar, ai, br, bi, cr, ci, n); }

}
