/*
 * Turns a law value into a small value object that gives channel gains for a position, singly
 * through gainsAt or for a whole block through fillGains. Both follow the same curves and leave
 * compensation to the caller, but only gainsAt clamps its input.
 */
#include "dsp/engine/LYR0417PanLaw.h"

#include "vector/LYRTierChoice.h"
#include "vector/functions/LYRFreeFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double quarterPi = 0.7853981633974483;

struct LawConstants
{
    double exponent;
    // Equals exponent x ln(2) / 2, so e^-nepers is the centre gain: for law 4, e^-0.6907755 is
    // about 0.501.
    float nepers;
};

// Law 1 to 4: the centre attenuation in dB over 10 log10(2), and in nepers.
constexpr LawConstants lawConstants[] = {
    { 0.83048202372184, 0.28782314f },
    { 0.996578428466209, 0.34538776f },
    { 1.494867642699313, 0.51808167f },
    { 1.993156856932418, 0.6907755f },
};

double square (double x)
{
    return x * x;
}
}

LYR0417PanLaw LYR0417PanLaw::forValue (float law)
{
    LYR0417PanLaw result;
    if (law == 0.0f)
    {
        result.balancer = true;
        return result;
    }

    for (int i = 1; i <= 4; ++i)
    {
        if (law == (float) i)
        {
            result.exponent = lawConstants[i - 1].exponent;
            result.nepers = lawConstants[i - 1].nepers;
            return result;
        }
    }
    return result; // law 2's exponent, no compensation
}

float LYR0417PanLaw::compensation (bool dualMono, bool compensationOn) const
{
    if (balancer || nepers == 0.0f)
        return 1.0f;
    if (! dualMono && compensationOn)
        return std::exp (nepers);
    if (dualMono && ! compensationOn)
        return std::exp (-nepers);
    return 1.0f;
}

LYR0417GainPair LYR0417PanLaw::gainsAt (double position) const
{
    const double c = std::clamp (position, -1.0, 1.0);

    if (balancer)
    {
        LYR0417GainPair pair;
        // The side the source leans to keeps its default gain of 1: c = 0.5 gives (0.25, 1).
        if (c > 0.0)
            pair.gain0 = square (1.0 - c);
        if (c < 0.0)
            pair.gain1 = square (1.0 + c);
        return pair;
    }

    // The cosine of the rounded pi/2 is not quite 0, so the end is returned directly to silence
    // channel 0 completely.
    if (c == 1.0)
        return { 0.0, 1.0 };
    if (c == -1.0)
        return { 1.0, 0.0 };

    const double theta = (c + 1.0) * quarterPi;
    return { std::pow (std::cos (theta), exponent), std::pow (std::sin (theta), exponent) };
}

void LYR0417PanLaw::fillGains (const double* positions, double* gain0, double* gain1, unsigned int n) const
{
    if (balancer)
    {
        for (unsigned int k = 0; k < n; ++k)
        {
            // Positions must already be clipped: 1.5 would give 0.25 here instead of 0.
            gain0[k] = square (1.0 - std::max (positions[k], 0.0));
            gain1[k] = square (1.0 + std::min (positions[k], 0.0));
        }
        return;
    }

    // theta = (p + 1) pi/4, then cos and sin of it raised to k as
    // e^(k ln x), each step over the whole block.
    const LYRSIMD& simd = vLYR_tier();
    simd.vsAddsMul (positions, 1.0, quarterPi, gain0, n);
    // The cosine overwrites the angles in gain0 and the sine goes to gain1, so no scratch buffer
    // is needed.
    vLYR_vSinCosFast (gain0, gain1, gain0, n);
    for (double* gains : { gain0, gain1 })
    {
        vLYR_vLogFast (gains, gains, n);
        // For law 2 at the centre, ln 0.7071 = -0.3466 becomes -0.3454, and the exponential gives
        // about 0.708.
        simd.vsMul (gains, exponent, gains, n);
        vLYR_vExp (gains, gains, n);
    }
}
