// Logarithms and exponentials to other bases, decibels, constant powers, the
// complex exponential and the coordinate conversions: fixed sequences of
// whole-array steps on the platform layer and the active tier.

#include "vector/functions/LYRFreeFunctions.h"
#include "vector/functions/TypedConstants.h"

#include "platform/accelerate/Arithmetic.h"
#include "platform/accelerate/ElementaryFunctions.h"
#include "platform/accelerate/Magnitudes.h"

#include "vector/LYRTierChoice.h"

#include <cmath>

namespace acc = accelerate;
using namespace freefunctions;

namespace
{
// Uses log2(a) = ln(a) / ln(2): for 8, 2.0794 / 0.6931 = 3. The logarithm is parked in out, so no
// scratch array is needed.
template <typename T>
void log2Of (const T* a, T* out, unsigned n)
{
    acc::logarithm (a, out, n);
    acc::divide (out, ln2<T>, out, n);
}

/** out = a · factor (tier); out = e^out. */
template <typename T>
void exponentialOfScaled (const T* a, T factor, T* out, unsigned n)
{
    // a may be the same array as out, and constantPower calls it that way. The scaling has to come
    // first, because the exponent is what carries the base or the power.
    vLYR_tier().vsMul (a, factor, out, n);
    acc::exponential (out, out, n);
}

// An amplitude a is 20·log10(a) decibels, which equals ln(a) times 20/ln(10), about 8.686.
// Amplitude 10 gives 2.3026 · 8.686 = 20. Zero has no finite logarithm, and no floor is applied
// here.
template <typename T>
void decibelsOf (const T* a, T* out, unsigned n)
{
    acc::logarithm (a, out, n);
    vLYR_tier().vsMul (out, decibelsPerNeper<T>, out, n);
}

// Computes a^p as e^(p·ln a): for 9 and 0.5, 2.1972 · 0.5 = 1.0986, whose exponential is 3. That
// route needs positive elements, even for a whole p such as 2; the two exact cases before it do
// not.
template <typename T>
void constantPower (const T* a, T p, T* out, unsigned n)
{
    // Gives 1 without reading a. Through the logarithm, an element of 0 would lead to 0 · −∞,
    // which is NaN.
    if (p == T (0))
        vLYR_tier().vFill (out, T (1), n);
    else if (p == T (1))
    {
        // In place the values are already where they belong, so copying an array onto itself is
        // avoided.
        if (out != a)
            vLYR_vCopy (a, out, n);
    }
    else
    {
        acc::logarithm (a, out, n);
        exponentialOfScaled (out, p, out, n);
    }
}
}

void vLYR_vLog2 (const float* a, float* out, unsigned n) { log2Of (a, out, n); }
void vLYR_vLog2 (const double* a, double* out, unsigned n) { log2Of (a, out, n); }
void vLYR_vExp2 (const float* a, float* out, unsigned n) { exponentialOfScaled (a, ln2<float>, out, n); }
void vLYR_vExp2 (const double* a, double* out, unsigned n) { exponentialOfScaled (a, ln2<double>, out, n); }
// The logarithm of the base is taken once per call, not per element, so base must be positive.
// Base 10 and element 2 give 2 · 2.302585 = 4.60517, whose exponential is 100.
void vLYR_vExpConstBase (float base, const float* a, float* out, unsigned n) { exponentialOfScaled (a, std::log (base), out, n); }
void vLYR_vExpConstBase (double base, const double* a, double* out, unsigned n) { exponentialOfScaled (a, std::log (base), out, n); }
void vLYR_vAmpToDecibels (const float* a, float* out, unsigned n) { decibelsOf (a, out, n); }
void vLYR_vAmpToDecibels (const double* a, double* out, unsigned n) { decibelsOf (a, out, n); }
// The inverse of vLYR_vAmpToDecibels: −20 dB times about 0.11513 is −2.3026, whose exponential is
// 0.1.
void vLYR_vDecibelsToAmp (const float* a, float* out, unsigned n) { exponentialOfScaled (a, nepersPerDecibel<float>, out, n); }
void vLYR_vDecibelsToAmp (const double* a, double* out, unsigned n) { exponentialOfScaled (a, nepersPerDecibel<double>, out, n); }
void vLYR_vConstantPow (const float* a, float p, float* out, unsigned n) { constantPower (a, p, out, n); }
void vLYR_vConstantPow (const double* a, double p, double* out, unsigned n) { constantPower (a, p, out, n); }

//==============================================================================

namespace
{
// e^(re + i·im) is e^re · (cos im + i·sin im). The caller lends expRe, n values that hold e^re on
// return. It must not share memory with im, which is read after expRe has been written.
template <typename T>
void complexExponential (const T* re, const T* im, T* expRe, T* outRe, T* outIm, unsigned n)
{
    acc::exponential (re, expRe, n);
    // The sine goes to the first output and the cosine to the second, hence outIm before outRe.
    acc::sineAndCosine (im, outIm, outRe, n);
    vLYR_tier().vMul (expRe, outRe, n);
    vLYR_tier().vMul (expRe, outIm, n);
}

// x = mag·cos(phase), y = mag·sin(phase): magnitude 2 at phase π/2 gives x near 0 and y = 2. mag
// is read only after x and y have been written, so it must not share memory with either.
template <typename T>
void polarToCartesian (const T* mag, const T* phase, T* x, T* y, unsigned n)
{
    acc::sineAndCosine (phase, y, x, n);
    vLYR_tier().vMul (mag, x, n);
    vLYR_tier().vMul (mag, y, n);
}

/** One pass that reads both coordinates before it writes either output. */
template <typename T>
void cartesianToPolarInPlace (const T* x, const T* y, T* mag, T* phase, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
    {
        const T xi = x[i], yi = y[i];
        // Negative zero also compares equal to zero, so it takes this branch; std::atan2 alone
        // would return π for y = 0 and x = −0.
        phase[i] = xi == T (0) && yi == T (0) ? T (0) : std::atan2 (yi, xi);
        // For 3 and 4 this is √25 = 5. The squares are formed in T, so in float a coordinate above
        // about 1.8e19 overflows to infinity.
        mag[i] = std::sqrt (yi * yi + xi * xi);
    }
}

template <typename T>
void cartesianToPolar (const T* x, const T* y, T* mag, T* phase, unsigned n)
{
    // The two-step route below would overwrite a coordinate with the magnitude before the angle is
    // taken from it. The test sees equal start addresses only, so arrays that overlap partly must
    // not be passed.
    if (mag == x || mag == y)
    {
        cartesianToPolarInPlace (x, y, mag, phase, n);
        return;
    }
    acc::distance (x, y, mag, n);
    // y comes first, as in std::atan2; swapping the two would measure the angle from the other
    // axis.
    acc::arcTangent2 (y, x, phase, n);
}
}

void vLYR_vExpComplex (const float* re, const float* im, float* expRe, float* outRe, float* outIm, unsigned n) { complexExponential (re, im, expRe, outRe, outIm, n); }
void vLYR_vExpComplex (const double* re, const double* im, double* expRe, double* outRe, double* outIm, unsigned n) { complexExponential (re, im, expRe, outRe, outIm, n); }
void vLYR_vPolarToCart (const float* mag, const float* phase, float* x, float* y, unsigned n) { polarToCartesian (mag, phase, x, y, n); }
void vLYR_vPolarToCart (const double* mag, const double* phase, double* x, double* y, unsigned n) { polarToCartesian (mag, phase, x, y, n); }
void vLYR_vRect (const float* mag, const float* phase, float* x, float* y, unsigned n) { polarToCartesian (mag, phase, x, y, n); }
void vLYR_vRect (const double* mag, const double* phase, double* x, double* y, unsigned n) { polarToCartesian (mag, phase, x, y, n); }
// Takes the same path as vLYR_vRect, so both give the same values.
void vLYR_vRectFast (const float* mag, const float* phase, float* x, float* y, unsigned n) { polarToCartesian (mag, phase, x, y, n); }
void vLYR_vCartToPolar (const float* x, const float* y, float* mag, float* phase, unsigned n) { cartesianToPolar (x, y, mag, phase, n); }
void vLYR_vCartToPolar (const double* x, const double* y, double* mag, double* phase, unsigned n) { cartesianToPolar (x, y, mag, phase, n); }
// Shares cartesianToPolar with the plain form, including its handling of mag == x or mag == y.
void vLYR_vCartToPolarFast (const float* x, const float* y, float* mag, float* phase, unsigned n) { cartesianToPolar (x, y, mag, phase, n); }
