/*
 * Pushes jobs from a second thread and drains them on the test's own thread, which is registered
 * as JUCE's message thread. A push triggers an asynchronous update, and the handler then runs the
 * waiting jobs when the message loop is pumped. The tests therefore join the pushing thread first
 * and pump afterwards, which fixes how many updates to expect.
 */
#include "processor/KilnLockFreeAsyncUpdateQueue.h"

#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace
{
/** A message manager on the test's thread, for the whole suite; no window. */
class JuceMessageThread : public ::testing::Environment
{
public:
    void SetUp() override { juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread(); }
    void TearDown() override { juce::MessageManager::deleteInstance(); }
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
[[maybe_unused]] auto* const messageThread = ::testing::AddGlobalTestEnvironment (new JuceMessageThread());

/** Counts the updates it handles. */
class CountingQueue : public KilnLockFreeAsyncUpdateQueue
{
public:
    void handleAsyncUpdate() override
    {
        ++updates;
        // The base handler runs the queued jobs; without this call the count would rise but no job
        // would run.
        KilnLockFreeAsyncUpdateQueue::handleAsyncUpdate();
    }

    int updates = 0;
};

TEST (KilnLockFreeAsyncUpdateQueue, JobsFromAnotherThreadRunInOrderOnTheMessageThread)
{
    CountingQueue queue;
    std::vector<int> ran;
    std::vector<bool> onMessageThread;

    std::thread audioThread ([&] {
        for (int i = 0; i < 10; ++i)
            queue.push ([&ran, &onMessageThread, i] (KilnLockFreeAsyncUpdateQueue* q) {
                ran.push_back (i);
                onMessageThread.push_back (juce::MessageManager::existsAndIsCurrentThread() && q != nullptr);
            });
    });
    // After the join all ten jobs are waiting and none has run, because only this thread pumps.
    // The jobs also run here, so the two vectors need no lock.
    audioThread.join();

    ASSERT_TRUE (swivel_test::pumpUntil ([&] { return ran.size() == 10; }));
    EXPECT_EQ (ran, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ (onMessageThread, std::vector<bool> (10, true));
    EXPECT_EQ (queue.updates, 1) << "ten pushes before the drain make one update";
    EXPECT_FALSE (queue.isRelayPending());
}

TEST (KilnLockFreeAsyncUpdateQueue, EachDrainReArmsTheTrigger)
{
    CountingQueue queue;
    int ran = 0;

    for (int round = 1; round <= 3; ++round)
    {
        queue.push ([&ran] (KilnLockFreeAsyncUpdateQueue*) { ++ran; });
        // The next push comes only after this round's job has run. If a drain left the trigger
        // set, the second push would post no update and its job would stay queued.
        ASSERT_TRUE (swivel_test::pumpUntil ([&] { return ran == round; }));
    }
    EXPECT_EQ (queue.updates, 3);
}

TEST (KilnLockFreeAsyncUpdateQueue, DestroyingWithATriggerInFlightIsSafe)
{
    std::atomic<int> ran { 0 };
    for (int cycle = 0; cycle < 200; ++cycle)
    {
        auto queue = std::make_unique<KilnLockFreeAsyncUpdateQueue>();
        // Pushed from another thread, and nothing is pumped before the reset, so the job cannot
        // have run by the time its queue is destroyed.
        std::thread audioThread ([&] { queue->push ([&ran] (KilnLockFreeAsyncUpdateQueue*) { ++ran; }); });
        audioThread.join();
        queue.reset(); // the update may still be on its way: it must not arrive
    }

    // Whatever was posted for the destroyed queues is dropped.
    while (juce::dispatchNextMessageOnSystemQueue (true))
    {}
    EXPECT_EQ (ran.load(), 0);
}
} // namespace
