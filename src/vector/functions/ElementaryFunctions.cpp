// The elementary functions, one platform-layer call each.

#include "vector/functions/LYRFreeFunctions.h"

#include "platform/accelerate/Arithmetic.h"
#include "platform/accelerate/ElementaryFunctions.h"
#include "platform/accelerate/Rounding.h"

namespace acc = accelerate;

// Forwards every function's arguments in the order received, with float or double pointers
// choosing the overload. The platform layer therefore decides accuracy, special values and whether
// out may be an input array.
void vLYR_vSin (const float* a, float* out, unsigned n) { acc::sine (a, out, n); }
void vLYR_vSin (const double* a, double* out, unsigned n) { acc::sine (a, out, n); }
void vLYR_vCos (const float* a, float* out, unsigned n) { acc::cosine (a, out, n); }
void vLYR_vCos (const double* a, double* out, unsigned n) { acc::cosine (a, out, n); }
// One call fills two arrays, sine first. Both must have room for n values and be distinct, or one
// result would overwrite the other.
void vLYR_vSinCos (const float* a, float* sinOut, float* cosOut, unsigned n) { acc::sineAndCosine (a, sinOut, cosOut, n); }
void vLYR_vSinCos (const double* a, double* sinOut, double* cosOut, unsigned n) { acc::sineAndCosine (a, sinOut, cosOut, n); }
void vLYR_vExp (const float* a, float* out, unsigned n) { acc::exponential (a, out, n); }
void vLYR_vExp (const double* a, double* out, unsigned n) { acc::exponential (a, out, n); }
// The natural logarithm: vLYR_vLog2 and vLYR_vAmpToDecibels get their bases by scaling the result
// of this same platform call.
void vLYR_vLog (const float* a, float* out, unsigned n) { acc::logarithm (a, out, n); }
void vLYR_vLog (const double* a, double* out, unsigned n) { acc::logarithm (a, out, n); }
// The Fast forms of sine, sine with cosine, and logarithm call platform functions of their own, so
// their results need not match the plain forms bit for bit.
void vLYR_vSinFast (const float* a, float* out, unsigned n) { acc::sineFast (a, out, n); }
void vLYR_vSinFast (const double* a, double* out, unsigned n) { acc::sineFast (a, out, n); }
void vLYR_vSinCosFast (const float* a, float* sinOut, float* cosOut, unsigned n) { acc::sineAndCosineFast (a, sinOut, cosOut, n); }
void vLYR_vSinCosFast (const double* a, double* sinOut, double* cosOut, unsigned n) { acc::sineAndCosineFast (a, sinOut, cosOut, n); }
void vLYR_vLogFast (const float* a, float* out, unsigned n) { acc::logarithmFast (a, out, n); }
void vLYR_vLogFast (const double* a, double* out, unsigned n) { acc::logarithmFast (a, out, n); }
// Exponents come from an array, one per element. vLYR_vConstantPow serves a single exponent and
// treats 0 and 1 apart; no such cases are split off here.
void vLYR_vPow (const float* a, const float* b, float* out, unsigned n) { acc::power (a, b, out, n); }
void vLYR_vPow (const double* a, const double* b, double* out, unsigned n) { acc::power (a, b, out, n); }
void vLYR_vAtan (const float* a, float* out, unsigned n) { acc::arcTangent (a, out, n); }
void vLYR_vAtan (const double* a, double* out, unsigned n) { acc::arcTangent (a, out, n); }
// a is the y coordinate and b the x coordinate, the order cartesianToPolar uses for the same call:
// a = 1, b = 0 gives π/2.
void vLYR_vAtan2 (const float* a, const float* b, float* out, unsigned n) { acc::arcTangent2 (a, b, out, n); }
void vLYR_vAtan2 (const double* a, const double* b, double* out, unsigned n) { acc::arcTangent2 (a, b, out, n); }
void vLYR_vSqrt (const float* a, float* out, unsigned n) { acc::squareRoot (a, out, n); }
void vLYR_vSqrt (const double* a, double* out, unsigned n) { acc::squareRoot (a, out, n); }
// 1/√a in one call, so 4 gives 0.5; vLYR_vButterworthResp ends with this same step.
void vLYR_vInvSqrt (const float* a, float* out, unsigned n) { acc::reciprocalSquareRoot (a, out, n); }
void vLYR_vInvSqrt (const double* a, double* out, unsigned n) { acc::reciprocalSquareRoot (a, out, n); }
// Rounds towards minus infinity, so −1.5 becomes −2, where a truncating vLYR_vCopy to int gives
// −1.
void vLYR_vFloor (const float* a, float* out, unsigned n) { acc::roundDown (a, out, n); }
void vLYR_vFloor (const double* a, double* out, unsigned n) { acc::roundDown (a, out, n); }
// The result stays floating point, so values beyond the range of int are no obstacle, unlike in
// the rounding vLYR_vCopy.
void vLYR_vRound (const float* a, float* out, unsigned n) { acc::roundToNearest (a, out, n); }
void vLYR_vRound (const double* a, double* out, unsigned n) { acc::roundToNearest (a, out, n); }
// The platform call settles the sign for negative input: −1.25 leaves 0.75 above its floor but
// −0.25 after truncation, so don't assume either.
void vLYR_vFrac (const float* a, float* out, unsigned n) { acc::fractionalPart (a, out, n); }
void vLYR_vFrac (const double* a, double* out, unsigned n) { acc::fractionalPart (a, out, n); }
void vLYR_vCopySign (const float* a, const float* b, float* out, unsigned n) { acc::copySign (a, b, out, n); }
void vLYR_vCopySign (const double* a, const double* b, double* out, unsigned n) { acc::copySign (a, b, out, n); }
