// Magnitude responses of Butterworth and Linkwitz-Riley filters at given
// frequencies: fixed sequences of whole-array steps.

#include "vector/functions/LYRFreeFunctions.h"

#include "platform/accelerate/ElementaryFunctions.h"

#include "vector/LYRTierChoice.h"

namespace acc = accelerate;

namespace
{
// Evaluates 1/√(1 + r^(2·order)) with r = f/fc for a lowpass and fc/f for a highpass, each step
// working in out. Lowpass, order 1, fc = 1000, f = 2000: r = 2, the power is 4, the result 1/√5 ≈
// 0.447.
template <typename T>
void butterworth (T fc, T order, bool highpass, const T* f, T* out, unsigned n)
{
    const LYRSIMD& tier = vLYR_tier();
    if (highpass)
        tier.svDiv (fc, f, out, n);
    else
        tier.vsMul (f, T (1) / fc, out, n);

    const T g = T (2) * order;
    // r^0 is 1 for every ratio, even an infinite one from f = 0 in a highpass, where the logarithm
    // route would give NaN. At g = 1 the ratio already is the power.
    if (g == T (0))
        tier.vFill (out, T (1), n);
    else if (g != T (1)) // NaN included
    {
        acc::logarithm (out, out, n);
        tier.vsMul (out, g, out, n);
        acc::exponential (out, out, n);
    }

    tier.vsAdd (out, T (1), out, n);
    acc::reciprocalSquareRoot (out, out, n);
}

template <typename T>
void linkwitzRiley (T fc, T order, bool highpass, const T* f, T* out, unsigned n)
{
    // Two equal Butterworth stages of half the order, hence the square: at f = fc each gives 1/√2,
    // together 0.5.
    butterworth (fc, order * T (0.5), highpass, f, out, n);
    vLYR_tier().vSq (out, n);
}
}

void vLYR_vButterworthResp (float fc, float order, bool highpass, const float* f, float* out, unsigned n) { butterworth (fc, order, highpass, f, out, n); }
void vLYR_vButterworthResp (double fc, double order, bool highpass, const double* f, double* out, unsigned n) { butterworth (fc, order, highpass, f, out, n); }
void vLYR_vLinkwitzRileyResp (float fc, float order, bool highpass, const float* f, float* out, unsigned n) { linkwitzRiley (fc, order, highpass, f, out, n); }
void vLYR_vLinkwitzRileyResp (double fc, double order, bool highpass, const double* f, double* out, unsigned n) { linkwitzRiley (fc, order, highpass, f, out, n); }
