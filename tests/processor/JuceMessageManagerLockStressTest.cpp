// JUCE's message manager lock taken and left on another thread while the
// message thread handles messages, as the VST3 wrapper takes it on the host's
// thread to create, scale and delete the editor on Linux. The lock lives on
// the taking thread's stack and goes as soon as that thread is done: the
// message thread must have finished signalling it by then (the plug-in builds
// JUCE's juce_events with cmake/juce-patches/juce_events). Run under
// ThreadSanitizer (ctest -L stress), which reports a lock destroyed while the
// message thread still signals its event.

#include "support/MessagePump.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

TEST (MessageManagerLockThreads, ALockLeftOnAnotherThreadOutlivesTheMessageThreadsSignal)
{
    juce::ScopedJuceInitialiser_GUI juceInit; // this thread is the message thread

    constexpr int rounds = 100000;
    std::atomic<int> gained { 0 };
    std::atomic<bool> done { false };
    std::thread taker ([&] {
        for (int round = 0; round < rounds; ++round)
        {
            const juce::MessageManagerLock lock;
            if (lock.lockWasGained())
                gained.fetch_add (1, std::memory_order_relaxed);
        }
        done = true;
    });

    // Each message is handled as soon as it comes (no sleeping between
    // polls), so the taking thread often finds its lock already granted
    // before it starts to wait.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    while (! done && std::chrono::steady_clock::now() < giveUp)
        juce::dispatchNextMessageOnSystemQueue (true);
    swivel_test::pumpUntil ([&] { return done.load(); });
    taker.join();

    EXPECT_EQ (gained.load(), rounds);
}
