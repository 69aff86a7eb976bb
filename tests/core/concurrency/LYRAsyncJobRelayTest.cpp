#include "core/concurrency/LYRAsyncJobRelay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
/** Stands in for the message thread: counts the update requests the worker
    makes and lets the test wait for them. */
class FakeMessageThread
{
public:
    /** Called on the worker thread. */
    void requestUpdate()
    {
        {
            // Count and thread id change under one lock, so a test that has seen the new count
            // also reads the id that belongs to it.
            const std::scoped_lock lock (mutex);
            ++requests;
            requestThread = std::this_thread::get_id();
        }
        changed.notify_all();
    }

    /** Waits until at least `count` requests have been made. */
    void waitForRequests (int count)
    {
        std::unique_lock lock (mutex);
        // The condition is tested before sleeping, so a request made before this call is not
        // missed. The count is never reset: a test waiting for its second request passes 2, not 1.
        changed.wait (lock, [&] { return requests >= count; });
    }

    int numRequests()
    {
        const std::scoped_lock lock (mutex);
        return requests;
    }

    std::thread::id lastRequestThread()
    {
        const std::scoped_lock lock (mutex);
        return requestThread;
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    int requests = 0;
    std::thread::id requestThread;
};

struct RelayConsumer
{
    std::vector<int> ran;
};

using Relay = LYRAsyncJobRelay<RelayConsumer>;

auto recordRelayJob (int number)
{
    return [number] (RelayConsumer* consumer) { consumer->ran.push_back (number); };
}

TEST (LYRAsyncJobRelay, TenPushesGiveOneUpdateThatRunsThemInOrder)
{
    // Declared before the relay and so destroyed after it, because the worker may call into this
    // object until the relay has shut down.
    FakeMessageThread messageThread;
    Relay relay ([&] { messageThread.requestUpdate(); });

    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE (relay.push (recordRelayJob (i)));

    // The ten pushes share one request: the update stays pending until handleUpdate, and pushes
    // made meanwhile add no request of their own.
    messageThread.waitForRequests (1);
    EXPECT_TRUE (relay.isUpdatePending());
    EXPECT_NE (messageThread.lastRequestThread(), std::this_thread::get_id())
        << "the request is made by the worker, not by the pushing thread";

    RelayConsumer consumer;
    relay.handleUpdate (&consumer);
    EXPECT_EQ (consumer.ran, (std::vector<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_FALSE (relay.isUpdatePending());

    // Stopping first means that the worker can make no further request after the count is read.
    relay.stopRelaying();
    EXPECT_EQ (messageThread.numRequests(), 1);
}

TEST (LYRAsyncJobRelay, FirstPushAfterEachDrainRequestsAgain)
{
    FakeMessageThread messageThread;
    Relay relay ([&] { messageThread.requestUpdate(); });
    RelayConsumer consumer;

    for (int round = 1; round <= 3; ++round)
    {
        relay.push (recordRelayJob (round));
        relay.push (recordRelayJob (round * 10));
        // Each round waits for its own request before draining, so both jobs of the round are
        // stored and the next round starts with no update pending.
        messageThread.waitForRequests (round);
        relay.handleUpdate (&consumer);
    }

    relay.stopRelaying();
    EXPECT_EQ (messageThread.numRequests(), 3);
    EXPECT_EQ (consumer.ran, (std::vector<int> { 1, 10, 2, 20, 3, 30 }));
}

TEST (LYRAsyncJobRelay, PushIntoAFullRingStillRequestsWhenNoUpdateIsPending)
{
    FakeMessageThread messageThread;
    Relay relay ([&] { messageThread.requestUpdate(); });
    std::promise<void> release;
    // A shared future can be copied along with the job that captures it, which a plain future
    // cannot.
    auto released = release.get_future().share();

    // The first job blocks the drain: the pending flag is already clear, but
    // the ring is still full while it runs.
    relay.push ([released] (RelayConsumer*) { released.wait(); });
    // The blocking job and these 98 make 99, which is all the ring holds, so the push of job 99 is
    // refused.
    for (int i = 1; i < 99; ++i)
        ASSERT_TRUE (relay.push (recordRelayJob (i)));
    ASSERT_FALSE (relay.push (recordRelayJob (99)));
    messageThread.waitForRequests (1);

    RelayConsumer consumer;
    std::thread drainer ([&] { relay.handleUpdate (&consumer); });
    // The flag going down shows that the other thread has entered handleUpdate; only from then on
    // can a push raise a second request.
    while (relay.isUpdatePending())
        std::this_thread::yield();

    EXPECT_FALSE (relay.push (recordRelayJob (100))) << "the ring is still full";
    messageThread.waitForRequests (2);
    EXPECT_TRUE (relay.isUpdatePending());

    // Jobs 1 to 98 can now run. Jobs 99 and 100 were never stored, hence 98 entries and not 100.
    release.set_value();
    drainer.join();
    EXPECT_EQ (consumer.ran.size(), 98u);

    relay.handleUpdate (&consumer); // the requested update finds nothing more
    EXPECT_EQ (consumer.ran.size(), 98u);
    EXPECT_FALSE (relay.isUpdatePending());
}

TEST (LYRAsyncJobRelay, PushWaitsWhileTheWorkerIsBusyWithThePreviousRequest)
{
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<int> requests { 0 };
    Relay relay ([&] {
        // fetch_add returns the count before the increment, so only the first request sees 0 and
        // blocks; the second passes straight through.
        if (requests.fetch_add (1) == 0)
            released.wait();
    });
    RelayConsumer consumer;

    relay.push (recordRelayJob (1));
    // The worker must be inside the callback before the update is handled, or the second push
    // would not find it busy.
    while (requests.load() == 0)
        std::this_thread::yield();
    relay.handleUpdate (&consumer); // clears the flag; the worker is still busy

    std::atomic<bool> secondPushReturned { false };
    std::thread audioThread ([&] {
        relay.push (recordRelayJob (2));
        secondPushReturned = true;
    });

    // A slow machine cannot make this check fail: if the thread has not even started after 50 ms,
    // the flag is still false.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_FALSE (secondPushReturned.load());

    release.set_value();
    audioThread.join();
    // The push may return while the worker is still making the second request, so the relay is
    // stopped before the requests are counted.
    relay.stopRelaying();
    EXPECT_EQ (requests.load(), 2);
}

TEST (LYRAsyncJobRelay, DestructionWaitsForARequestBeingHandedOver)
{
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> requestStarted { false };
    std::atomic<bool> requestFinished { false };
    // Held by pointer so that another thread can start the destruction while the callback is
    // blocked.
    auto relay = std::make_unique<Relay> ([&] {
        requestStarted = true;
        released.wait();
        // Set as the callback's last step: finding it true after the reset proves that the
        // destructor waited for the whole callback.
        requestFinished = true;
    });

    relay->push (recordRelayJob (1));
    while (! requestStarted.load())
        std::this_thread::yield();

    std::atomic<bool> destroyed { false };
    std::thread owner ([&] {
        relay.reset();
        destroyed = true;
    });

    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_FALSE (destroyed.load());

    // Must come before the join, since the owner thread is stuck in the destructor until the
    // callback returns.
    release.set_value();
    owner.join();
    EXPECT_TRUE (requestFinished.load());
}
} // namespace
