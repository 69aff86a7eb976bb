/*
 * Fills arrays from index formulas; the window is built in place from a ramp of angles.
 */
#include "platform/accelerate/Generators.h"

#include "platform/accelerate/ElementaryFunctions.h"

#include <cstddef>

namespace accelerate
{
namespace
{
template <typename T>
void rampOf (T start, T step, T* out, unsigned n)
{
    for (std::size_t i = 0; i < n; ++i)
        out[i] = start + T (i) * step;
}

template <typename T>
void hannOf (T* w, unsigned n)
{
    if (n == 0)
        return;
    const T angleStep = T (6.283185307179586476925286766559) / T (n);
    rampOf (T (0), angleStep, w, n);
    // The output array doubles as angle storage, which works because cosine accepts its input as
    // output. For n = 4 the cosines 1, 0, −1, 0 become 0, 0.5, 1, 0.5.
    cosine (w, w, n);
    for (std::size_t i = 0; i < n; ++i)
        w[i] = T (0.5) * (T (1) - w[i]);
}
}

void ramp (float start, float step, float* out, unsigned n) { rampOf (start, step, out, n); }
void ramp (double start, double step, double* out, unsigned n) { rampOf (start, step, out, n); }
void hannWindow (float* w, unsigned n) { hannOf (w, n); }
void hannWindow (double* w, unsigned n) { hannOf (w, n); }

}
