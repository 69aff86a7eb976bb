// The free functions that hand their arguments to the active tier's kernel:
// reductions, queries, element-wise arithmetic, filters, lookup and sorting.
// Each reads the tier at the call and adds nothing of its own.

#include "vector/functions/LYRFreeFunctions.h"

#include "vector/LYRTierChoice.h"

#include <cstdint>
#include <immintrin.h>

//==============================================================================
// Reductions and queries

void vLYR_meanSq (const float* x, float* out, unsigned n) { vLYR_tier().meanSq (x, out, n); }
// The result comes back through out, not as a return value. The mean divides by a count, so what n
// = 0 yields is settled in the kernel; no test precedes it.
void vLYR_meanSq (const double* x, double* out, unsigned n) { vLYR_tier().meanSq (x, out, n); }
void vLYR_sumSq (const float* x, float* out, unsigned n) { vLYR_tier().sumSq (x, out, n); }
void vLYR_sumSq (const double* x, double* out, unsigned n) { vLYR_tier().sumSq (x, out, n); }
// a and b are both read over n elements, so the shorter array sets the largest n a caller may
// pass.
void vLYR_dotProduct (const float* a, const float* b, float* out, unsigned n) { vLYR_tier().dotProduct (a, b, out, n); }
void vLYR_dotProduct (const double* a, const double* b, double* out, unsigned n) { vLYR_tier().dotProduct (a, b, out, n); }
// Two results from three arrays in a single call; out1 and out2 need to be different variables, or
// one result is lost.
void vLYR_dotProduct2 (const float* a, const float* b, const float* c, float* out1, float* out2, unsigned n) { vLYR_tier().dotProduct2 (a, b, c, out1, out2, n); }
void vLYR_dotProduct2 (const double* a, const double* b, const double* c, double* out1, double* out2, unsigned n) { vLYR_tier().dotProduct2 (a, b, c, out1, out2, n); }

// The answer depends on the active tier: with an alignment of 32, address 4160 passes and 4176,
// which leaves 16, does not. An address can thus be aligned for one tier and not for another, so a
// stored answer holds only for the tier it was asked under.
bool vLYR_isAligned (const void* p)
{
    return reinterpret_cast<std::uintptr_t> (p) % vLYR_tier().getAlignment() == 0;
}

namespace
{
// Raises small values and leaves large ones alone: with a minimum of 16, 4 becomes 16 and 32 stays
// 32.
unsigned int atLeast (unsigned int value, unsigned int minimum)
{
    return value < minimum ? minimum : value;
}
}

// The floor is 16 floats here and 8 doubles below, 64 bytes in both cases. A tier that reports 8
// floats is therefore announced as 16, so the answer is not the tier's own vector width.
unsigned int vLYR_getNumParallel (const float* p) { return atLeast (vLYR_tier().getNumParallel (p), 16); }
unsigned int vLYR_getNumParallel (const double* p) { return atLeast (vLYR_tier().getNumParallel (p), 8); }

void vLYR_pause()
{
    // The x86 hint for spin-wait loops. It changes no data and orders no memory accesses, so a
    // loop around it still needs an atomic read of what it waits for.
    _mm_pause();
}

//==============================================================================
// Element-wise arithmetic

void vLYR_vAdd (const float* src, float* srcDst, unsigned n) { vLYR_tier().vAdd (src, srcDst, n); }
// With two pointers the second is both operand and result, so its old contents are lost; the
// overloads with three pointers write to an array of their own.
void vLYR_vAdd (const double* src, double* srcDst, unsigned n) { vLYR_tier().vAdd (src, srcDst, n); }
void vLYR_vAdd (const float* a, const float* b, float* out, unsigned n) { vLYR_tier().vAdd (a, b, out, n); }
void vLYR_vAdd (const double* a, const double* b, double* out, unsigned n) { vLYR_tier().vAdd (a, b, out, n); }
void vLYR_vAddMul (const float* a, const float* b, const float* c, float* out, unsigned n) { vLYR_tier().vAddMul (a, b, c, out, n); }
void vLYR_vAddMul (const double* a, const double* b, const double* c, double* out, unsigned n) { vLYR_tier().vAddMul (a, b, c, out, n); }
// w is an array, so the mix can change from element to element; a constant mix needs w filled
// first.
void vLYR_vCrossfade (const float* a, const float* b, const float* w, float* out, unsigned n) { vLYR_tier().vCrossfade (a, b, w, out, n); }
void vLYR_vCrossfade (const double* a, const double* b, const double* w, double* out, unsigned n) { vLYR_tier().vCrossfade (a, b, w, out, n); }
// Floating-point fills go to the tier, while the int, short and char fills use the platform layer,
// a loop or memset.
void vLYR_vFill (float* out, float value, unsigned n) { vLYR_tier().vFill (out, value, n); }
void vLYR_vFill (double* out, double value, unsigned n) { vLYR_tier().vFill (out, value, n); }
void vLYR_vMul (const float* src, float* srcDst, unsigned n) { vLYR_tier().vMul (src, srcDst, n); }
// The in-place form. The polar and complex-exponential conversions use the same kernel to scale a
// cosine and a sine array by a magnitude that stays unchanged.
void vLYR_vMul (const double* src, double* srcDst, unsigned n) { vLYR_tier().vMul (src, srcDst, n); }
void vLYR_vMul (const float* a, const float* b, float* out, unsigned n) { vLYR_tier().vMul (a, b, out, n); }
void vLYR_vMul (const double* a, const double* b, double* out, unsigned n) { vLYR_tier().vMul (a, b, out, n); }
// Integer times floating point, stored as an integer: 3 · 0.5 is 1.5 and has to become a whole
// number. The kernel decides how, as no rounding mode is passed.
void vLYR_vMul (const int* a, const float* b, int* out, unsigned n) { vLYR_tier().vMul (a, b, out, n); }
void vLYR_vMul (const int* a, const double* b, int* out, unsigned n) { vLYR_tier().vMul (a, b, out, n); }
void vLYR_vMulAdd (const float* a, const float* b, const float* c, float* out, unsigned n) { vLYR_tier().vMulAdd (a, b, c, out, n); }
void vLYR_vMulAdd (const double* a, const double* b, const double* c, double* out, unsigned n) { vLYR_tier().vMulAdd (a, b, c, out, n); }
void vLYR_vMulMul (const float* a, const float* b, const float* c, float* out, unsigned n) { vLYR_tier().vMulMul (a, b, c, out, n); }
void vLYR_vMulMul (const double* a, const double* b, const double* c, double* out, unsigned n) { vLYR_tier().vMulMul (a, b, c, out, n); }
// Four inputs precede the output, all of one pointer type, so a swapped pair compiles without
// complaint.
void vLYR_vMulMulAdd (const float* a, const float* b, const float* c, const float* d, float* out, unsigned n) { vLYR_tier().vMulMulAdd (a, b, c, d, out, n); }
void vLYR_vMulMulAdd (const double* a, const double* b, const double* c, const double* d, double* out, unsigned n) { vLYR_tier().vMulMulAdd (a, b, c, d, out, n); }
void vLYR_vMulMulSub (const float* a, const float* b, const float* c, const float* d, float* out, unsigned n) { vLYR_tier().vMulMulSub (a, b, c, d, out, n); }
void vLYR_vMulMulSub (const double* a, const double* b, const double* c, const double* d, double* out, unsigned n) { vLYR_tier().vMulMulSub (a, b, c, d, out, n); }
// Subtraction is not symmetric, so here, unlike in a sum of products, the place of each operand
// decides the sign of the result.
void vLYR_vMulSub (const float* a, const float* b, const float* c, float* out, unsigned n) { vLYR_tier().vMulSub (a, b, c, out, n); }
void vLYR_vMulSub (const double* a, const double* b, const double* c, double* out, unsigned n) { vLYR_tier().vMulSub (a, b, c, out, n); }
// No zero test comes before the kernel, so a caller who cannot accept the reciprocal of zero has
// to exclude it beforehand.
void vLYR_vRec (const float* a, float* out, unsigned n) { vLYR_tier().vRec (a, out, n); }
void vLYR_vRec (const double* a, double* out, unsigned n) { vLYR_tier().vRec (a, out, n); }
// The scalar is the dividend: s = 1000 and an element of 250 give 4. The highpass ratio fc/f is
// built with this kernel, so swapping the roles would turn it into a lowpass.
void vLYR_svDiv (float s, const float* a, float* out, unsigned n) { vLYR_tier().svDiv (s, a, out, n); }
void vLYR_svDiv (double s, const double* a, double* out, unsigned n) { vLYR_tier().svDiv (s, a, out, n); }
void vLYR_vSub (const float* a, const float* b, float* out, unsigned n) { vLYR_tier().vSub (a, b, out, n); }
void vLYR_vSub (const double* a, const double* b, double* out, unsigned n) { vLYR_tier().vSub (a, b, out, n); }
// out may be a: the filter responses add their 1 in place through this kernel.
void vLYR_vsAdd (const float* a, float s, float* out, unsigned n) { vLYR_tier().vsAdd (a, s, out, n); }
void vLYR_vsAdd (const double* a, double s, double* out, unsigned n) { vLYR_tier().vsAdd (a, s, out, n); }
// Works in int throughout, so nothing is rounded, but a sum above 2147483647 does not fit the
// result.
void vLYR_vsAdd (const int* a, int s, int* out, unsigned n) { vLYR_tier().vsAdd (a, s, out, n); }
// The decibel and exponential functions depend on this kernel accepting out as its own input.
void vLYR_vsMul (const float* a, float s, float* out, unsigned n) { vLYR_tier().vsMul (a, s, out, n); }
void vLYR_vsMul (const double* a, double s, double* out, unsigned n) { vLYR_tier().vsMul (a, s, out, n); }
// Products leave the int range quickly: 50000 · 50000 is 2500000000, more than 2147483647.
void vLYR_vsMul (const int* a, int s, int* out, unsigned n) { vLYR_tier().vsMul (a, s, out, n); }
void vLYR_vsMulAdd (const float* a, float s, const float* b, float* out, unsigned n) { vLYR_tier().vsMulAdd (a, s, b, out, n); }
void vLYR_vsMulAdd (const double* a, double s, const double* b, double* out, unsigned n) { vLYR_tier().vsMulAdd (a, s, b, out, n); }
// Each scalar follows the array it scales, so exchanging a and b means exchanging s1 and s2 as
// well.
void vLYR_vsMulsMulAdd (const float* a, float s1, const float* b, float s2, float* out, unsigned n) { vLYR_tier().vsMulsMulAdd (a, s1, b, s2, out, n); }
void vLYR_vsMulsMulAdd (const double* a, double s1, const double* b, double s2, double* out, unsigned n) { vLYR_tier().vsMulsMulAdd (a, s1, b, s2, out, n); }
void vLYR_vSubMul (const float* a, const float* b, const float* c, float* out, unsigned n) { vLYR_tier().vSubMul (a, b, c, out, n); }
void vLYR_vSubMul (const double* a, const double* b, const double* c, double* out, unsigned n) { vLYR_tier().vSubMul (a, b, c, out, n); }
// The scalar comes last, unlike in vLYR_vSubMul, where the third operand is an array with one
// factor per element.
void vLYR_vSubsMul (const float* a, const float* b, float s, float* out, unsigned n) { vLYR_tier().vSubsMul (a, b, s, out, n); }
void vLYR_vSubsMul (const double* a, const double* b, double s, double* out, unsigned n) { vLYR_tier().vSubsMul (a, b, s, out, n); }
void vLYR_vSq (float* x, unsigned n) { vLYR_tier().vSq (x, n); }
void vLYR_vSq (double* x, unsigned n) { vLYR_tier().vSq (x, n); }
// Leaves a as it was, for callers that still need the unsquared values.
void vLYR_vSq (const float* a, float* out, unsigned n) { vLYR_tier().vSq (a, out, n); }
void vLYR_vSq (const double* a, double* out, unsigned n) { vLYR_tier().vSq (a, out, n); }
// Both arrays are read and written, so neither can be const, and both must hold n elements.
void vLYR_vSwap (float* a, float* b, unsigned n) { vLYR_tier().vSwap (a, b, n); }
void vLYR_vSwap (double* a, double* b, unsigned n) { vLYR_tier().vSwap (a, b, n); }

// 180/π rounded to each type: π (rounded likewise) times it gives exactly 180.
void vLYR_vRad2Deg (const float* a, float* out, unsigned n) { vLYR_tier().vsMul (a, 57.29578f, out, n); }
// Has its own constant with 16 digits; the float one would limit a double result to about seven.
void vLYR_vRad2Deg (const double* a, double* out, unsigned n) { vLYR_tier().vsMul (a, 57.29577951308232, out, n); }

//==============================================================================
// Filters and resampling

void vLYR_vDownsample (const float* x, int factor, const float* coeffs, unsigned numCoeffs, float* out, unsigned n) { vLYR_tier().vDownsample (x, factor, coeffs, numCoeffs, out, n); }
// The input needed depends on factor, numCoeffs and n together. None of them is checked against
// the length of x, so the caller sizes x for all three.
void vLYR_vDownsample (const double* x, int factor, const double* coeffs, unsigned numCoeffs, double* out, unsigned n) { vLYR_tier().vDownsample (x, factor, coeffs, numCoeffs, out, n); }
// Two signals share one factor and one set of coefficients, as for the two channels of a stereo
// pair, and have separate outputs.
void vLYR_vDownsample2 (const float* x1, const float* x2, int factor, const float* coeffs, unsigned numCoeffs, float* out1, float* out2, unsigned n) { vLYR_tier().vDownsample2 (x1, x2, factor, coeffs, numCoeffs, out1, out2, n); }
void vLYR_vDownsample2 (const double* x1, const double* x2, int factor, const double* coeffs, unsigned numCoeffs, double* out1, double* out2, unsigned n) { vLYR_tier().vDownsample2 (x1, x2, factor, coeffs, numCoeffs, out1, out2, n); }
// numCoeffs counts coefficients, not the degree: a cubic passes 4. The kernel fixes whether the
// constant term comes first or last, so check there before building a table.
void vLYR_vPoly (const float* x, const float* coeffs, unsigned numCoeffs, float* out, unsigned n) { vLYR_tier().vPoly (x, coeffs, numCoeffs, out, n); }
void vLYR_vPoly (const double* x, const double* coeffs, unsigned numCoeffs, double* out, unsigned n) { vLYR_tier().vPoly (x, coeffs, numCoeffs, out, n); }

//==============================================================================
// Lookup, thresholds, shaping and sorting. The kernels take a flag where the
// functions take an enumeration: true for its value 0.

void vLYR_vMidSide (const float* a, const float* b, float* out1, float* out2, unsigned n, vLYR_vMidSide_Mode mode) { vLYR_tier().vMidSide (a, b, out1, out2, n, mode == vLYR_vMidSide_Encode); }
// vLYR_vMidSide_Encode becomes true and any other mode value false, so a new enumerator would
// silently act as the opposite of encoding.
void vLYR_vMidSide (const double* a, const double* b, double* out1, double* out2, unsigned n, vLYR_vMidSide_Mode mode) { vLYR_tier().vMidSide (a, b, out1, out2, n, mode == vLYR_vMidSide_Encode); }
// negate reaches the kernel as it stands, since it is already a flag; pos and neg are two separate
// outputs.
void vLYR_vSignSplit (const float* x, float* pos, float* neg, unsigned n, bool negate) { vLYR_tier().vSignSplit (x, pos, neg, n, negate); }
void vLYR_vSignSplit (const double* x, double* pos, double* neg, unsigned n, bool negate) { vLYR_tier().vSignSplit (x, pos, neg, n, negate); }
// x is const and keeps its order; the sorting shows in indices alone. For 3, 1, 2 the ascending
// order is elements 1, 2, 0, counted from 0. Indices are int, so n has to stay within that type's
// range.
void vLYR_vSortIndex (const float* x, int* indices, unsigned n, vLYR_vSortIndex_Type type) { vLYR_tier().vSortIndex (x, indices, n, type == vLYR_vSortIndex_Ascending); }
void vLYR_vSortIndex (const double* x, int* indices, unsigned n, vLYR_vSortIndex_Type type) { vLYR_tier().vSortIndex (x, indices, n, type == vLYR_vSortIndex_Ascending); }
// p1 and p2 have the same type and are told apart by position alone; vLYR_vTriNorm is the form
// without parameters.
void vLYR_vTri (const float* a, float p1, float p2, float* out, unsigned n) { vLYR_tier().vTri (a, p1, p2, out, n); }
void vLYR_vTri (const double* a, double p1, double p2, double* out, unsigned n) { vLYR_tier().vTri (a, p1, p2, out, n); }
void vLYR_vTriNorm (const float* a, float* out, unsigned n) { vLYR_tier().vTriNorm (a, out, n); }
void vLYR_vTriNorm (const double* a, double* out, unsigned n) { vLYR_tier().vTriNorm (a, out, n); }
void vLYR_vSignedThreshold (const float* a, float t, float* out, unsigned n) { vLYR_tier().vSignedThreshold (a, t, out, n); }
void vLYR_vSignedThreshold (const double* a, double t, double* out, unsigned n) { vLYR_tier().vSignedThreshold (a, t, out, n); }
// Exists for double only, and a float array does not convert to it. The threshold t comes before
// the constant c, and swapping them still compiles.
void vLYR_vThreshSignedConst (const double* a, double t, double c, double* out, unsigned n) { vLYR_tier().vThreshSignedConst (a, t, c, out, n); }
// Also double only. tableLen is the one bound the kernel receives; x, scale and offset are not
// limited beforehand, so positions beyond the table are the kernel's matter.
void vLYR_vTabi (const double* x, double scale, double offset, const double* table, unsigned tableLen, double* out, unsigned n) { vLYR_tier().vTabi (x, scale, offset, table, tableLen, out, n); }
