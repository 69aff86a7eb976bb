#include "gui/foundation/animation/KilnExpSeries.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float eulersNumber = 2.7182817f;
constexpr float smallestChange = 1.0f / 8388608.0f; // 2^-23

/** The series for x >= 0. */
float seriesForNonNegative (float x) noexcept
{
    float sum = 1.0f + x;
    if (std::fabs (1.0f - sum) <= smallestChange)
        return 1.0f;

    float term = x;
    for (int k = 2;; ++k)
    {
        term = term * x / static_cast<float> (k);
        const float next = sum + term;
        if (! std::isfinite (next))
            return next;
        if (std::fabs (next - sum) <= smallestChange)
            return sum;
        sum = next;
    }
}
} // namespace

float expSeries (float x) noexcept
{
    if (std::isnan (x))
        return x;
    if (x < -200.0f)
        return 0.0f;

    // One division per unit step, as many as it takes x to stop being negative.
    // Each step adds 1 in single precision, rounding as a call per unit would,
    // so the loop ends at the same argument and divides as often.
    int steps = 0;
    while (! (x >= 0.0f))
    {
        x += 1.0f;
        ++steps;
    }

    float result = seriesForNonNegative (x);
    for (int i = 0; i < steps; ++i)
        result /= eulersNumber;
    return result;
}
