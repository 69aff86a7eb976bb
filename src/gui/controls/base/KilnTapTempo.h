#pragma once

#include "gui/controls/base/KilnControl.h"

#include <optional>

/** The tap-tempo record of a control whose parameter takes a tapped
    interval (the glide time here): taps from one source, the first and last
    tap time and the interval smoothed over the taps so far.

    Threads: message thread.
*/
struct KilnControl::TapTempo
{
    /** The longest accepted interval in seconds for a descriptor:
        min (1.2 x f, 5), where f is the tap scale divided by the range's
        lower end for display kinds frequency and rate, the range's upper end
        divided by the tap scale for milliseconds, and 5 otherwise (5 as well
        when f is not a number). For the glide time (10 to 2500 ms, tap scale 1000) 3 s. */
    static double longestIntervalFor (const KilnParameterInfo& descriptor);

    /** A record that has not started, for `descriptor`. */
    explicit TapTempo (const KilnParameterInfo& descriptor);

    /** Not started, no smoothed interval, times 0, source 0. */
    void reset();

    /** Registers a tap of a source (1 keyboard, 2 mouse) at a time in
        seconds. Returns the interval to set, in seconds, from the second tap
        of a run on: each new interval is drawn towards the smoothed one by
        exp (-1.2039728043259357 x smoothed / min (time since the run's first
        tap, 4 s)). Returns nothing when the tap starts a new run instead: the
        first tap, a tap from another source, and a tap too late (beyond the
        longest interval) or out of order. */
    std::optional<double> tap (int tapSource, double seconds);

    double longestInterval = 5.0; ///< seconds
    bool started = false;
    double smoothedInterval = 0.0; ///< seconds
    bool smoothedValid = false;
    double firstTapTime = 0.0; ///< seconds
    double lastTapTime = 0.0;  ///< seconds
    int source = 0;            ///< who tapped last: 1 keyboard, 2 mouse

private:
    void restartAt (double seconds);
};
