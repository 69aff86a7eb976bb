#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace KilnHelpers
{
/** Runs a function once on the message thread after a delay: a timer whose
    first tick stops it and then calls the function. Destroying it before
    that cancels the call.

    @code
    KilnHelpers::AsyncFunction later ([this] { closeMenu(); });
    later.startTimer (850);
    @endcode

    Threads: message thread.
*/
class AsyncFunction : public juce::Timer
{
public:
    explicit AsyncFunction (std::function<void()> functionToCall) : function (std::move (functionToCall)) {}

    /** Stops the timer, then destroys the function. */
    ~AsyncFunction() override { stopTimer(); }

    void timerCallback() override
    {
        stopTimer();
        if (function)
            function();
    }

private:
    std::function<void()> function;
};
} // namespace KilnHelpers
