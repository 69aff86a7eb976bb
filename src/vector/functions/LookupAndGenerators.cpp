// Table lookup and interpolation, range mapping, ramps and the Hann window.

#include "vector/functions/LYRFreeFunctions.h"

#include "platform/accelerate/Arithmetic.h"
#include "platform/accelerate/Generators.h"
#include "platform/accelerate/TableLookup.h"

#include "vector/LYRTierChoice.h"

#include <cmath>
#include <stdexcept>

namespace acc = accelerate;

// Reads tables by position, maps one numeric range onto another, and fills buffers with ramps,
// evenly spaced values and Hann windows, in float and double. The public functions are thin: they
// hand pointers and a count to the platform layer or to the routines that vLYR_tier() selects, and
// small templates in unnamed namespaces hold what both element types share. A lookup given two
// ranges first reduces them to a scale and an offset, then continues as a lookup by scale and
// offset. Nothing is kept between calls, and results go straight into the caller's buffers.
void vLYR_vIndex (const float* table, const float* pos, float* out, unsigned n) { acc::gather (table, pos, out, n); }
void vLYR_vIndex (const double* table, const double* pos, double* out, unsigned n) { acc::gather (table, pos, out, n); }

namespace
{
template <typename T>
void interpolateBy (const T* table, const T* pos, T* out, unsigned n, int type)
{
    // The type is tested once per call, not per element. An unknown type throws before out is
    // touched, even when n is 0.
    if (type == 0)
        acc::interpolateLinear (table, pos, out, n);
    else if (type == 1)
        acc::interpolateQuadratic (table, pos, out, n);
    else
        throw std::runtime_error ("vLYR_vInterp: Unsupported Type");
}
}

void vLYR_vInterp (const float* table, const float* pos, float* out, unsigned n, int type) { interpolateBy (table, pos, out, n, type); }
void vLYR_vInterp (const double* table, const double* pos, double* out, unsigned n, int type) { interpolateBy (table, pos, out, n, type); }

void vLYR_vTabi (const float* x, float scale, float offset, const float* table, unsigned tableLen, float* out, unsigned n)
{
    acc::lookupClamped (x, scale, offset, table, tableLen, out, n);
}

//==============================================================================
// The range forms: the scale once per call in the element type, the offset
// as one fused multiply-add.

namespace
{
// Holds the line index = x · scale + offset, which turns an input value into a table position.
template <typename T>
struct LinearMap
{
    T scale;
    T offset;
};

template <typename T>
LinearMap<T> mapOnto (LYRRange<T> inRange, LYRRange<T> indexRange)
{
    // The width of inRange is the divisor, so its two bounds must differ. Inputs -1 to 1 onto
    // indices 0 to 512 give 512 / 2 = 256.
    const T scale = (indexRange.hi - indexRange.lo) / (inRange.hi - inRange.lo);
    // Solves for the offset that sends inRange.lo to indexRange.lo, rounding once. With lo = -1,
    // scale 256 and index low 0 it is 256, so x = 0 lands on index 256.
    return { scale, std::fma (inRange.lo, -scale, indexRange.lo) };
}
}

template <typename T>
void vLYR_vTabi (const T* x, LYRRange<T> inRange, LYRRange<T> indexRange, const T* table, unsigned tableLen, T* out, unsigned n)
{
    const LinearMap<T> map = mapOnto (inRange, indexRange);
    vLYR_vTabi (x, map.scale, map.offset, table, tableLen, out, n);
}

template <typename T>
void vLYR_vTabiExtrp (const T* x, LYRRange<T> inRange, LYRRange<T> indexRange, const T* table, unsigned tableLen, T* out, unsigned n)
{
    const LinearMap<T> map = mapOnto (inRange, indexRange);
    // Same mapping as the vLYR_vTabi range form, but the lookup comes from the selected tier.
    vLYR_tier().vTabiExtrp (x, map.scale, map.offset, table, tableLen, out, n);
}

// The template bodies live in this source file, so other translation units can link only to the
// element types instantiated here.
template void vLYR_vTabi<float> (const float*, LYRRange<float>, LYRRange<float>, const float*, unsigned, float*, unsigned);
template void vLYR_vTabi<double> (const double*, LYRRange<double>, LYRRange<double>, const double*, unsigned, double*, unsigned);
template void vLYR_vTabiExtrp<float> (const float*, LYRRange<float>, LYRRange<float>, const float*, unsigned, float*, unsigned);
template void vLYR_vTabiExtrp<double> (const double*, LYRRange<double>, LYRRange<double>, const double*, unsigned, double*, unsigned);

//==============================================================================
// Ranges and generators

namespace
{
template <typename T>
void scaleRange (const T* x, LYRRange<T> from, T* out, LYRRange<T> to, unsigned n)
{
    // Moves from.lo to zero first, so that value ends up at to.lo whatever the scale.
    vLYR_tier().vsAdd (x, -from.lo, out, n);
    const T scale = (to.hi - to.lo) / (from.hi - from.lo);
    // Works in place on the shifted values. From 0..10 to 20..40, x = 5 becomes 5 · 2 + 20 = 30;
    // nothing clamps, so x = 15 gives 50.
    acc::scaleThenShift (out, scale, to.lo, out, n);
}

template <typename T>
void evenlySpaced (T* out, LYRRange<T> range, unsigned n)
{
    // Must come before the step, because n - 1u would wrap round to a huge unsigned value.
    if (n == 0)
        return;
    if (n == 1)
    {
        out[0] = range.lo; // one value: the low bound (the step would divide by zero)
        return;
    }
    // n values span n - 1 gaps: 0 to 1 with n = 5 gives a step of 0.25. The last value is reached
    // by stepping, so rounding can leave it slightly off range.hi.
    const T step = (range.hi - range.lo) / T (n - 1u);
    acc::ramp (range.lo, step, out, n);
}

template <typename T>
void hann (T* w, unsigned n, vLYR_vHann_Type type)
{
    acc::hannWindow (w, n);
    // A Hann window that peaks at 1 averages about one half, so doubling brings the mean close to
    // 1 and the peak to 2. Other types keep the window as generated.
    if (type == vLYR_vHann_UnityMean)
        vLYR_tier().vsMul (w, T (2), w, n);
}
}

void vLYR_vScale (const float* x, LYRRange<float> from, float* out, LYRRange<float> to, unsigned n) { scaleRange (x, from, out, to, n); }
void vLYR_vScale (const double* x, LYRRange<double> from, double* out, LYRRange<double> to, unsigned n) { scaleRange (x, from, out, to, n); }
void vLYR_vRamp (float start, float step, float* out, unsigned n) { acc::ramp (start, step, out, n); }
void vLYR_vRamp (double start, double step, double* out, unsigned n) { acc::ramp (start, step, out, n); }
void vLYR_vLinSpace (float* out, LYRRange<float> range, unsigned n) { evenlySpaced (out, range, n); }
void vLYR_vLinSpace (double* out, LYRRange<double> range, unsigned n) { evenlySpaced (out, range, n); }
void vLYR_vHann (float* w, unsigned n, vLYR_vHann_Type type) { hann (w, n, type); }
void vLYR_vHann (double* w, unsigned n, vLYR_vHann_Type type) { hann (w, n, type); }
