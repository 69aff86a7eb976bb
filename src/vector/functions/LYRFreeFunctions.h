#pragma once

#include "vector/LYRBiquadCascade.h"
#include "vector/LYRComplex.h"
#include "vector/LYRRange.h"

#include <type_traits>

/** The vector library's free functions: whole-array operations over float and
    double arrays (some also over integer types), for code outside the library.

    Conventions of every function:
    - operands in the order of the formula, then the outputs, then the unsigned
      element count; a variant selector (a bool or one of the enumerations
      below) follows the count; a strided array has its stride, in elements,
      right behind it;
    - a count of 0 touches no array element (the reductions still write the
      value they state for an empty array);
    - an element-wise output may be the very array of an input; arrays that
      overlap otherwise are not supported unless a function says so;
    - no argument needs any alignment;
    - nothing allocates, takes a lock or keeps state; only vLYR_vCircShift
      throws. Every function may run on the audio thread and on several threads
      at once on different data.

    Functions marked "(tier)" forward to the active kernel tier (vLYR_tier(),
    read at every call, so a tier installed by vLYR_vSSETestInit is used at
    once): the kernel's contract, precision and edge cases are the function's,
    and the function checks nothing of its own. The others compute in our
    platform vector layer (platform/accelerate) or in loops of their own.

    The float and double vLYR_vCopy (const T*, T*, n), vLYR_vClr (T*, n) and
    vLYR_vBiquadProcess come with the biquad filters (LYRBiquadCascade.h). */

//==============================================================================
// Variant selectors. Each has the values 0 and 1; any value other than 0 acts
// as 1, which the fixed underlying type makes a valid value of the type.

enum vLYR_Index_Location : int
{
    vLYR_Index_First = 0, // the lowest index of the extreme value
    vLYR_Index_Last = 1   // the highest index of the extreme value
};

enum vLYR_RoundingMode : int
{
    vLYR_Round_Truncate = 0, // toward zero
    vLYR_Round_Nearest = 1   // to the nearest integer, exact halves away from zero
};

enum vLYR_vMidSide_Mode : int
{
    vLYR_vMidSide_Encode = 0, // halved sum and difference
    vLYR_vMidSide_Decode = 1  // plain sum and difference
};

enum vLYR_vSortIndex_Type : int
{
    vLYR_vSortIndex_Ascending = 0,
    vLYR_vSortIndex_Descending = 1
};

enum vLYR_vHann_Type : int
{
    vLYR_vHann_UnityMean = 0, // the window doubled: mean 1, peak 2
    vLYR_vHann_UnityPeak = 1  // the plain window: peak 1
};

//==============================================================================
// Reductions and queries (tier)

void vLYR_meanSq (const float* x, float* out, unsigned n);
void vLYR_meanSq (const double* x, double* out, unsigned n);
void vLYR_sumSq (const float* x, float* out, unsigned n);
void vLYR_sumSq (const double* x, double* out, unsigned n);
void vLYR_dotProduct (const float* a, const float* b, float* out, unsigned n);
void vLYR_dotProduct (const double* a, const double* b, double* out, unsigned n);
void vLYR_dotProduct2 (const float* a, const float* b, const float* c, float* out1, float* out2, unsigned n);
void vLYR_dotProduct2 (const double* a, const double* b, const double* c, double* out1, double* out2, unsigned n);

/** True when p is a multiple of the active tier's alignment (16, 32 or 64). */
bool vLYR_isAligned (const void* p);

/** The tier's vector width in elements raised to at least 16 for float and 8
    for double: 16 and 8 on every tier. */
unsigned int vLYR_getNumParallel (const float* p);
unsigned int vLYR_getNumParallel (const double* p);

/** Whether vLYR_vsMulsMulAdd exists for T: always true. */
template <typename T>
requires std::is_same_v<T, float> || std::is_same_v<T, double>
constexpr bool vLYR_vsMulsMulAdd()
{
    return true;
}

/** The processor's spin-wait hint (PAUSE), once. No other effect. */
void vLYR_pause();

//==============================================================================
// Element-wise arithmetic (tier)

void vLYR_vAdd (const float* src, float* srcDst, unsigned n);
void vLYR_vAdd (const double* src, double* srcDst, unsigned n);
void vLYR_vAdd (const float* a, const float* b, float* out, unsigned n);
void vLYR_vAdd (const double* a, const double* b, double* out, unsigned n);
/** (a + b) · c */
void vLYR_vAddMul (const float* a, const float* b, const float* c, float* out, unsigned n);
void vLYR_vAddMul (const double* a, const double* b, const double* c, double* out, unsigned n);
/** a weighted by w against b, by the tier's crossfade formula. */
void vLYR_vCrossfade (const float* a, const float* b, const float* w, float* out, unsigned n);
void vLYR_vCrossfade (const double* a, const double* b, const double* w, double* out, unsigned n);
void vLYR_vFill (float* out, float value, unsigned n);
void vLYR_vFill (double* out, double value, unsigned n);
void vLYR_vMul (const float* src, float* srcDst, unsigned n);
void vLYR_vMul (const double* src, double* srcDst, unsigned n);
void vLYR_vMul (const float* a, const float* b, float* out, unsigned n);
void vLYR_vMul (const double* a, const double* b, double* out, unsigned n);
/** int a times b, truncated to int by the kernel's rule. */
void vLYR_vMul (const int* a, const float* b, int* out, unsigned n);
void vLYR_vMul (const int* a, const double* b, int* out, unsigned n);
/** a · b + c */
void vLYR_vMulAdd (const float* a, const float* b, const float* c, float* out, unsigned n);
void vLYR_vMulAdd (const double* a, const double* b, const double* c, double* out, unsigned n);
/** a · b · c */
void vLYR_vMulMul (const float* a, const float* b, const float* c, float* out, unsigned n);
void vLYR_vMulMul (const double* a, const double* b, const double* c, double* out, unsigned n);
/** a · b + c · d */
void vLYR_vMulMulAdd (const float* a, const float* b, const float* c, const float* d, float* out, unsigned n);
void vLYR_vMulMulAdd (const double* a, const double* b, const double* c, const double* d, double* out, unsigned n);
/** a · b − c · d */
void vLYR_vMulMulSub (const float* a, const float* b, const float* c, const float* d, float* out, unsigned n);
void vLYR_vMulMulSub (const double* a, const double* b, const double* c, const double* d, double* out, unsigned n);
/** a · b − c */
void vLYR_vMulSub (const float* a, const float* b, const float* c, float* out, unsigned n);
void vLYR_vMulSub (const double* a, const double* b, const double* c, double* out, unsigned n);
/** 1 / a */
void vLYR_vRec (const float* a, float* out, unsigned n);
void vLYR_vRec (const double* a, double* out, unsigned n);
/** s / a */
void vLYR_svDiv (float s, const float* a, float* out, unsigned n);
void vLYR_svDiv (double s, const double* a, double* out, unsigned n);
/** a − b */
void vLYR_vSub (const float* a, const float* b, float* out, unsigned n);
void vLYR_vSub (const double* a, const double* b, double* out, unsigned n);
/** a + s */
void vLYR_vsAdd (const float* a, float s, float* out, unsigned n);
void vLYR_vsAdd (const double* a, double s, double* out, unsigned n);
void vLYR_vsAdd (const int* a, int s, int* out, unsigned n);
/** a · s */
void vLYR_vsMul (const float* a, float s, float* out, unsigned n);
void vLYR_vsMul (const double* a, double s, double* out, unsigned n);
void vLYR_vsMul (const int* a, int s, int* out, unsigned n);
/** a · s + b */
void vLYR_vsMulAdd (const float* a, float s, const float* b, float* out, unsigned n);
void vLYR_vsMulAdd (const double* a, double s, const double* b, double* out, unsigned n);
/** a · s1 + b · s2 */
void vLYR_vsMulsMulAdd (const float* a, float s1, const float* b, float s2, float* out, unsigned n);
void vLYR_vsMulsMulAdd (const double* a, double s1, const double* b, double s2, double* out, unsigned n);
/** (a − b) · c */
void vLYR_vSubMul (const float* a, const float* b, const float* c, float* out, unsigned n);
void vLYR_vSubMul (const double* a, const double* b, const double* c, double* out, unsigned n);
/** (a − b) · s */
void vLYR_vSubsMul (const float* a, const float* b, float s, float* out, unsigned n);
void vLYR_vSubsMul (const double* a, const double* b, double s, double* out, unsigned n);
/** x · x, in place or into out. */
void vLYR_vSq (float* x, unsigned n);
void vLYR_vSq (double* x, unsigned n);
void vLYR_vSq (const float* a, float* out, unsigned n);
void vLYR_vSq (const double* a, double* out, unsigned n);
/** Exchanges the contents of a and b. */
void vLYR_vSwap (float* a, float* b, unsigned n);
void vLYR_vSwap (double* a, double* b, unsigned n);
/** a · 180/π, by 57.29578f (float) or 57.29577951308232 (double); π gives 180. */
void vLYR_vRad2Deg (const float* a, float* out, unsigned n);
void vLYR_vRad2Deg (const double* a, double* out, unsigned n);

//==============================================================================
// Filters and resampling (tier; the size arguments mean what the kernels say)

void vLYR_vDownsample (const float* x, int factor, const float* coeffs, unsigned numCoeffs, float* out, unsigned n);
void vLYR_vDownsample (const double* x, int factor, const double* coeffs, unsigned numCoeffs, double* out, unsigned n);
void vLYR_vDownsample2 (const float* x1, const float* x2, int factor, const float* coeffs, unsigned numCoeffs, float* out1, float* out2, unsigned n);
void vLYR_vDownsample2 (const double* x1, const double* x2, int factor, const double* coeffs, unsigned numCoeffs, double* out1, double* out2, unsigned n);
void vLYR_vPoly (const float* x, const float* coeffs, unsigned numCoeffs, float* out, unsigned n);
void vLYR_vPoly (const double* x, const double* coeffs, unsigned numCoeffs, double* out, unsigned n);

//==============================================================================
// Lookup, thresholds, shaping and sorting (tier)

/** Encode (0): out1 = (a + b) · 0.5, out2 = (a − b) · 0.5; decode (any other
    value): out1 = a + b, out2 = a − b. */
void vLYR_vMidSide (const float* a, const float* b, float* out1, float* out2, unsigned n, vLYR_vMidSide_Mode mode);
void vLYR_vMidSide (const double* a, const double* b, double* out1, double* out2, unsigned n, vLYR_vMidSide_Mode mode);
void vLYR_vSignSplit (const float* x, float* pos, float* neg, unsigned n, bool negate);
void vLYR_vSignSplit (const double* x, double* pos, double* neg, unsigned n, bool negate);
/** indices ordered by ascending (type 0) or descending (any other) x. */
void vLYR_vSortIndex (const float* x, int* indices, unsigned n, vLYR_vSortIndex_Type type);
void vLYR_vSortIndex (const double* x, int* indices, unsigned n, vLYR_vSortIndex_Type type);
void vLYR_vTri (const float* a, float p1, float p2, float* out, unsigned n);
void vLYR_vTri (const double* a, double p1, double p2, double* out, unsigned n);
void vLYR_vTriNorm (const float* a, float* out, unsigned n);
void vLYR_vTriNorm (const double* a, double* out, unsigned n);
void vLYR_vSignedThreshold (const float* a, float t, float* out, unsigned n);
void vLYR_vSignedThreshold (const double* a, double t, double* out, unsigned n);
void vLYR_vThreshSignedConst (const double* a, double t, double c, double* out, unsigned n);
void vLYR_vTabi (const double* x, double scale, double offset, const double* table, unsigned tableLen, double* out, unsigned n);

//==============================================================================
// Complex (tier)

void vLYR_vComplexToReal (const float* z, float* re, float* im, unsigned n);
void vLYR_vComplexToReal (const double* z, double* re, double* im, unsigned n);
void vLYR_vComplexToReal (const LYRComplex<float>* z, float* re, float* im, unsigned n);
void vLYR_vComplexToReal (const LYRComplex<double>* z, double* re, double* im, unsigned n);
void vLYR_vComplexToReal (const LYRComplex<float>* z, LYRSplitComplex<float>* out, unsigned n);
void vLYR_vComplexToReal (const LYRComplex<double>* z, LYRSplitComplex<double>* out, unsigned n);
void vLYR_zvAdd (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n);
void vLYR_zvAdd (const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci, unsigned n);
void vLYR_zvMul (const LYRComplex<float>* a, const LYRComplex<float>* b, LYRComplex<float>* c, unsigned n);
void vLYR_zvMul (const LYRComplex<double>* a, const LYRComplex<double>* b, LYRComplex<double>* c, unsigned n);
void vLYR_zvMul (const LYRSplitComplex<double>* a, const LYRSplitComplex<double>* b, const LYRSplitComplex<double>* c, unsigned n);
void vLYR_zvMul (const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci, unsigned n);
/** a = a · b, in place. */
void vLYR_zvMul (LYRSplitComplex<float>* a, const LYRSplitComplex<float>* b, unsigned n);
void vLYR_zvMul (LYRSplitComplex<double>* a, const LYRSplitComplex<double>* b, unsigned n);
/** c += a · b */
void vLYR_zvMulAdd (const LYRComplex<float>* a, const LYRComplex<float>* b, LYRComplex<float>* c, unsigned n);
void vLYR_zvMulAdd (const LYRComplex<double>* a, const LYRComplex<double>* b, LYRComplex<double>* c, unsigned n);

/** c += a · b on split arrays. With packed true, element 0 holds two real
    numbers (the packed spectrum of a real transform: frequency 0 in the real
    part, the Nyquist frequency in the imaginary part) and is multiplied part by
    part: cr[0] += ar[0] · br[0] and ci[0] += ai[0] · bi[0], each product and
    sum rounded on its own; every other element is the kernel's. With packed
    false the function only forwards. n = 0 touches nothing. */
void vLYR_zvMulAdd (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n, bool packed);
void vLYR_zvMulAdd (const double* ar, const double* ai, const double* br, const double* bi, double* cr, double* ci, unsigned n, bool packed);
void vLYR_zvMulAdd (const LYRSplitComplex<float>* a, const LYRSplitComplex<float>* b, LYRSplitComplex<float>* c, unsigned n, bool packed);
void vLYR_zvMulAdd (const LYRSplitComplex<double>* a, const LYRSplitComplex<double>* b, LYRSplitComplex<double>* c, unsigned n, bool packed);

/** (o7, o8) += (a1, a2) · (a5, a6) and (o9, o10) += (a3, a4) · (a5, a6), with
    the packed treatment of element 0 described for vLYR_zvMulAdd. */
void vLYR_zvMulAdd2 (const float* a1, const float* a2, const float* a3, const float* a4, const float* a5, const float* a6,
                     float* o7, float* o8, float* o9, float* o10, unsigned n, bool packed);
void vLYR_zvMulAdd2 (const double* a1, const double* a2, const double* a3, const double* a4, const double* a5, const double* a6,
                     double* o7, double* o8, double* o9, double* o10, unsigned n, bool packed);

//==============================================================================
// Statistics, search and running sums
//
// The sums, means and rms add in an order of their own (vectorised), so their
// last bits may differ from a sequential sum. The extreme values and the index
// scans take an element only when it is strictly beyond the best so far: NaN
// elements are never chosen, and of equal values the first one met in the scan
// is kept.

/** out = x[0] + … + x[n−1]; 0 for n = 0. */
void vLYR_sum (const float* x, float* out, unsigned n);
void vLYR_sum (const double* x, double* out, unsigned n);
/** out = sum / n; 0 for n = 0. */
void vLYR_mean (const float* x, float* out, unsigned n);
void vLYR_mean (const double* x, double* out, unsigned n);
/** out = √(sum of squares / n); 0 for n = 0. */
void vLYR_rms (const float* x, float* out, unsigned n);
void vLYR_rms (const double* x, double* out, unsigned n);
/** The largest element; −∞ for n = 0. */
void vLYR_max (const float* x, float* out, unsigned n);
void vLYR_max (const double* x, double* out, unsigned n);
/** The smallest element; +∞ for n = 0. */
void vLYR_min (const float* x, float* out, unsigned n);
void vLYR_min (const double* x, double* out, unsigned n);
/** The largest magnitude; 0 for n = 0. */
void vLYR_maxMag (const float* x, float* out, unsigned n);
void vLYR_maxMag (const double* x, double* out, unsigned n);

/** The largest element and its index: the lowest index of it with
    vLYR_Index_First (0), the highest with any other value. When no element is
    above −∞ the maximum is −∞ at the scan's first element (0, or n − 1). For
    n = 0 nothing is read, the maximum is −∞ and the index −1, which no
    element has. n must stay below 2³¹. */
void vLYR_maxIndex (const float* x, float* max, int* index, vLYR_Index_Location where, unsigned n);
void vLYR_maxIndex (const double* x, double* max, int* index, vLYR_Index_Location where, unsigned n);
/** The same for the largest magnitude, which starts from 0 (n = 0: 0 and −1). */
void vLYR_maxMagIndex (const float* x, float* max, int* index, vLYR_Index_Location where, unsigned n);
void vLYR_maxMagIndex (const double* x, double* max, int* index, vLYR_Index_Location where, unsigned n);
/** The smallest element and its lowest index (n = 0: +∞ and −1). */
void vLYR_minIndex (const float* x, float* min, int* index, unsigned n);
void vLYR_minIndex (const double* x, double* min, int* index, unsigned n);

/** True when every element equals 0 (either zero; NaN does not); true for
    n = 0. Reads up to the first element that is not zero, and no further. */
bool vLYR_isZero (const float* x, unsigned n);
bool vLYR_isZero (const double* x, unsigned n);
/** True when a[i] == b[i] for every i (+0 equals −0, NaN equals nothing);
    true for n = 0. Reads up to the first unequal pair, and no further. */
bool vLYR_equals (const float* a, const float* b, unsigned n);
bool vLYR_equals (const double* a, const double* b, unsigned n);
/** True when some element is NaN; false for n = 0. Reads up to the first NaN,
    and no further. */
bool vLYR_containsNaN (const float* x, unsigned n);
bool vLYR_containsNaN (const double* x, unsigned n);

/** out[0] = 0, out[k] = out[k−1] + s · x[k] (x[0] is not read). */
void vLYR_vRunningSum (const float* x, float s, float* out, unsigned n);
void vLYR_vRunningSum (const double* x, double s, double* out, unsigned n);
/** In place: x[k] becomes x[0] + … + x[k], each partial sum formed by adding
    the next element to the previous partial sum. n = 1 leaves x unchanged. */
void vLYR_vrsumMod (float* x, unsigned n);
void vLYR_vrsumMod (double* x, unsigned n);
/** Running maximum forwards (out[0] = x[0], out[i] = x[i] when x[i] >
    out[i−1], else out[i−1]) or, with backward true, from x[n−1] down. A NaN
    never replaces the running value; a NaN first element stays in every
    output. out may be x. */
void vLYR_vRunningMax (const float* x, float* out, unsigned n, bool backward);
void vLYR_vRunningMax (const double* x, double* out, unsigned n, bool backward);
/** The same on |x[i]|. */
void vLYR_vRunningMaxMag (const float* x, float* out, unsigned n, bool backward);
void vLYR_vRunningMaxMag (const double* x, double* out, unsigned n, bool backward);
/** out[k] = x[k] + … + x[k + window − 1]; x holds n + window − 1 elements.
    window 0 gives zeros and reads nothing from x. */
void vLYR_vSlideWinSum (const float* x, float* out, unsigned n, unsigned window);
void vLYR_vSlideWinSum (const double* x, double* out, unsigned n, unsigned window);

//==============================================================================
// Copies, moves, clears and fills. The destination of a copy must not overlap
// its source (vLYR_vMove allows it).

void vLYR_vCopy (const int* src, int* dst, unsigned n);
void vLYR_vCopy (const unsigned int* src, unsigned int* dst, unsigned n);
void vLYR_vCopy (const unsigned long* src, unsigned long* dst, unsigned n);
void vLYR_vCopy (const bool* src, bool* dst, unsigned n);
void vLYR_vCopy (const char* src, char* dst, unsigned n);
void vLYR_vCopy (const short* src, short* dst, unsigned n);
/** dst[k · strideDst] = src[k · strideSrc] for k < n. */
void vLYR_vCopy (const float* src, unsigned strideSrc, float* dst, unsigned strideDst, unsigned n);
void vLYR_vCopy (const double* src, unsigned strideSrc, double* dst, unsigned strideDst, unsigned n);
/** A copy that is correct when the two ranges overlap. */
void vLYR_vMove (const float* src, float* dst, unsigned n);
void vLYR_vMove (const double* src, double* dst, unsigned n);

void vLYR_vClr (int* x, unsigned n);
void vLYR_vClr (unsigned int* x, unsigned n);
void vLYR_vClr (char* x, unsigned n);
void vLYR_vClr (short* x, unsigned n);
/** x[k · stride] = 0 for k < n; a negative stride walks backwards from x. */
void vLYR_vClr (float* x, int stride, unsigned n);
void vLYR_vClr (double* x, int stride, unsigned n);

void vLYR_vFill (int* x, int value, unsigned n);
void vLYR_vFill (unsigned int* x, unsigned int value, unsigned n);
void vLYR_vFill (char* x, char value, unsigned n);
void vLYR_vFill (short* x, short value, unsigned n);

//==============================================================================
// Conversions, element by element.
//
// Floating point to int or short: toward zero (vLYR_Round_Truncate, 0) or to
// the nearest integer (any other value) with exact halves rounded away from
// zero (2.5 → 3, −2.5 → −3), independent of the thread's rounding mode. Values
// beyond the integer type's range give its minimum or maximum (±∞ included);
// NaN gives 0.
//
// int → float and double → float round to nearest (in the thread's rounding
// mode, which is to nearest unless a caller changed it); short, int and float
// → double and short → float are exact.

void vLYR_vCopy (const int* src, float* dst, unsigned n);
void vLYR_vCopy (const int* src, double* dst, unsigned n);
void vLYR_vCopy (const short* src, float* dst, unsigned n);
void vLYR_vCopy (const short* src, double* dst, unsigned n);
void vLYR_vCopy (const float* src, int* dst, unsigned n, vLYR_RoundingMode mode);
void vLYR_vCopy (const double* src, int* dst, unsigned n, vLYR_RoundingMode mode);
void vLYR_vCopy (const float* src, short* dst, unsigned n, vLYR_RoundingMode mode);
void vLYR_vCopy (const double* src, short* dst, unsigned n, vLYR_RoundingMode mode);
void vLYR_vCopy (const double* src, float* dst, unsigned n);
void vLYR_vCopy (const float* src, double* dst, unsigned n);

/** Strided conversions (signed strides): int to float or double, and float or
    double to int toward zero. */
void vLYR_vCopy (const int* src, int strideSrc, float* dst, int strideDst, unsigned n);
void vLYR_vCopy (const int* src, int strideSrc, double* dst, int strideDst, unsigned n);
void vLYR_vCopy (const float* src, int strideSrc, int* dst, int strideDst, unsigned n);
void vLYR_vCopy (const double* src, int strideSrc, int* dst, int strideDst, unsigned n);

//==============================================================================
// Complex layout and order

/** out[k] = {re[k], im[k]} */
void vLYR_vRealToComplex (const float* re, const float* im, LYRComplex<float>* out, unsigned n);
void vLYR_vRealToComplex (const double* re, const double* im, LYRComplex<double>* out, unsigned n);
/** Reverses x in place. */
void vLYR_vReverse (float* x, unsigned n);
void vLYR_vReverse (double* x, unsigned n);

/** Rotates src right by shift places into dst: src[i] lands at
    (i + shift) mod n. Throws std::runtime_error "Overlapping arrays in
    vLYR_vCircShift", before writing anything, when src and dst are the same
    address or their n elements overlap at all. A shift of n or more writes
    nothing. */
template <typename T>
void vLYR_vCircShift (const T* src, unsigned shift, T* dst, unsigned n);

extern template void vLYR_vCircShift<float> (const float*, unsigned, float*, unsigned);
extern template void vLYR_vCircShift<double> (const double*, unsigned, double*, unsigned);

//==============================================================================
// Element-wise arithmetic on the platform layer (each operation rounded on
// its own, in the order written; nothing fused)

/** a / s */
void vLYR_vsDiv (const float* a, float s, float* out, unsigned n);
void vLYR_vsDiv (const double* a, double s, double* out, unsigned n);
/** a divided by b */
void vLYR_vDiv (const float* a, const float* b, float* out, unsigned n);
void vLYR_vDiv (const double* a, const double* b, double* out, unsigned n);
void vLYR_vNeg (const float* a, float* out, unsigned n);
void vLYR_vNeg (const double* a, double* out, unsigned n);
void vLYR_vAbs (const float* a, float* out, unsigned n);
void vLYR_vAbs (const double* a, double* out, unsigned n);
/** a + b in 32-bit integers (wrapping). */
void vLYR_vAdd (const int* a, const int* b, int* out, unsigned n);
/** out[k·strideOut] = a[k·strideA] + b[k·strideB], signed strides. */
void vLYR_vAdd (const float* a, int strideA, const float* b, int strideB, float* out, int strideOut, unsigned n);
void vLYR_vAdd (const double* a, int strideA, const double* b, int strideB, double* out, int strideOut, unsigned n);
/** (a + b) · s */
void vLYR_vAddsMul (const float* a, const float* b, float s, float* out, unsigned n);
void vLYR_vAddsMul (const double* a, const double* b, double s, double* out, unsigned n);
/** a · s1 + s2 */
void vLYR_vsMulsAdd (const float* a, float s1, float s2, float* out, unsigned n);
void vLYR_vsMulsAdd (const double* a, double s1, double s2, double* out, unsigned n);
/** a · (−1) + 1 */
void vLYR_vOneMinus (const float* a, float* out, unsigned n);
void vLYR_vOneMinus (const double* a, double* out, unsigned n);
/** a · (1 − b), computed as −(a · b − a). */
void vLYR_vMulOneMinus (const float* a, const float* b, float* out, unsigned n);
void vLYR_vMulOneMinus (const double* a, const double* b, double* out, unsigned n);
/** b + w · (a − b): weight w on a, 1 − w on b. */
void vLYR_vsCrossfade (const float* a, const float* b, float w, float* out, unsigned n);
void vLYR_vsCrossfade (const double* a, const double* b, double w, double* out, unsigned n);

//==============================================================================
// Comparisons, clipping and thresholds on the platform layer. Comparisons are
// ordered (false with a NaN); NaN elements give what the rule beside each
// function says, the rule of the kernel of the same name where there is one.

/** Into [−1, 1]: t = a > −1 ? a : −1, then t < 1 ? t : 1 (NaN gives −1). */
void vLYR_vClip (const float* a, float* out, unsigned n);
void vLYR_vClip (const double* a, double* out, unsigned n);
/** t = a > low ? a : low, then t < high ? t : high (NaN gives low). */
void vLYR_vClip (const float* a, float low, float high, float* out, unsigned n);
void vLYR_vClip (const double* a, double low, double high, double* out, unsigned n);
/** a ≥ t ? a : t, or with zeroFill a ≥ t ? a : 0 (NaN gives t, or +0). */
void vLYR_vThreshold (const float* a, float t, float* out, unsigned n, bool zeroFill);
void vLYR_vThreshold (const double* a, double t, double* out, unsigned n, bool zeroFill);
/** a ≥ s ? a : s (NaN gives s). */
void vLYR_vsMax (const float* a, float s, float* out, unsigned n);
void vLYR_vsMax (const double* a, double s, double* out, unsigned n);
/** a < s ? a : s (NaN gives s). */
void vLYR_vsMin (const float* a, float s, float* out, unsigned n);
void vLYR_vsMin (const double* a, double s, double* out, unsigned n);
/** a ≥ t ? c : −c, −c being c with its sign bit flipped (NaN gives −c). */
void vLYR_vThreshSignedConst (const float* a, float t, float c, float* out, unsigned n);
/** a > b ? a : b (NaN and equal pairs give b). */
void vLYR_vMax (const float* a, const float* b, float* out, unsigned n);
void vLYR_vMax (const double* a, const double* b, double* out, unsigned n);
/** a < b ? a : b (NaN and equal pairs give b). */
void vLYR_vMin (const float* a, const float* b, float* out, unsigned n);
void vLYR_vMin (const double* a, const double* b, double* out, unsigned n);
/** |a| > |b| ? |a| : |b| (NaN and equal pairs give |b|). */
void vLYR_vMaxMag (const float* a, const float* b, float* out, unsigned n);
void vLYR_vMaxMag (const double* a, const double* b, double* out, unsigned n);

//==============================================================================
// Magnitudes, complex products and convolution on the platform layer

/** √(a² + b²), each square and the sum rounded on its own. */
void vLYR_vDist (const float* a, const float* b, float* out, unsigned n);
void vLYR_vDist (const double* a, const double* b, double* out, unsigned n);
/** √(re² + im²) */
void vLYR_zvAbs (const float* re, const float* im, float* out, unsigned n);
void vLYR_zvAbs (const double* re, const double* im, double* out, unsigned n);
/** c = a · b on split records or six arrays (float; the double forms forward
    to the tier, above). */
void vLYR_zvMul (const LYRSplitComplex<float>* a, const LYRSplitComplex<float>* b, const LYRSplitComplex<float>* c, unsigned n);
void vLYR_zvMul (const float* ar, const float* ai, const float* br, const float* bi, float* cr, float* ci, unsigned n);
/** out[k·strideOut] = Σ over j < p of a[(k + j)·strideA] · f[j·strideF], added
    in increasing j: a positive strideF correlates, f at its last tap with a
    negative strideF convolves. a holds n + p − 1 elements at its stride; out
    must not overlap a or f. */
void vLYR_vConv (const float* a, int strideA, const float* f, int strideF, float* out, int strideOut, unsigned n, unsigned p);
void vLYR_vConv (const double* a, int strideA, const double* f, int strideF, double* out, int strideOut, unsigned n, unsigned p);

//==============================================================================
// Elementary functions on the platform layer (vectorised; see
// platform/accelerate/ElementaryFunctions.h for the accuracy of each: within
// 1 ulp, the float logarithm and arc tangents within 3.5 ulp). Special values
// as C99 gives them: log 0 = −∞, log of a negative = NaN, 1/√+0 = +∞.

void vLYR_vSin (const float* a, float* out, unsigned n);
void vLYR_vSin (const double* a, double* out, unsigned n);
void vLYR_vCos (const float* a, float* out, unsigned n);
void vLYR_vCos (const double* a, double* out, unsigned n);
/** The values of vLYR_vSin and vLYR_vCos, bit for bit; either output may be a. */
void vLYR_vSinCos (const float* a, float* sinOut, float* cosOut, unsigned n);
void vLYR_vSinCos (const double* a, double* sinOut, double* cosOut, unsigned n);
void vLYR_vExp (const float* a, float* out, unsigned n);
void vLYR_vExp (const double* a, double* out, unsigned n);
void vLYR_vLog (const float* a, float* out, unsigned n);
void vLYR_vLog (const double* a, double* out, unsigned n);
/** Cheaper forms within 3.5 ulp (in double about three fifths, two thirds
    and half of the 1-ulp forms' cost; the float logarithm is vLYR_vLog's).
    vLYR_vSinCosFast computes sine and cosine together, not vLYR_vSinCos's
    values bit for bit; either output may be a. */
void vLYR_vSinFast (const float* a, float* out, unsigned n);
void vLYR_vSinFast (const double* a, double* out, unsigned n);
void vLYR_vSinCosFast (const float* a, float* sinOut, float* cosOut, unsigned n);
void vLYR_vSinCosFast (const double* a, double* sinOut, double* cosOut, unsigned n);
void vLYR_vLogFast (const float* a, float* out, unsigned n);
void vLYR_vLogFast (const double* a, double* out, unsigned n);
/** a raised to b (a is the base). */
void vLYR_vPow (const float* a, const float* b, float* out, unsigned n);
void vLYR_vPow (const double* a, const double* b, double* out, unsigned n);
void vLYR_vAtan (const float* a, float* out, unsigned n);
void vLYR_vAtan (const double* a, double* out, unsigned n);
/** atan2 (a, b): the angle of the point (x = b, y = a). */
void vLYR_vAtan2 (const float* a, const float* b, float* out, unsigned n);
void vLYR_vAtan2 (const double* a, const double* b, double* out, unsigned n);
void vLYR_vSqrt (const float* a, float* out, unsigned n);
void vLYR_vSqrt (const double* a, double* out, unsigned n);
/** 1 / √a */
void vLYR_vInvSqrt (const float* a, float* out, unsigned n);
void vLYR_vInvSqrt (const double* a, double* out, unsigned n);
/** The largest whole number not above a. */
void vLYR_vFloor (const float* a, float* out, unsigned n);
void vLYR_vFloor (const double* a, double* out, unsigned n);
/** The nearest whole number, exact halves away from zero (2.5 → 3, −2.5 → −3),
    whatever the thread's rounding mode. */
void vLYR_vRound (const float* a, float* out, unsigned n);
void vLYR_vRound (const double* a, double* out, unsigned n);
/** a − trunc(a): the fractional part with the sign of a. */
void vLYR_vFrac (const float* a, float* out, unsigned n);
void vLYR_vFrac (const double* a, double* out, unsigned n);
/** The magnitude of a with the sign of b. */
void vLYR_vCopySign (const float* a, const float* b, float* out, unsigned n);
void vLYR_vCopySign (const double* a, const double* b, double* out, unsigned n);

//==============================================================================
// Derived functions: fixed sequences of whole-array steps, run in this order
// (which fixes the rounding), the intermediate results in the output. Steps
// marked (tier) run on the active kernel tier. out may be a.

/** out = ln a; out = out / ln 2 (0.6931472f or 0.6931471805599453). */
void vLYR_vLog2 (const float* a, float* out, unsigned n);
void vLYR_vLog2 (const double* a, double* out, unsigned n);
/** out = a · ln 2 (tier vsMul); out = e^out. */
void vLYR_vExp2 (const float* a, float* out, unsigned n);
void vLYR_vExp2 (const double* a, double* out, unsigned n);
/** c = ln base (the scalar library's log); out = a · c (tier vsMul); out = e^out. */
void vLYR_vExpConstBase (float base, const float* a, float* out, unsigned n);
void vLYR_vExpConstBase (double base, const double* a, double* out, unsigned n);
/** 20 · log10 a: out = ln a; out = out · 8.685889f or 8.685889638065037 (tier
    vsMul). Amplitude 0 gives −∞. */
void vLYR_vAmpToDecibels (const float* a, float* out, unsigned n);
void vLYR_vAmpToDecibels (const double* a, double* out, unsigned n);
/** 10^(a/20): out = a · 0.115129255f or 0.11512925464970228 (tier vsMul); out = e^out. */
void vLYR_vDecibelsToAmp (const float* a, float* out, unsigned n);
void vLYR_vDecibelsToAmp (const double* a, double* out, unsigned n);
/** a raised to p: p = 0 fills 1 (tier vFill); p = 1 copies a (nothing when out
    is a); any other p, NaN included: out = ln a; out = out · p (tier vsMul);
    out = e^out (so a negative a gives NaN). */
void vLYR_vConstantPow (const float* a, float p, float* out, unsigned n);
void vLYR_vConstantPow (const double* a, double p, double* out, unsigned n);

/** e^(re + j·im) = outRe + j·outIm, with expRe = e^re left in the third
    array: expRe = e^re; outIm = sin im and outRe = cos im (one pass);
    outRe = expRe · outRe and outIm = expRe · outIm (tier vMul). The outputs
    must not be re; outRe and outIm may be im. */
void vLYR_vExpComplex (const float* re, const float* im, float* expRe, float* outRe, float* outIm, unsigned n);
void vLYR_vExpComplex (const double* re, const double* im, double* expRe, double* outRe, double* outIm, unsigned n);

/** x = mag · cos phase, y = mag · sin phase: y = sin phase and x = cos phase
    (one pass); x = mag · x; y = mag · y (tier vMul). x and y may be phase, not
    mag. vLYR_vRect and the float vLYR_vRectFast are the same function. */
void vLYR_vPolarToCart (const float* mag, const float* phase, float* x, float* y, unsigned n);
void vLYR_vPolarToCart (const double* mag, const double* phase, double* x, double* y, unsigned n);
void vLYR_vRect (const float* mag, const float* phase, float* x, float* y, unsigned n);
void vLYR_vRect (const double* mag, const double* phase, double* x, double* y, unsigned n);
void vLYR_vRectFast (const float* mag, const float* phase, float* x, float* y, unsigned n);

/** mag = √(x² + y²), phase = atan2(y, x). When mag is neither x nor y: mag by
    vLYR_vDist, then phase over the whole arrays (so a zero point gets the
    angle atan2 gives it, ±π for a negative zero x). When mag is x or y: one
    pass reading x[i] and y[i] first, phase[i] = 0 for a zero point (either
    sign) and the scalar library's atan2 otherwise, then mag[i] =
    √(y[i]·y[i] + x[i]·x[i]). The float vLYR_vCartToPolarFast is the same. */
void vLYR_vCartToPolar (const float* x, const float* y, float* mag, float* phase, unsigned n);
void vLYR_vCartToPolar (const double* x, const double* y, double* mag, double* phase, unsigned n);
void vLYR_vCartToPolarFast (const float* x, const float* y, float* mag, float* phase, unsigned n);

//==============================================================================
// Lookup, interpolation and generators

/** out[i] = table[trunc(pos[i])].
    WARNING: no table length is passed, so the table is read WITHOUT BOUNDS:
    every position must be non-negative and inside the table. */
void vLYR_vIndex (const float* table, const float* pos, float* out, unsigned n);
void vLYR_vIndex (const double* table, const double* pos, double* out, unsigned n);

/** Interpolation at fractional positions: type 0 linear (b = trunc(p),
    a = p − b: table[b] + a·(table[b+1] − table[b])), type 1 quadratic (the
    parabola through table[b−1], table[b], table[b+1] with b = max(trunc(p), 1)).
    Any other type throws std::runtime_error "vLYR_vInterp: Unsupported Type"
    before anything is written.
    WARNING: no table length is passed, so the table is read WITHOUT BOUNDS:
    linear needs trunc(p) + 1, quadratic max(trunc(p), 1) + 1 inside it. */
void vLYR_vInterp (const float* table, const float* pos, float* out, unsigned n, int type);
void vLYR_vInterp (const double* table, const double* pos, double* out, unsigned n, int type);

/** Clamped table lookup at p = scale · x + offset (float, on the platform
    layer; the double form forwards to the tier, above): table[0] below 0,
    table[tableLen − 1] at or above tableLen − 1 and for NaN, linear
    interpolation between. Reads only the table's tableLen entries whatever the
    positions; tableLen 0 reads and writes nothing. */
void vLYR_vTabi (const float* x, float scale, float offset, const float* table, unsigned tableLen, float* out, unsigned n);

/** The lookups with inRange mapped linearly onto the table positions
    indexRange: scale = (indexRange.hi − indexRange.lo) / (inRange.hi −
    inRange.lo) and offset = indexRange.lo − inRange.lo · scale as one fused
    multiply-add. vLYR_vTabi: the float lookup above or the tier's double one;
    vLYR_vTabiExtrp: the tier's extrapolating lookup (tableLen at least 2). */
template <typename T>
void vLYR_vTabi (const T* x, LYRRange<T> inRange, LYRRange<T> indexRange, const T* table, unsigned tableLen, T* out, unsigned n);
template <typename T>
void vLYR_vTabiExtrp (const T* x, LYRRange<T> inRange, LYRRange<T> indexRange, const T* table, unsigned tableLen, T* out, unsigned n);

/** (x − from.lo) · (to.hi − to.lo) / (from.hi − from.lo) + to.lo: out = x −
    from.lo (tier vsAdd), then out = out · scale + to.lo. */
void vLYR_vScale (const float* x, LYRRange<float> from, float* out, LYRRange<float> to, unsigned n);
void vLYR_vScale (const double* x, LYRRange<double> from, double* out, LYRRange<double> to, unsigned n);
/** out[i] = start + i · step */
void vLYR_vRamp (float start, float step, float* out, unsigned n);
void vLYR_vRamp (double start, double step, double* out, unsigned n);
/** out[i] = range.lo + i · step, step = (range.hi − range.lo) / (n − 1); n = 1
    gives range.lo. */
void vLYR_vLinSpace (float* out, LYRRange<float> range, unsigned n);
void vLYR_vLinSpace (double* out, LYRRange<double> range, unsigned n);
/** The periodic Hann window 0.5 · (1 − cos(2π·i/n)), doubled (tier vsMul)
    for vLYR_vHann_UnityMean (0). */
void vLYR_vHann (float* w, unsigned n, vLYR_vHann_Type type);
void vLYR_vHann (double* w, unsigned n, vLYR_vHann_Type type);

//==============================================================================
// Signal shaping, wrapping and filter responses: fixed sequences of
// whole-array steps, in this order, the intermediate results in out (so out
// must not be x unless a function says so). nint rounds exact halves away
// from zero. Steps marked (tier) run on the active kernel tier.

/** c · atan(x / c), c = ceiling · 0.6366197723675814: out = x / c; out =
    atan out; out = out · c (tier vsMul). out may be x. */
void vLYR_vWaveshapeAtan (const double* x, double ceiling, double* out, unsigned n);

/** sin(πx) / (πx), 1 where πx is 0: x = x · π (tier vsMul); out = sin x;
    where x is 0, out = 1 and x = 1; out = out / x.
    WARNING: x IS OVERWRITTEN: on return it holds π times its old values, with
    1 where that product was zero. */
void vLYR_vSincD (float* x, float* out, unsigned n);
void vLYR_vSincD (double* x, double* out, unsigned n);

/** +0 where x is zero or subnormal, else x (NaN and ±∞ pass). out may be x. */
void vLYR_vUndenormalize (const float* x, float* out, unsigned n);
void vLYR_vUndenormalize (const double* x, double* out, unsigned n);

/** With t = *threshold, v = *w and m = max(x, t) (x ≥ t ? x : t): tmp =
    −m + v; x = x + tmp (tier); *w = −v; x = x + (−v) (tier); tmp = x + tmp
    (tier). So x becomes x − t below the threshold and 0 at or above it, tmp
    the old x + v − 2t below and v − old x at or above.
    WARNING: *w IS NEGATED and stays negated: calling twice with the same w
    gives different results. n = 0 does nothing, *w included. */
void vLYR_vWrapGreaterThan (float* x, float* threshold, float* w, float* tmp, unsigned n);
void vLYR_vWrapGreaterThan (double* x, double* threshold, double* w, double* tmp, unsigned n);

/** copysign(|2 · nint(x/2) − x|, x): out = x · 0.5 (tier); out = nint out;
    out = out · 2 (tier); out = out − x (tier); out = |out|; out = copysign
    (out, x). */
void vLYR_vClipMirror (const float* x, float* out, unsigned n);
void vLYR_vClipMirror (const double* x, double* out, unsigned n);
/** x − trunc(x), as vLYR_vFrac. out may be x. */
void vLYR_vClipWrapI (const float* x, float* out, unsigned n);
void vLYR_vClipWrapI (const double* x, double* out, unsigned n);
/** x − 2 · nint(x/2): out = x · 0.5 (tier); out = nint out; out = out · (−2)
    (tier); out = out + x (tier). */
void vLYR_vClipWrapII (const float* x, float* out, unsigned n);
void vLYR_vClipWrapII (const double* x, double* out, unsigned n);
/** period · frac(x · (1/period)), 1/period formed once: out = x · r (tier);
    out = frac out; out = out · period (tier). The sign of x, like fmod.
    out may be x. vLYR_vConstantMod is the same function. */
void vLYR_vPhaseWrap (const float* x, float period, float* out, unsigned n);
void vLYR_vPhaseWrap (const double* x, double period, double* out, unsigned n);
void vLYR_vConstantMod (const float* x, float period, float* out, unsigned n);
void vLYR_vConstantMod (const double* x, double period, double* out, unsigned n);
/** 0.5 − 0.5 · cos(2πx): out = x · 2π (tier); out = cos out; out = out ·
    (−0.5) + 0.5. out may be x. */
void vLYR_vSineNorm (const float* x, float* out, unsigned n);
void vLYR_vSineNorm (const double* x, double* out, unsigned n);
/** nint(frac(x + 0.25)): out = x + 0.25 (tier); out = frac out; out = nint out.
    out may be x. */
void vLYR_vSquareNorm (float* x, float* out, unsigned n);
void vLYR_vSquareNorm (double* x, double* out, unsigned n);
/** nint(t^e), t the tier's vTriNorm of x: out = vTriNorm x (tier); out = out
    raised to e; out = nint out. */
void vLYR_vSquareNormBiased (float* x, float* out, float* e, unsigned n);
void vLYR_vSquareNormBiased (double* x, double* out, double* e, unsigned n);

/** 1 / √(1 + r^(2·order)), r = f / fc (low-pass) or fc / f (high-pass):
    out = fc / f (tier svDiv) or f · (1/fc) (tier vsMul); g = 2 · order;
    g = 0: out = 1 (tier vFill); g = 1: out stays; otherwise out = ln out,
    out = out · g (tier), out = e^out; out = out + 1 (tier vsAdd); out = 1/√out.
    out may be f. */
void vLYR_vButterworthResp (float fc, float order, bool highpass, const float* f, float* out, unsigned n);
void vLYR_vButterworthResp (double fc, double order, bool highpass, const double* f, double* out, unsigned n);
/** 1 / (1 + r^order): vLYR_vButterworthResp with order · 0.5, then out squared
    (tier vSq). out may be f. */
void vLYR_vLinkwitzRileyResp (float fc, float order, bool highpass, const float* f, float* out, unsigned n);
void vLYR_vLinkwitzRileyResp (double fc, double order, bool highpass, const double* f, double* out, unsigned n);

extern template void vLYR_vTabi<float> (const float*, LYRRange<float>, LYRRange<float>, const float*, unsigned, float*, unsigned);
extern template void vLYR_vTabi<double> (const double*, LYRRange<double>, LYRRange<double>, const double*, unsigned, double*, unsigned);
extern template void vLYR_vTabiExtrp<float> (const float*, LYRRange<float>, LYRRange<float>, const float*, unsigned, float*, unsigned);
extern template void vLYR_vTabiExtrp<double> (const double*, LYRRange<double>, LYRRange<double>, const double*, unsigned, double*, unsigned);
