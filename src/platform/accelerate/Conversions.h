#pragma once

#include <cstddef>

/** Element-by-element conversions between integer and floating-point arrays.

    Floating point to integer, in both roundings:
    - the value is first limited to the integer type's range: anything below
      gives the type's minimum, anything above its maximum (±∞ included);
    - NaN gives 0;
    - toward zero drops the fraction; to nearest takes the nearer integer and
      rounds an exact half away from zero (2.5 → 3, −2.5 → −3), whatever the
      thread's rounding mode.
    No conversion of the C++ language is ever applied to a value it cannot
    represent.

    Integer to floating point and double to float round as the thread's
    rounding mode says (to nearest unless a caller changed it); the other
    conversions are exact.

    Strided forms step each array by its own signed stride, in elements.
    No allocation, no lock: fit for the audio thread. */
namespace accelerate
{

void convert (const int* src, float* dst, unsigned n);
void convert (const int* src, double* dst, unsigned n);
void convert (const short* src, float* dst, unsigned n);
void convert (const short* src, double* dst, unsigned n);
void convert (const double* src, float* dst, unsigned n);
void convert (const float* src, double* dst, unsigned n);

void truncateToInt (const float* src, int* dst, unsigned n);
void truncateToInt (const double* src, int* dst, unsigned n);
void roundToInt (const float* src, int* dst, unsigned n);
void roundToInt (const double* src, int* dst, unsigned n);

void truncateToShort (const float* src, short* dst, unsigned n);
void truncateToShort (const double* src, short* dst, unsigned n);
void roundToShort (const float* src, short* dst, unsigned n);
void roundToShort (const double* src, short* dst, unsigned n);

void convert (const int* src, std::ptrdiff_t srcStride, float* dst, std::ptrdiff_t dstStride, unsigned n);
void convert (const int* src, std::ptrdiff_t srcStride, double* dst, std::ptrdiff_t dstStride, unsigned n);
void truncateToInt (const float* src, std::ptrdiff_t srcStride, int* dst, std::ptrdiff_t dstStride, unsigned n);
void truncateToInt (const double* src, std::ptrdiff_t srcStride, int* dst, std::ptrdiff_t dstStride, unsigned n);

}
