#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

/** The clocks input handling reads: the wall clock in milliseconds since the
    Unix epoch (the time base of JUCE's mouse-event times) for the times of
    key events, focus changes and taps, and the steady clock for intervals
    such as the pause after a typed digit.

    A key handler, and the controls derived from it, read the clock they were
    given (system() unless replaced); tests give one that they advance by
    hand.

    @code
    handler.setClock (KilnInputClock::system());
    auto pressedAtMs = handler.getClock().wallMs();
    @endcode
*/
struct KilnInputClock
{
    using SteadyTime = std::chrono::steady_clock::time_point;

    std::function<int64_t()> wallMs;
    std::function<SteadyTime()> steadyNow;

    /** The system's wall clock and steady clock. */
    static KilnInputClock system();
};
