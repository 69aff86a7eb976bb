// Shaping, folding and wrapping of signals and phases: fixed sequences of
// whole-array steps on the active tier and the platform layer, in the order
// that fixes their rounding.

#include "vector/functions/LYRFreeFunctions.h"
#include "vector/functions/TypedConstants.h"

#include "platform/accelerate/Arithmetic.h"
#include "platform/accelerate/Comparisons.h"
#include "platform/accelerate/ElementaryFunctions.h"
#include "platform/accelerate/Rounding.h"

#include "vector/LYRTierChoice.h"

#include <cmath>
#include <limits>

namespace acc = accelerate;
using namespace freefunctions;

// Computes c * atan (x / c) with c taken from ceiling, so small samples pass almost unchanged
// (slope 1 at zero) and large ones level off towards plus or minus ceiling. With ceiling 1 and x
// 1, x / c is 1.5708, its arc tangent is about 1.0039, and the output is about 0.639.
void vLYR_vWaveshapeAtan (const double* x, double ceiling, double* out, unsigned n)
{
    // Scaled so that c times the arc tangent's limit, about 1.5708, comes to ceiling. The same c
    // divides before and multiplies after, which is what keeps the slope at zero equal to 1.
    const double c = ceiling * 0.6366197723675814;
    acc::divide (x, c, out, n);
    acc::arcTangent (out, out, n);
    vLYR_tier().vsMul (out, c, out, n);
}

//==============================================================================

namespace
{
// Gives sin (pi x) / (pi x), and uses x as working storage: on return it holds pi times the input,
// with 1 where that product was zero. x and out must be separate arrays, since the sine would
// otherwise overwrite the denominator the division still needs. For x = 0.5 the steps give 1.5708,
// sine 1, result 0.6366.
template <typename T>
void normalisedSinc (T* x, T* out, unsigned n)
{
    vLYR_tier().vsMul (x, pi<T>, x, n);
    acc::sine (x, out, n);
    // At zero the quotient would be 0 / 0, a NaN. Setting both numerator and denominator to 1
    // makes the division below produce the limit value 1. The test also matches -0.
    for (unsigned i = 0; i < n; ++i)
        if (x[i] == T (0))
        {
            out[i] = T (1);
            x[i] = T (1);
        }
    acc::divide (out, x, out, n);
}

/** +0 for zeros and subnormals: everything whose magnitude is below the
    smallest normal number (NaN compares false and passes). */
template <typename T>
void undenormalize (const T* x, T* out, unsigned n)
{
    // For floating-point types min() is the smallest positive normal value, not the most negative
    // one. The comparison is strict, so that value itself is kept.
    const T smallestNormal = std::numeric_limits<T>::min();
    for (unsigned i = 0; i < n; ++i)
        out[i] = std::fabs (x[i]) < smallestNormal ? T (0) : x[i];
}

// With m standing for the values atLeast leaves in tmp and v for the incoming *w, x ends as x - m
// and tmp as x + v - 2m, apart from rounding. All of x, tmp and *w are changed, so a second call
// with the same w works with the opposite sign.
template <typename T>
void wrapGreaterThan (T* x, T* threshold, T* w, T* tmp, unsigned n)
{
    // An empty call returns before threshold or w is read, so *w keeps its sign.
    if (n == 0)
        return;
    const LYRSIMD& tier = vLYR_tier();
    acc::atLeast (x, *threshold, tmp, n);
    acc::negate (tmp, tmp, n);
    // Copied before *w is overwritten, because the steps after that still need the original sign.
    const T v = *w;
    tier.vsAdd (tmp, v, tmp, n);
    tier.vAdd (x, tmp, x, n);
    *w = -v; // the caller's value stays negated
    tier.vsAdd (x, -v, x, n);
    tier.vAdd (x, tmp, tmp, n);
}
}

// Callers lose the contents of x here, which is why it is not const.
void vLYR_vSincD (float* x, float* out, unsigned n) { normalisedSinc (x, out, n); }
void vLYR_vSincD (double* x, double* out, unsigned n) { normalisedSinc (x, out, n); }
void vLYR_vUndenormalize (const float* x, float* out, unsigned n) { undenormalize (x, out, n); }
void vLYR_vUndenormalize (const double* x, double* out, unsigned n) { undenormalize (x, out, n); }
void vLYR_vWrapGreaterThan (float* x, float* threshold, float* w, float* tmp, unsigned n) { wrapGreaterThan (x, threshold, w, tmp, n); }
void vLYR_vWrapGreaterThan (double* x, double* threshold, double* w, double* tmp, unsigned n) { wrapGreaterThan (x, threshold, w, tmp, n); }

//==============================================================================
// Folding and wrapping

namespace
{
// Folds x into -1 to 1 by taking its distance from the nearest even integer and giving that the
// sign of x. 1.5 goes 0.75, 1, 2, 0.5; 2.5 also gives 0.5, and -1.5 gives -0.5. x is read again
// after out is first written, so the two must not be the same array.
template <typename T>
void clipMirror (const T* x, T* out, unsigned n)
{
    const LYRSIMD& tier = vLYR_tier();
    tier.vsMul (x, T (0.5), out, n);
    // How a tie is rounded does not matter: for x = 1 the even integer is 0 or 2, and the distance
    // is 1 either way.
    acc::roundToNearest (out, out, n);
    tier.vsMul (out, T (2), out, n);
    tier.vSub (out, x, out, n);
    acc::absolute (out, out, n);
    acc::copySign (out, x, out, n);
}

// Subtracts the nearest even integer, so the result repeats with period 2 and jumps between the
// ends where clipMirror turns back: 1.5 gives -0.5 here and 0.5 there. The last step reads x
// again, so out must be a different array.
template <typename T>
void clipWrapII (const T* x, T* out, unsigned n)
{
    const LYRSIMD& tier = vLYR_tier();
    tier.vsMul (x, T (0.5), out, n);
    acc::roundToNearest (out, out, n);
    // The negative factor turns the subtraction into the plain addition that follows.
    tier.vsMul (out, T (-2), out, n);
    tier.vAdd (out, x, out, n);
}

// Scales to whole periods, keeps the fraction and scales back: x = 5 with period 4 goes 1.25,
// 0.25, 1. The period must not be zero. For negative x the result's sign follows from
// fractionalPart.
template <typename T>
void phaseWrap (const T* x, T period, T* out, unsigned n)
{
    // Multiplying by a rounded reciprocal can differ in the last bits from dividing each element
    // by period.
    const T reciprocal = T (1) / period;
    vLYR_tier().vsMul (x, reciprocal, out, n);
    acc::fractionalPart (out, out, n);
    vLYR_tier().vsMul (out, period, out, n);
}
}

void vLYR_vClipMirror (const float* x, float* out, unsigned n) { clipMirror (x, out, n); }
void vLYR_vClipMirror (const double* x, double* out, unsigned n) { clipMirror (x, out, n); }
void vLYR_vClipWrapI (const float* x, float* out, unsigned n) { acc::fractionalPart (x, out, n); }
void vLYR_vClipWrapI (const double* x, double* out, unsigned n) { acc::fractionalPart (x, out, n); }
void vLYR_vClipWrapII (const float* x, float* out, unsigned n) { clipWrapII (x, out, n); }
void vLYR_vClipWrapII (const double* x, double* out, unsigned n) { clipWrapII (x, out, n); }
void vLYR_vPhaseWrap (const float* x, float period, float* out, unsigned n) { phaseWrap (x, period, out, n); }
void vLYR_vPhaseWrap (const double* x, double period, double* out, unsigned n) { phaseWrap (x, period, out, n); }
// Same computation as vLYR_vPhaseWrap, so both give identical results for the same arguments.
void vLYR_vConstantMod (const float* x, float period, float* out, unsigned n) { phaseWrap (x, period, out, n); }
void vLYR_vConstantMod (const double* x, double period, double* out, unsigned n) { phaseWrap (x, period, out, n); }

//==============================================================================
// Periodic shapes from a normalised phase

namespace
{
// Computes 0.5 - 0.5 cos (2 pi x), a raised cosine between 0 and 1: phase 0 gives 0, 0.25 gives
// 0.5 and 0.5 gives 1.
template <typename T>
void sineNorm (const T* x, T* out, unsigned n)
{
    vLYR_tier().vsMul (x, twoPi<T>, out, n);
    acc::cosine (out, out, n);
    acc::scaleThenShift (out, T (-0.5), T (0.5), out, n);
}

// The quarter-period shift centres the high half on phase 0.5. Phase 0 becomes 0.25 and rounds to
// 0, 0.5 becomes 0.75 and rounds to 1, and 0.75 becomes 1, whose fraction 0 gives 0 again.
template <typename T>
void squareNorm (const T* x, T* out, unsigned n)
{
    vLYR_tier().vsAdd (x, T (0.25), out, n);
    acc::fractionalPart (out, out, n);
    acc::roundToNearest (out, out, n);
}

// Rounds a 0-to-1 triangle raised to a per-element exponent, so e sets the width of the high part.
// With e = 1 it is high between phases 0.25 and 0.75, as in squareNorm; with e = 2 the triangle
// must exceed about 0.707, which narrows it to roughly 0.354 to 0.646.
template <typename T>
void squareNormBiased (const T* x, T* out, const T* e, unsigned n)
{
    vLYR_tier().vTriNorm (x, out, n);
    acc::power (out, e, out, n);
    acc::roundToNearest (out, out, n);
}
}

void vLYR_vSineNorm (const float* x, float* out, unsigned n) { sineNorm (x, out, n); }
void vLYR_vSineNorm (const double* x, double* out, unsigned n) { sineNorm (x, out, n); }
void vLYR_vSquareNorm (float* x, float* out, unsigned n) { squareNorm<float> (x, out, n); }
void vLYR_vSquareNorm (double* x, double* out, unsigned n) { squareNorm<double> (x, out, n); }
void vLYR_vSquareNormBiased (float* x, float* out, float* e, unsigned n) { squareNormBiased<float> (x, out, e, n); }
void vLYR_vSquareNormBiased (double* x, double* out, double* e, unsigned n) { squareNormBiased<double> (x, out, e, n); }
