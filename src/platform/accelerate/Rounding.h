#pragma once

/** Rounding to whole numbers over whole arrays, exact and independent of the
    thread's rounding mode (only the sign of a zero fraction follows the
    subtraction's rules: −0 under rounding toward −∞). An output may be the
    input. No allocation, no lock: fit for the audio thread. */
namespace accelerate
{

/** out[i] = the largest whole number not above a[i] (−0 stays −0; ±∞ and NaN
    pass through). */
void roundDown (const float* a, float* out, unsigned n);
void roundDown (const double* a, double* out, unsigned n);

/** out[i] = the nearest whole number, exact halves away from zero (2.5 → 3,
    −2.5 → −3); the sign of a[i] is kept (−0.4 → −0). ±∞ and NaN pass through. */
void roundToNearest (const float* a, float* out, unsigned n);
void roundToNearest (const double* a, double* out, unsigned n);

/** out[i] = a[i] − trunc(a[i]): the fractional part with the sign of a[i]
    (a zero for whole numbers, +0 in the default rounding mode; NaN for ±∞
    and NaN). */
void fractionalPart (const float* a, float* out, unsigned n);
void fractionalPart (const double* a, double* out, unsigned n);

}
