#pragma once

/** Element-wise arithmetic over whole arrays, one rounding per operation in
    the order written (nothing fused), NaN and infinities as IEEE arithmetic
    gives them. An output may be one of the inputs. No allocation, no lock: fit
    for the audio thread. */
namespace accelerate
{

/** out[i] = a[i] / s */
void divide (const float* a, float s, float* out, unsigned n);
void divide (const double* a, double s, double* out, unsigned n);

/** out[i] = a[i] / b[i] */
void divide (const float* a, const float* b, float* out, unsigned n);
void divide (const double* a, const double* b, double* out, unsigned n);

/** out[i] = −a[i] (the sign bit flipped, NaN included) */
void negate (const float* a, float* out, unsigned n);
void negate (const double* a, double* out, unsigned n);

/** out[i] = |a[i]| (the sign bit cleared) */
void absolute (const float* a, float* out, unsigned n);
void absolute (const double* a, double* out, unsigned n);

/** out[i] = a[i] + b[i] in 32-bit integers, wrapping on overflow. */
void add (const int* a, const int* b, int* out, unsigned n);

/** out[k·strideOut] = a[k·strideA] + b[k·strideB], strides in elements and
    possibly negative. */
void add (const float* a, int strideA, const float* b, int strideB, float* out, int strideOut, unsigned n);
void add (const double* a, int strideA, const double* b, int strideB, double* out, int strideOut, unsigned n);

/** out[i] = (a[i] + b[i]) · s */
void addThenScale (const float* a, const float* b, float s, float* out, unsigned n);
void addThenScale (const double* a, const double* b, double s, double* out, unsigned n);

/** out[i] = a[i] · scale + shift */
void scaleThenShift (const float* a, float scale, float shift, float* out, unsigned n);
void scaleThenShift (const double* a, double scale, double shift, double* out, unsigned n);

/** out[i] = a[i] · b[i] − c[i] */
void multiplyThenSubtract (const float* a, const float* b, const float* c, float* out, unsigned n);
void multiplyThenSubtract (const double* a, const double* b, const double* c, double* out, unsigned n);

/** out[i] = a[i] + w · (b[i] − a[i]): from a (w = 0) towards b (w = 1). */
void interpolate (const float* a, const float* b, float w, float* out, unsigned n);
void interpolate (const double* a, const double* b, double w, double* out, unsigned n);

/** out[i] = |a[i]| with the sign bit of b[i]. */
void copySign (const float* a, const float* b, float* out, unsigned n);
void copySign (const double* a, const double* b, double* out, unsigned n);

}
