/*
 * Limits values, applies thresholds and picks extremes by passing small selection rules to
 * mapEach. The operand order of each comparison decides what NaN and equal zeros give, so swapping
 * operands or using std::max or std::fmax instead would change results.
 */
#include "platform/accelerate/Comparisons.h"

#include "platform/accelerate/ElementLoops.h"

#include <cmath>
#include <cstddef>

namespace accelerate
{
using detail::mapEach;

namespace
{
template <typename T>
T clipped (T x, T low, T high)
{
    // NaN fails this test and becomes low, so the second test sees an ordinary number whenever low
    // is one. If low exceeds high, the upper bound wins: low = 2 and high = 1 give 1 for every x.
    const T t = x > low ? x : low;
    return t < high ? t : high;
}

template <typename T>
T largerOf (T x, T y)
{
    // The result is not symmetric: a NaN in x is dropped in favour of y, but a NaN in y is
    // returned.
    return x > y ? x : y;
}

template <typename T>
T smallerOf (T x, T y)
{
    return x < y ? x : y;
}
}

void clip (const float* a, float low, float high, float* out, unsigned n)
{
    mapEach (a, out, n, [=] (float x) { return clipped (x, low, high); });
}
void clip (const double* a, double low, double high, double* out, unsigned n)
{
    mapEach (a, out, n, [=] (double x) { return clipped (x, low, high); });
}
void atLeast (const float* a, float t, float* out, unsigned n)
{
    // Equality keeps x, so with t = 0 an element of -0.0 stays -0.0.
    mapEach (a, out, n, [t] (float x) { return x >= t ? x : t; });
}
void atLeast (const double* a, double t, double* out, unsigned n)
{
    mapEach (a, out, n, [t] (double x) { return x >= t ? x : t; });
}
void atLeastOrZero (const float* a, float t, float* out, unsigned n)
{
    // Rejected elements become zero, not t: with t = 0.5, 0.4 gives 0. With t = -1, -0.5 is kept
    // while -2 rises to 0.
    mapEach (a, out, n, [t] (float x) { return x >= t ? x : 0.0f; });
}
void atLeastOrZero (const double* a, double t, double* out, unsigned n)
{
    mapEach (a, out, n, [t] (double x) { return x >= t ? x : 0.0; });
}
void below (const float* a, float s, float* out, unsigned n)
{
    mapEach (a, out, n, [s] (float x) { return x < s ? x : s; });
}
void below (const double* a, double s, double* out, unsigned n)
{
    mapEach (a, out, n, [s] (double x) { return x < s ? x : s; });
}

void signedConstant (const float* a, float t, float c, float* out, unsigned n)
{
    // With c = 2 and t = 0, an element of 0 gives 2 and -1 gives -2.
    const float negated = -c;
    mapEach (a, out, n, [=] (float x) { return x >= t ? c : negated; });
}

void signedConstant (const double* a, double t, double c, double* out, unsigned n)
{
    const double negated = -c;
    mapEach (a, out, n, [=] (double x) { return x >= t ? c : negated; });
}

void larger (const float* a, const float* b, float* out, unsigned n) { mapEach (a, b, out, n, largerOf<float>); }
void larger (const double* a, const double* b, double* out, unsigned n) { mapEach (a, b, out, n, largerOf<double>); }
void smaller (const float* a, const float* b, float* out, unsigned n) { mapEach (a, b, out, n, smallerOf<float>); }
void smaller (const double* a, const double* b, double* out, unsigned n) { mapEach (a, b, out, n, smallerOf<double>); }
void largerMagnitude (const float* a, const float* b, float* out, unsigned n)
{
    // Magnitudes are taken before comparing, so -3 and 2 give 3, and the sign of the chosen
    // element is lost.
    mapEach (a, b, out, n, [] (float x, float y) { return largerOf (std::fabs (x), std::fabs (y)); });
}
void largerMagnitude (const double* a, const double* b, double* out, unsigned n)
{
    mapEach (a, b, out, n, [] (double x, double y) { return largerOf (std::fabs (x), std::fabs (y)); });
}

}
