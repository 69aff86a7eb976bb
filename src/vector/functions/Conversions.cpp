// Conversions between integer and floating-point arrays, on the platform
// vector layer.

#include "vector/functions/LYRFreeFunctions.h"

#include "platform/accelerate/Conversions.h"

// Hands whole arrays to the platform layer, choosing the conversion by the pointer types alone; no
// loop, check or allocation happens here. Conversions into floating point take no rounding mode.
// Contiguous conversions to int or short pass through convertRounding, which picks one of two
// platform functions by the mode, while the strided conversions to int go straight to truncation.
void vLYR_vCopy (const int* src, float* dst, unsigned n) { accelerate::convert (src, dst, n); }
void vLYR_vCopy (const int* src, double* dst, unsigned n) { accelerate::convert (src, dst, n); }
void vLYR_vCopy (const short* src, float* dst, unsigned n) { accelerate::convert (src, dst, n); }
void vLYR_vCopy (const short* src, double* dst, unsigned n) { accelerate::convert (src, dst, n); }
// A float holds 24 significant bits, so the double 16777217.0 has no exact float; int to float
// loses the same way above 2^24. Widening float to double is exact.
void vLYR_vCopy (const double* src, float* dst, unsigned n) { accelerate::convert (src, dst, n); }
void vLYR_vCopy (const float* src, double* dst, unsigned n) { accelerate::convert (src, dst, n); }

namespace
{
/** Toward zero for vLYR_Round_Truncate, to nearest for any other value. */
template <typename From, typename To>
void convertRounding (const From* src, To* dst, unsigned n, vLYR_RoundingMode mode,
                      void (*towardZero) (const From*, To*, unsigned), void (*toNearest) (const From*, To*, unsigned))
{
    (mode == vLYR_Round_Truncate ? towardZero : toNearest) (src, dst, n);
}
}

// src and dst fix From and To, and with them which overload of truncateToInt and roundToInt is
// passed. 2.9 gives 2 by truncation and 3 by rounding.
void vLYR_vCopy (const float* src, int* dst, unsigned n, vLYR_RoundingMode mode) { convertRounding (src, dst, n, mode, accelerate::truncateToInt, accelerate::roundToInt); }
void vLYR_vCopy (const double* src, int* dst, unsigned n, vLYR_RoundingMode mode) { convertRounding (src, dst, n, mode, accelerate::truncateToInt, accelerate::roundToInt); }
// short ends at −32768 and 32767, and no clamp is applied before the platform call.
void vLYR_vCopy (const float* src, short* dst, unsigned n, vLYR_RoundingMode mode) { convertRounding (src, dst, n, mode, accelerate::truncateToShort, accelerate::roundToShort); }
void vLYR_vCopy (const double* src, short* dst, unsigned n, vLYR_RoundingMode mode) { convertRounding (src, dst, n, mode, accelerate::truncateToShort, accelerate::roundToShort); }

void vLYR_vCopy (const int* src, int strideSrc, float* dst, int strideDst, unsigned n) { accelerate::convert (src, strideSrc, dst, strideDst, n); }
void vLYR_vCopy (const int* src, int strideSrc, double* dst, int strideDst, unsigned n) { accelerate::convert (src, strideSrc, dst, strideDst, n); }
// No mode here: −1.7 becomes −1, as in the contiguous form with vLYR_Round_Truncate.
void vLYR_vCopy (const float* src, int strideSrc, int* dst, int strideDst, unsigned n) { accelerate::truncateToInt (src, strideSrc, dst, strideDst, n); }
void vLYR_vCopy (const double* src, int strideSrc, int* dst, int strideDst, unsigned n) { accelerate::truncateToInt (src, strideSrc, dst, strideDst, n); }
