/*
 * Checks a worker that runs handed-over jobs one after another on its own thread, refuses them
 * once stopped and lets a running job finish before it is destroyed. The jobs write to locals
 * captured by reference, so a test waits for idle or for the worker's destruction before it reads
 * what they wrote.
 */
#include "core/concurrency/LYRSingleFunctionWorkThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace
{
TEST (LYRSingleFunctionWorkThread, RunsEachJobOnItsOwnThreadOneAtATime)
{
    LYRSingleFunctionWorkThread worker;
    std::vector<int> order;
    std::atomic<int> running { 0 };
    std::atomic<bool> overlapped { false };
    std::thread::id workerThread;

    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE (worker.run ([&, i] {
            // fetch_add returns the count before the increment, so a job that starts before
            // another has reached its fetch_sub gets 1 or more.
            if (running.fetch_add (1) != 0)
                overlapped = true;
            workerThread = std::this_thread::get_id();
            order.push_back (i);
            running.fetch_sub (1);
        }));

    worker.waitUntilIdle();
    EXPECT_FALSE (worker.isBusy());
    EXPECT_FALSE (overlapped.load());
    EXPECT_NE (workerThread, std::this_thread::get_id());
    ASSERT_EQ (order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ (order[static_cast<std::size_t> (i)], i);
}

TEST (LYRSingleFunctionWorkThread, RunWaitsWhileThePreviousJobIsBusy)
{
    LYRSingleFunctionWorkThread worker;
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> secondHandedOver { false };

    worker.run ([released] { released.wait(); });

    std::thread producer ([&] {
        worker.run ([] {});
        secondHandedOver = true;
    });

    // While the first job blocks, the second hand-over cannot complete.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    EXPECT_FALSE (secondHandedOver.load());

    // Must come before the join: the producer is stuck in run() until the first job returns, so
    // joining first would hang.
    release.set_value();
    producer.join();
    EXPECT_TRUE (secondHandedOver.load());
    worker.waitUntilIdle();
}

TEST (LYRSingleFunctionWorkThread, StoppedWorkerRefusesJobs)
{
    LYRSingleFunctionWorkThread worker;
    std::atomic<int> runs { 0 };
    worker.run ([&] { ++runs; });
    worker.waitUntilIdle();
    worker.stopAndJoin();
    worker.stopAndJoin(); // a second stop does nothing

    EXPECT_FALSE (worker.run ([&] { ++runs; }));
    worker.waitUntilIdle(); // returns: nothing is pending
    EXPECT_EQ (runs.load(), 1);
}

TEST (LYRSingleFunctionWorkThread, DestroyingWhileAJobRunsWaitsForIt)
{
    std::atomic<bool> finished { false };
    std::promise<void> started;
    {
        LYRSingleFunctionWorkThread worker;
        worker.run ([&] {
            started.set_value();
            std::this_thread::sleep_for (std::chrono::milliseconds (20));
            finished = true;
        });
        // Makes sure the job is already running when the worker goes out of scope; otherwise
        // destruction might come before the job had begun.
        started.get_future().wait();
    }
    EXPECT_TRUE (finished.load());
}
} // namespace
