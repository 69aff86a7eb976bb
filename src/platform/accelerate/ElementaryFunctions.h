#pragma once

/** Elementary functions over whole arrays, vectorised (SLEEF's vector
    functions; see ElementaryTable.h for how the vector width is chosen).

    Accuracy, over the whole range of each function: float sine, cosine,
    exponential and power within 1 ulp, float logarithm and arc tangents within
    3.5 ulp; every double function within 1 ulp; square roots correctly
    rounded, reciprocal square roots within 1.5 ulp (1/√a, two roundings). Not
    correctly rounded, so results may differ in the last bit between
    processors that take different SLEEF code paths; on one processor they are
    reproducible and independent of the array length and position.

    Special values as C99 gives them: log 0 = −∞, log of a negative = NaN,
    1/√+0 = +∞, pow (x, ±0) = 1, pow (1, y) = 1, pow (negative, non-integer) =
    NaN, and so on.

    An output may be an input. No allocation, no lock (the vector width is
    chosen once when the library loads): fit for the audio thread. */
namespace accelerate
{

void sine (const float* a, float* out, unsigned n);
void sine (const double* a, double* out, unsigned n);
void cosine (const float* a, float* out, unsigned n);
void cosine (const double* a, double* out, unsigned n);
/** The same values as sine and cosine, bit for bit, in one pass. */
void sineAndCosine (const float* a, float* sines, float* cosines, unsigned n);
void sineAndCosine (const double* a, double* sines, double* cosines, unsigned n);
/** The sine within 3.5 ulp: about three fifths of sine's cost in double. */
void sineFast (const float* a, float* out, unsigned n);
void sineFast (const double* a, double* out, unsigned n);
/** Sine and cosine computed together within 3.5 ulp: about two thirds of
    sineAndCosine's cost in double (not its values bit for bit). */
void sineAndCosineFast (const float* a, float* sines, float* cosines, unsigned n);
void sineAndCosineFast (const double* a, double* sines, double* cosines, unsigned n);
/** e raised to a[i] */
void exponential (const float* a, float* out, unsigned n);
void exponential (const double* a, double* out, unsigned n);
/** the natural logarithm */
void logarithm (const float* a, float* out, unsigned n);
void logarithm (const double* a, double* out, unsigned n);
/** The natural logarithm within 3.5 ulp: about half of logarithm's cost in
    double; in float the same values as logarithm. */
void logarithmFast (const float* a, float* out, unsigned n);
void logarithmFast (const double* a, double* out, unsigned n);
/** base[i] raised to exponent[i] */
void power (const float* base, const float* exponent, float* out, unsigned n);
void power (const double* base, const double* exponent, double* out, unsigned n);
void arcTangent (const float* a, float* out, unsigned n);
void arcTangent (const double* a, double* out, unsigned n);
/** atan2 (y[i], x[i]): the angle of the point (x[i], y[i]) */
void arcTangent2 (const float* y, const float* x, float* out, unsigned n);
void arcTangent2 (const double* y, const double* x, double* out, unsigned n);
void squareRoot (const float* a, float* out, unsigned n);
void squareRoot (const double* a, double* out, unsigned n);
/** 1 / √a[i] */
void reciprocalSquareRoot (const float* a, float* out, unsigned n);
void reciprocalSquareRoot (const double* a, double* out, unsigned n);

}
