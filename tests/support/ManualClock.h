#pragma once

// A clock for input handling that the test moves by hand: the wall clock in
// milliseconds and the steady clock advance together.
//
//   swivel_test::ManualClock clock;
//   control.setClock (clock.inputClock());
//   clock.advance (std::chrono::milliseconds (250));

#include "gui/controls/keys/KilnInputClock.h"

#include <chrono>
#include <cstdint>

namespace swivel_test
{
class ManualClock
{
public:
    /** Both clocks move on by `duration`. */
    void advance (std::chrono::milliseconds duration)
    {
        wallMs += duration.count();
        steady += duration;
    }

    /** A clock that reads this one; it must not outlive it. */
    KilnInputClock inputClock()
    {
        return { [this] { return wallMs; }, [this] { return steady; } };
    }

    int64_t wallMs = 1700000000000; ///< some day in 2023
    KilnInputClock::SteadyTime steady {};
};
} // namespace swivel_test
