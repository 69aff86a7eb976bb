/*
 * Declares one set of reference loops in two namespaces, so a benchmark can call the scalar and
 * the vectorised build side by side in one program. The list is a macro expanded once per
 * namespace, which keeps the signatures identical. Float and double versions are overloads,
 * resolved by the pointer types. The macro is undefined at the end, so it does not reach files
 * that include this header.
 */
#pragma once

#include <cmath>

// What the free functions compute, as the plain loops one would write first.
// Compiled twice: kept scalar (-O2 -fno-tree-vectorize) and auto-vectorised
// (-O3) for the x86-64 baseline, the target of the platform vector layer.

#define REFERENCE_LOOPS                                                               \
    float sum (const float* x, unsigned n);                                           \
    double sum (const double* x, unsigned n);                                         \
    int maxIndex (const float* x, unsigned n, float* max);                            \
    void truncateToInt (const float* x, int* out, unsigned n);                        \
    void roundToInt (const float* x, int* out, unsigned n);                           \
    void toFloat (const double* x, float* out, unsigned n);                           \
    void runningSum (const float* x, float s, float* out, unsigned n);                \
    void sine (const float* x, float* out, unsigned n);                               \
    void sine (const double* x, double* out, unsigned n);                             \
    void exponential (const float* x, float* out, unsigned n);                        \
    void exponential (const double* x, double* out, unsigned n);                      \
    void logarithm (const float* x, float* out, unsigned n);                          \
    void logarithm (const double* x, double* out, unsigned n);                        \
    void cosine (const float* x, float* out, unsigned n);                             \
    void clip (const float* x, float lo, float hi, float* out, unsigned n);           \
    void distance (const float* a, const float* b, float* out, unsigned n);           \
    void crossfade (const float* a, const float* b, float w, float* out, unsigned n); \
    void convolve (const double* a, const double* f, double* out, unsigned n, unsigned p);

namespace scalar_loops
{
// A loop added to the list is declared here and below at once, so a benchmark that uses both needs
// a definition in each namespace to link.
REFERENCE_LOOPS
}

namespace vectorised_loops
{
// The same names again; callers must qualify them, as the namespace alone selects the build.
REFERENCE_LOOPS
}

#undef REFERENCE_LOOPS
