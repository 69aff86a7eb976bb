#pragma once

// Delivers JUCE messages on the calling thread (the test's message thread)
// without a running dispatch loop.

#include <chrono>
#include <functional>
#include <thread>

namespace juce
{
// JUCE's own hook for pumping the message queue (declared the same way by its
// Linux plug-in message thread).
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace swivel_test
{
/** Dispatches messages until the condition holds; false after a generous
    20 s without it. */
inline bool pumpUntil (const std::function<bool()>& condition)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    while (! condition())
    {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

/** Dispatches every message that is waiting now. */
inline void pumpPending()
{
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {
    }
}
} // namespace swivel_test
