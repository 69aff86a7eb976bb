/*
 * Turns the times of taps into a smoothed interval. tap() either continues the current run,
 * measuring from the previous tap, or has restartAt() begin a new one. The longest interval that
 * still continues a run is fixed at construction from the parameter's range.
 */
#include "gui/controls/base/KilnTapTempo.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double tapSmoothing = -1.2039728043259357;
constexpr double longestTapRunWeight = 4.0; // seconds
} // namespace

double KilnControl::TapTempo::longestIntervalFor (const KilnParameterInfo& descriptor)
{
    const double tapScale = descriptor.tapScale;
    double longestTapPeriod = 5.0;
    switch (descriptor.displayKind)
    {
        case KilnDisplayKind::frequency:
        case KilnDisplayKind::rate:
            longestTapPeriod = tapScale / static_cast<double> (descriptor.minValue);
            break;
        case KilnDisplayKind::milliseconds:
            longestTapPeriod = static_cast<double> (descriptor.maxValue) / tapScale;
            break;
        default: break;
    }
    const double longest = 1.2 * longestTapPeriod;
    return longest < 5.0 ? longest : 5.0; // NaN gives 5 as well
}

KilnControl::TapTempo::TapTempo (const KilnParameterInfo& descriptor) : longestInterval (longestIntervalFor (descriptor))
{
}

void KilnControl::TapTempo::reset()
{
    started = false;
    smoothedInterval = 0.0;
    smoothedValid = false;
    firstTapTime = 0.0;
    lastTapTime = 0.0;
    source = 0;
}

std::optional<double> KilnControl::TapTempo::tap (int tapSource, double seconds)
{
    if (tapSource != source || ! started)
    {
        source = tapSource;
        restartAt (seconds);
        return std::nullopt;
    }

    double interval = seconds - lastTapTime;
    lastTapTime = seconds;
    // Written as a negation so that a NaN interval restarts the run as well; two taps at the same
    // time do too.
    if (! (interval > 0.0) || interval > longestInterval)
    {
        restartAt (seconds);
        return std::nullopt;
    }

    if (smoothedValid)
    {
        // Taps at 0, 0.5 and 1.1 s: the new interval 0.6 meets the smoothed 0.5, k = exp (-1.204 x
        // 0.5 / 1.1) = 0.579, and the result is about 0.542. A longer run raises k and steadies
        // the result, until the 4 s cap.
        const double k = std::exp (tapSmoothing * smoothedInterval / std::min (seconds - firstTapTime, longestTapRunWeight));
        interval = interval + k * (smoothedInterval - interval);
    }
    smoothedInterval = interval;
    smoothedValid = true;
    return interval;
}

void KilnControl::TapTempo::restartAt (double seconds)
{
    started = true;
    firstTapTime = lastTapTime = seconds;
    // The old smoothed interval may stay, as it is not read while this flag is false.
    smoothedValid = false;
}
