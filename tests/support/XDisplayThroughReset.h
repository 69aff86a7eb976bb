#pragma once

// A virtual display without a window manager resets when its last client
// disconnects: it forgets every atom and, for a moment, refuses connections
// (on Xvfb one open in five fails right after the last client closed). That
// moment comes between suites, and between tests of a suite alone on its
// display. JUCE tries twice to open its display; a connection that gave up
// on the first refusal, made to create atoms for JUCE, leaves JUCE to find
// none. No X header is needed here: the opening function is the caller's.

#include <chrono>
#include <thread>

namespace swivel_test
{
/** Calls `open` (which returns a display connection, or null) until it
    gives a connection; null when none came within 10 s. */
template <typename OpenDisplay>
auto openDisplayThroughReset (OpenDisplay&& open) -> decltype (open())
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (10);
    for (;;)
    {
        if (auto* connection = open())
            return connection;
        if (std::chrono::steady_clock::now() > giveUp)
            return nullptr;
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
}
} // namespace swivel_test
