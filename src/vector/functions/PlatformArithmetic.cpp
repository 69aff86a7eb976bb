// Element-wise arithmetic, comparisons, magnitudes, the float split complex
// product and convolution, on the platform vector layer.

#include "vector/functions/LYRFreeFunctions.h"

#include "platform/accelerate/Arithmetic.h"
#include "platform/accelerate/Comparisons.h"
#include "platform/accelerate/Convolution.h"
#include "platform/accelerate/Magnitudes.h"

namespace acc = accelerate;

//==============================================================================
// Arithmetic

void vLYR_vsDiv (const float* a, float s, float* out, unsigned n) { acc::divide (a, s, out, n); }
void vLYR_vsDiv (const double* a, double s, double* out, unsigned n) { acc::divide (a, s, out, n); }
// The dividend goes first and the divisor second, as in the scalar form. Unlike the sums and
// products here, swapping them changes the result.
void vLYR_vDiv (const float* a, const float* b, float* out, unsigned n) { acc::divide (a, b, out, n); }
void vLYR_vDiv (const double* a, const double* b, double* out, unsigned n) { acc::divide (a, b, out, n); }
void vLYR_vNeg (const float* a, float* out, unsigned n) { acc::negate (a, out, n); }
void vLYR_vNeg (const double* a, double* out, unsigned n) { acc::negate (a, out, n); }
void vLYR_vAbs (const float* a, float* out, unsigned n) { acc::absolute (a, out, n); }
void vLYR_vAbs (const double* a, double* out, unsigned n) { acc::absolute (a, out, n); }
void vLYR_vAdd (const int* a, const int* b, int* out, unsigned n) { acc::add (a, b, out, n); }
// Each array has its own stride, so interleaved and packed data can be combined in one call. n
// counts the results, not the span covered in memory.
void vLYR_vAdd (const float* a, int strideA, const float* b, int strideB, float* out, int strideOut, unsigned n) { acc::add (a, strideA, b, strideB, out, strideOut, n); }
void vLYR_vAdd (const double* a, int strideA, const double* b, int strideB, double* out, int strideOut, unsigned n) { acc::add (a, strideA, b, strideB, out, strideOut, n); }
// The sum is formed before the scaling: a = 1, b = 2, s = 3 gives 9, not the 7 of a + b · s.
void vLYR_vAddsMul (const float* a, const float* b, float s, float* out, unsigned n) { acc::addThenScale (a, b, s, out, n); }
void vLYR_vAddsMul (const double* a, const double* b, double s, double* out, unsigned n) { acc::addThenScale (a, b, s, out, n); }
// s1 multiplies and s2 is then added, so a = 2, s1 = 3, s2 = 1 gives 7. Both are plain scalars of
// the same type, so swapping them compiles but changes the result.
void vLYR_vsMulsAdd (const float* a, float s1, float s2, float* out, unsigned n) { acc::scaleThenShift (a, s1, s2, out, n); }
void vLYR_vsMulsAdd (const double* a, double s1, double s2, double* out, unsigned n) { acc::scaleThenShift (a, s1, s2, out, n); }
// Gets 1 - a in a single pass as a · -1 + 1, so 0.25 becomes 0.75.
void vLYR_vOneMinus (const float* a, float* out, unsigned n) { acc::scaleThenShift (a, -1.0f, 1.0f, out, n); }
void vLYR_vOneMinus (const double* a, double* out, unsigned n) { acc::scaleThenShift (a, -1.0, 1.0, out, n); }

// b's weight first: the layer interpolates from its first array towards its second.
void vLYR_vsCrossfade (const float* a, const float* b, float w, float* out, unsigned n) { acc::interpolate (b, a, w, out, n); }
// w is the share of a: 1 gives a, 0 gives b. With a = 10, b = 20 and w = 0.25 the result is 20 +
// 0.25 · (10 - 20) = 17.5.
void vLYR_vsCrossfade (const double* a, const double* b, double w, double* out, unsigned n) { acc::interpolate (b, a, w, out, n); }

namespace
{
/** out = a · b − a, then out = −out. */
template <typename T>
void multiplyOneMinus (const T* a, const T* b, T* out, unsigned n)
{
    // a is passed twice, as a factor and as the value subtracted. out holds this negative
    // intermediate, so no scratch buffer is needed.
    acc::multiplyThenSubtract (a, b, a, out, n);
    // Turns a · b - a into a - a · b, which is a · (1 - b). With a = 4 and b = 0.25 the first step
    // leaves -3 and this one gives 3.
    acc::negate (out, out, n);
}
}

void vLYR_vMulOneMinus (const float* a, const float* b, float* out, unsigned n) { multiplyOneMinus (a, b, out, n); }
void vLYR_vMulOneMinus (const double* a, const double* b, double* out, unsigned n) { multiplyOneMinus (a, b, out, n); }

//==============================================================================
// Comparisons

void vLYR_vClip (const float* a, float* out, unsigned n) { acc::clip (a, -1.0f, 1.0f, out, n); }
// Without explicit bounds the limits are -1 and 1: 1.5 becomes 1, while -0.2 passes unchanged.
void vLYR_vClip (const double* a, double* out, unsigned n) { acc::clip (a, -1.0, 1.0, out, n); }
void vLYR_vClip (const float* a, float low, float high, float* out, unsigned n) { acc::clip (a, low, high, out, n); }
void vLYR_vClip (const double* a, double low, double high, double* out, unsigned n) { acc::clip (a, low, high, out, n); }

// Values below t are replaced, by 0 when zeroFill is set and by t otherwise. With t = 0.5, an
// input of 0.2 becomes 0 or 0.5, and 0.7 stays 0.7 either way.
void vLYR_vThreshold (const float* a, float t, float* out, unsigned n, bool zeroFill)
{
    if (zeroFill)
        acc::atLeastOrZero (a, t, out, n);
    else
        acc::atLeast (a, t, out, n);
}

void vLYR_vThreshold (const double* a, double t, double* out, unsigned n, bool zeroFill)
{
    // One choice covers the whole array, so the two fill modes never mix within a call.
    if (zeroFill)
        acc::atLeastOrZero (a, t, out, n);
    else
        acc::atLeast (a, t, out, n);
}

// The same operation as vLYR_vThreshold without zero fill: s acts as a floor under each element.
void vLYR_vsMax (const float* a, float s, float* out, unsigned n) { acc::atLeast (a, s, out, n); }
void vLYR_vsMax (const double* a, double s, double* out, unsigned n) { acc::atLeast (a, s, out, n); }
// The counterpart of vLYR_vsMax, with s as a ceiling: for s = 2, an input of 3 gives 2 and 1 stays
// 1.
void vLYR_vsMin (const float* a, float s, float* out, unsigned n) { acc::below (a, s, out, n); }
void vLYR_vsMin (const double* a, double s, double* out, unsigned n) { acc::below (a, s, out, n); }
void vLYR_vThreshSignedConst (const float* a, float t, float c, float* out, unsigned n) { acc::signedConstant (a, t, c, out, n); }
void vLYR_vMax (const float* a, const float* b, float* out, unsigned n) { acc::larger (a, b, out, n); }
void vLYR_vMax (const double* a, const double* b, double* out, unsigned n) { acc::larger (a, b, out, n); }
void vLYR_vMin (const float* a, const float* b, float* out, unsigned n) { acc::smaller (a, b, out, n); }
void vLYR_vMin (const double* a, const double* b, double* out, unsigned n) { acc::smaller (a, b, out, n); }
// Compares by absolute value, so -5 outranks 3, where vLYR_vMax would pick 3.
void vLYR_vMaxMag (const float* a, const float* b, float* out, unsigned n) { acc::largerMagnitude (a, b, out, n); }
void vLYR_vMaxMag (const double* a, const double* b, double* out, unsigned n) { acc::largerMagnitude (a, b, out, n); }

//==============================================================================
// Magnitudes, complex products, convolution

void vLYR_vDist (const float* a, const float* b, float* out, unsigned n) { acc::distance (a, b, out, n); }
// The distance is that of the point (a, b) from the origin, not the gap between a and b: 3 and 4
// give 5, not 1.
void vLYR_vDist (const double* a, const double* b, double* out, unsigned n) { acc::distance (a, b, out, n); }
// A complex magnitude is the square root of re² + im², so the routine behind vLYR_vDist serves
// here with the real and imaginary parts as its two inputs.
void vLYR_zvAbs (const float* re, const float* im, float* out, unsigned n) { acc::distance (re, im, out, n); }
void vLYR_zvAbs (const double* re, const double* im, double* out, unsigned n) { acc::distance (re, im, out, n); }

// c is the output although it points to a const struct: the const fixes the struct's pointers, not
// the samples they lead to. All three structs are read even when n is 0, so none may be null.
void vLYR_zvMul (const LYRSplitComplex<float>* a, const LYRSplitComplex<float>* b, const LYRSplitComplex<float>* c, unsigned n)
{
    acc::complexMultiply (a->re, a->im, b->re, b->im, c->re, c->im, n);
}

// The same product for callers that hold the parts as separate arrays. For (1 + 2i)(3 + 4i), cr
// gets 3 - 8 = -5 and ci gets 4 + 6 = 10.
void vLYR_zvMul (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n)
{
    acc::complexMultiply (ar, ai, br, bi, cr, ci, n);
}

// n and p are both unsigned and sit side by side, so swapping them would compile without
// complaint. Strides are signed and each belongs to the array just before it.
void vLYR_vConv (const float* a, int strideA, const float* f, int strideF, float* out, int strideOut, unsigned n, unsigned p) { acc::convolve (a, strideA, f, strideF, out, strideOut, n, p); }
void vLYR_vConv (const double* a, int strideA, const double* f, int strideF, double* out, int strideOut, unsigned n, unsigned p) { acc::convolve (a, strideA, f, strideF, out, strideOut, n, p); }
