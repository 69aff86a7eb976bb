#pragma once

/** Clipping, thresholds and element-wise extremes over whole arrays.

    Every comparison is an ordered one, false when either side is NaN; what a
    NaN element gives follows from the rule written beside each function (the
    rule of the kernel of the same name where the vector library has one). An
    output may be one of the inputs. No allocation, no lock: fit for the audio
    thread. */
namespace accelerate
{

/** t = a[i] > low ? a[i] : low, then out[i] = t < high ? t : high (the lower
    bound first; NaN gives low). */
void clip (const float* a, float low, float high, float* out, unsigned n);
void clip (const double* a, double low, double high, double* out, unsigned n);

/** out[i] = a[i] ≥ t ? a[i] : t (NaN gives t). */
void atLeast (const float* a, float t, float* out, unsigned n);
void atLeast (const double* a, double t, double* out, unsigned n);

/** out[i] = a[i] ≥ t ? a[i] : 0 (NaN gives +0). */
void atLeastOrZero (const float* a, float t, float* out, unsigned n);
void atLeastOrZero (const double* a, double t, double* out, unsigned n);

/** out[i] = a[i] < s ? a[i] : s (NaN gives s). */
void below (const float* a, float s, float* out, unsigned n);
void below (const double* a, double s, double* out, unsigned n);

/** out[i] = a[i] ≥ t ? c : −c, −c being c with its sign bit flipped (NaN
    gives −c). */
void signedConstant (const float* a, float t, float c, float* out, unsigned n);
void signedConstant (const double* a, double t, double c, double* out, unsigned n);

/** out[i] = a[i] > b[i] ? a[i] : b[i] (NaN and equal pairs give b[i]). */
void larger (const float* a, const float* b, float* out, unsigned n);
void larger (const double* a, const double* b, double* out, unsigned n);

/** out[i] = a[i] < b[i] ? a[i] : b[i] (NaN and equal pairs give b[i]). */
void smaller (const float* a, const float* b, float* out, unsigned n);
void smaller (const double* a, const double* b, double* out, unsigned n);

/** out[i] = |a[i]| > |b[i]| ? |a[i]| : |b[i]| (NaN and equal pairs give
    |b[i]|). */
void largerMagnitude (const float* a, const float* b, float* out, unsigned n);
void largerMagnitude (const double* a, const double* b, double* out, unsigned n);

}
