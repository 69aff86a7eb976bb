#pragma once

#include "EngineRig.h"

#include <cmath>
#include <complex>
#include <vector>

/** Signals and measurements shared by the panning-method tests. */
namespace MethodTest
{
namespace P = LYR0417Param;

constexpr double pi = 3.141592653589793;

/** Level pan off with the balancer law: both gains exactly 1, so what a test
    sees is the method under test (and the engine's delays) alone. */
inline void levelPanNeutral (EngineRig& rig)
{
    rig.set (P::LevelPanOnOff, 0.0f);
    rig.set (P::LevelPanLaw, 0.0f);
}

/** sin(omega k + phase) on both channels. */
inline EngineRig::Signal sine (std::size_t n, double omega, double phase = 0.0)
{
    EngineRig::Signal s { std::vector<float> (n), std::vector<float> (n) };
    for (std::size_t k = 0; k < n; ++k)
        s.left[k] = s.right[k] = (float) std::sin (omega * (double) k + phase);
    return s;
}

/** Least-squares fit of y[k] = A sin(omega k) + B cos(omega k) over
    [from, y.size()): A + jB, the complex gain a system applied to an input
    sin(omega k). */
inline std::complex<double> fitSine (const std::vector<float>& y, double omega, std::size_t from)
{
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
    for (std::size_t k = from; k < y.size(); ++k)
    {
        const double s = std::sin (omega * (double) k), c = std::cos (omega * (double) k);
        ss += s * s;
        sc += s * c;
        cc += c * c;
        ys += y[k] * s;
        yc += y[k] * c;
    }
    const double det = ss * cc - sc * sc;
    return { (ys * cc - yc * sc) / det, (yc * ss - ys * sc) / det };
}

/** e^(-j omega d): a delay of d samples. */
inline std::complex<double> delayOf (double omega, double d)
{
    return std::polar (1.0, -omega * d);
}

/** The smallest signed angle between two complex values, in radians. */
inline double phaseDifference (std::complex<double> a, std::complex<double> b)
{
    return std::arg (a / b);
}
}
