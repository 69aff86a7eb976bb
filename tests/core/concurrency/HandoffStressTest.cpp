// Threads hammering the job rings, the relay and the worker's shutdown.
// Meant to run under ThreadSanitizer too; every wait is bounded by a time limit
// so that a hang fails the suite instead of blocking it.

#include "core/concurrency/LYRAsyncJobRelay.h"
#include "core/concurrency/LYRLockFreeQueue.h"
#include "core/concurrency/LYRSingleFunctionWorkThread.h"

#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

// Sanitizer builds start threads an order of magnitude more slowly; the
// thread-per-cycle tests run fewer cycles there to spend a similar time.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int threadCycleDivisor = 4;
#else
constexpr int threadCycleDivisor = 1;
#endif
using testing_support::runWithinTimeLimit;

/** Counts the jobs it runs and checks they come in pushed order. */
struct SequenceChecker
{
    void run (int64_t number)
    {
        if (number <= last)
            ++outOfOrder;
        last = number;
        ++ran;
    }

    int64_t last = -1;
    int64_t ran = 0;
    int64_t outOfOrder = 0;
};

//==============================================================================
TEST (HandoffStress, RingKeepsOrderAndRunsEveryStoredJobOnce)
{
    runWithinTimeLimit (120s, "ring stress", [] {
        constexpr int64_t numJobs = 300000;
        LYRLockFreeQueue<SequenceChecker> queue;
        SequenceChecker checker;
        std::atomic<bool> producerDone { false };
        int64_t stored = 0;

        std::thread producer ([&] {
            std::mt19937 random (1);
            for (int64_t number = 0; number < numJobs;)
            {
                const auto burst = std::uniform_int_distribution<int> (1, 150) (random);
                for (int i = 0; i < burst && number < numJobs; ++i, ++number)
                    if (queue.push ([number] (SequenceChecker* c) { c->run (number); }))
                        ++stored;
                std::this_thread::yield();
            }
            producerDone = true;
        });

        std::thread consumer ([&] {
            std::mt19937 random (2);
            while (! producerDone.load())
            {
                queue.drain (&checker);
                if (std::uniform_int_distribution<int> (0, 3) (random) == 0)
                    std::this_thread::yield();
            }
            queue.drain (&checker);
        });

        producer.join();
        consumer.join();

        EXPECT_EQ (checker.outOfOrder, 0);
        EXPECT_EQ (checker.ran, stored) << "every stored job runs once, dropped ones never";
        EXPECT_GT (stored, 0);
    });
}

TEST (HandoffStress, GatedRingSurvivesConsumersComingAndGoing)
{
    // Races between the gate, discarding and draining; checked by the
    // sanitizers. A job that passed the gate just before its consumer left may
    // still run for the next one: that is the gate's documented limit.
    runWithinTimeLimit (120s, "gated ring stress", [] {
        struct Editor
        {
            int64_t ran = 0;
        };

        LYRLockFreeQueue<Editor> queue (LYRLockFreeQueue<Editor>::defaultCapacity,
                                        LYRLockFreeQueue<Editor>::Gated::yes);
        std::atomic<bool> stop { false };
        std::atomic<int64_t> accepted { 0 };

        std::thread producer ([&] {
            while (! stop.load())
                if (queue.push ([] (Editor* editor) { ++editor->ran; }))
                    accepted.fetch_add (1);
        });

        Editor editor;
        for (int generation = 1; generation <= 20000; ++generation)
        {
            // Open: discard what is left, register, drain a few times, close.
            queue.discardPending();
            queue.registerConsumer();
            for (int tick = 0; tick < 3; ++tick)
                queue.drain (&editor);
            queue.unregisterConsumer();
        }

        stop = true;
        producer.join();
        queue.drain (&editor);
        EXPECT_LE (editor.ran, accepted.load());
    });
}

//==============================================================================
/** A fake message thread for the relay: the worker's request wakes it. */
class MessageLoop
{
public:
    void post() { posted.fetch_add (1); }

    /** Whether a request is waiting; takes it. */
    bool takeRequest()
    {
        auto waiting = posted.load();
        while (waiting > 0)
            if (posted.compare_exchange_weak (waiting, waiting - 1))
                return true;
        return false;
    }

    int outstanding() const { return posted.load(); }

private:
    std::atomic<int> posted { 0 };
};

TEST (HandoffStress, RelayDeliversEveryStoredJobInOrderWithOneRequestAtATime)
{
    runWithinTimeLimit (180s, "relay stress", [] {
        constexpr int64_t numJobs = 300000;
        MessageLoop loop;
        std::atomic<int> maxOutstanding { 0 };
        LYRAsyncJobRelay<SequenceChecker> relay ([&] {
            loop.post();
            auto now = loop.outstanding();
            auto seen = maxOutstanding.load();
            while (now > seen && ! maxOutstanding.compare_exchange_weak (seen, now))
            {}
        });
        SequenceChecker checker;
        std::atomic<bool> audioDone { false };
        int64_t stored = 0;

        std::thread audioThread ([&] {
            std::mt19937 random (3);
            for (int64_t number = 0; number < numJobs;)
            {
                const auto burst = std::uniform_int_distribution<int> (1, 120) (random);
                for (int i = 0; i < burst && number < numJobs; ++i, ++number)
                    if (relay.push ([number] (SequenceChecker* c) { c->run (number); }))
                        ++stored;
                std::this_thread::yield();
            }
            audioDone = true;
        });

        int64_t updates = 0;
        std::thread messageThread ([&] {
            for (;;)
            {
                if (loop.takeRequest())
                {
                    relay.handleUpdate (&checker);
                    ++updates;
                    continue;
                }
                // Finished once the audio thread stopped and no update is owed.
                if (audioDone.load() && ! relay.isUpdatePending() && loop.outstanding() == 0)
                    break;
                std::this_thread::yield();
            }
        });

        audioThread.join();
        messageThread.join();
        relay.stopRelaying();

        EXPECT_EQ (checker.outOfOrder, 0);
        EXPECT_EQ (checker.ran, stored) << "every stored job reaches the message thread once";
        EXPECT_LE (maxOutstanding.load(), 1) << "never more than one update pending";
        EXPECT_GT (updates, 0);
    });
}

//==============================================================================
// Shutdown: the worker is stopped right after hand-overs, thousands of times,
// from several threads at once. A lost wake-up would block a join for ever.

TEST (HandoffStress, WorkerShutdownRightAfterAHandOverNeverHangs)
{
    runWithinTimeLimit (180s, "worker shutdown", [] {
        constexpr int numThreads = 4;
        constexpr int cyclesPerThread = 20000 / threadCycleDivisor;
        std::atomic<int64_t> jobsRun { 0 };
        std::vector<std::thread> threads;

        for (int t = 0; t < numThreads; ++t)
            threads.emplace_back ([&, t] {
                for (int cycle = 0; cycle < cyclesPerThread; ++cycle)
                {
                    LYRSingleFunctionWorkThread worker;
                    if ((cycle + t) % 3 != 0)
                        worker.run ([&] { jobsRun.fetch_add (1); });
                    if (cycle % 2 == 0)
                        std::this_thread::yield();
                }
            });

        for (auto& thread : threads)
            thread.join();

        EXPECT_GE (jobsRun.load(), 0);
    });
}

TEST (HandoffStress, RelayCreatePostDestroyNeverHangs)
{
    runWithinTimeLimit (180s, "relay create/post/destroy", [] {
        constexpr int numThreads = 4;
        constexpr int cyclesPerThread = 1500 / threadCycleDivisor;
        std::vector<std::thread> threads;
        std::atomic<int64_t> delivered { 0 };

        for (int t = 0; t < numThreads; ++t)
            threads.emplace_back ([&, t] {
                SequenceChecker checker;
                for (int cycle = 0; cycle < cyclesPerThread; ++cycle)
                {
                    MessageLoop loop;
                    LYRAsyncJobRelay<SequenceChecker> relay ([&loop] { loop.post(); });

                    // An audio thread posts a few jobs; the relay is destroyed
                    // as soon as it stops, often with a request in flight.
                    std::thread audioThread ([&relay, cycle] {
                        for (int i = 0; i < 1 + cycle % 5; ++i)
                            relay.push ([] (SequenceChecker* c) { c->run (c->last + 1); });
                    });
                    audioThread.join();

                    if ((cycle + t) % 2 == 0 && loop.takeRequest())
                        relay.handleUpdate (&checker);
                }
                delivered.fetch_add (checker.ran);
            });

        for (auto& thread : threads)
            thread.join();

        EXPECT_GE (delivered.load(), 0);
    });
}
} // namespace
