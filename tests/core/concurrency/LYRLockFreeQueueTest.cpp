/*
 * Pushes small jobs into a ring and drains them into a consumer that records their numbers, so
 * that loss, repetition and wrong order all show in one vector. Most tests push and drain on one
 * thread, which fixes what the ring holds at each step. Two tests drain on a second thread, joined
 * before the next push, to see on which thread captured data dies. Shared pointers captured by the
 * jobs reveal when a slot keeps, replaces or frees what it holds.
 */
#include "core/concurrency/LYRLockFreeQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
/** The consumer of the rings under test: records the jobs it ran. */
struct Consumer
{
    std::vector<int> ran;
};

using Queue = LYRLockFreeQueue<Consumer>;

// Builds a job that carries its number by value, so the record shows which pushes ran and in what
// order.
auto recordJob (int number)
{
    return [number] (Consumer* consumer) { consumer->ran.push_back (number); };
}

std::vector<int> numbersFrom (int first, int count)
{
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back (first + i);
    return numbers;
}

TEST (LYRLockFreeQueue, HoldsNinetyNineJobsAndDropsTheHundredth)
{
    Queue queue;
    EXPECT_EQ (queue.getCapacity(), 100);

    // The ring takes one job less than its capacity: with 100 slots, pushes 0 to 98 are stored and
    // push 99 is dropped.
    for (int i = 0; i < 99; ++i)
        ASSERT_TRUE (queue.push (recordJob (i))) << "push " << i;

    EXPECT_FALSE (queue.push (recordJob (99)));
    EXPECT_EQ (queue.getNumPending(), 99);

    Consumer consumer;
    queue.drain (&consumer);
    EXPECT_EQ (consumer.ran, numbersFrom (0, 99));
    EXPECT_EQ (queue.getNumPending(), 0);
}

TEST (LYRLockFreeQueue, SlotsAreReusedAcrossTheWrapInOrder)
{
    Queue queue;
    Consumer consumer;
    // Numbers run on across batches, so a stale job left in a reused slot would show as a wrong
    // number. The second batch already wraps: 30 and 99 jobs make 129, past the 100 slots.
    int next = 0;

    // Uneven batches walk the indices around the ring several times.
    for (int batch : { 30, 99, 1, 70, 99, 45 })
    {
        consumer.ran.clear();
        const int first = next;
        for (int i = 0; i < batch; ++i)
            ASSERT_TRUE (queue.push (recordJob (next++)));

        queue.drain (&consumer);
        EXPECT_EQ (consumer.ran, numbersFrom (first, batch));
        EXPECT_EQ (queue.getNumPending(), 0);
    }
}

TEST (LYRLockFreeQueue, GatedRingDropsWithoutConsumerAndMakesNoCopy)
{
    Queue queue (Queue::defaultCapacity, Queue::Gated::yes);
    auto captured = std::make_shared<int> (0);
    auto job = [captured] (Consumer*) { ++*captured; };

    EXPECT_FALSE (queue.push (job));
    // The two owners are the local pointer and the lambda itself; a copy stored in the ring would
    // make three.
    EXPECT_EQ (captured.use_count(), 2) << "a dropped job must not be copied";

    queue.registerConsumer();
    EXPECT_TRUE (queue.push (job));
    // The gate acts on pushes only. The job accepted before it closed stays in the ring, and the
    // drain below still runs it once.
    queue.unregisterConsumer();
    EXPECT_FALSE (queue.push (job));

    Consumer consumer;
    queue.drain (&consumer);
    EXPECT_EQ (*captured, 1);
}

TEST (LYRLockFreeQueue, UngatedRingIgnoresConsumerRegistration)
{
    Queue queue;
    EXPECT_FALSE (queue.isGated());
    EXPECT_TRUE (queue.push (recordJob (1)));
    queue.registerConsumer();
    queue.unregisterConsumer();
    EXPECT_TRUE (queue.push (recordJob (2)));
}

TEST (LYRLockFreeQueue, DiscardingSkipsWaitingJobs)
{
    Queue queue (Queue::defaultCapacity, Queue::Gated::yes);
    queue.registerConsumer();
    queue.push (recordJob (1));
    queue.push (recordJob (2));
    // Closing the gate leaves jobs 1 and 2 waiting, which is what the discard has to deal with.
    queue.unregisterConsumer();

    // A new consumer discards what was left for its predecessor.
    queue.discardPending();
    queue.registerConsumer();
    queue.push (recordJob (3));

    Consumer consumer;
    queue.drain (&consumer);
    EXPECT_EQ (consumer.ran, (std::vector<int> { 3 }));
}

TEST (LYRLockFreeQueue, DrainedJobLivesUntilAPushReusesItsSlot)
{
    // Three slots hold two jobs at a time, so the fourth push is the first to come back to slot 0.
    Queue queue (3);
    Consumer consumer;
    auto capturedA = std::make_shared<int> (0);
    std::weak_ptr<int> watchA = capturedA;

    queue.push ([capturedA] (Consumer*) {});
    // From here the copy inside the ring is the only owner, and the weak pointer tells when that
    // slot lets go of it.
    capturedA.reset();
    queue.drain (&consumer);
    EXPECT_FALSE (watchA.expired()) << "a drained slot is not emptied";

    queue.push (recordJob (1)); // slot 1
    queue.push (recordJob (2)); // slot 2
    queue.drain (&consumer);
    EXPECT_FALSE (watchA.expired());

    queue.push (recordJob (3)); // slot 0 again: the old job dies here
    EXPECT_TRUE (watchA.expired());
}

TEST (LYRLockFreeQueue, ThrowingJobPropagatesAndCountsAsRun)
{
    Queue queue;
    queue.push (recordJob (1));
    queue.push ([] (Consumer*) { throw std::runtime_error ("job failed"); });
    queue.push (recordJob (3));

    Consumer consumer;
    // The exception ends this drain before job 3. The failed job is already counted as run, so the
    // next drain goes on with job 3 instead of throwing again.
    EXPECT_THROW (queue.drain (&consumer), std::runtime_error);
    queue.drain (&consumer);
    EXPECT_EQ (consumer.ran, (std::vector<int> { 1, 3 }));
}

TEST (LYRLockFreeQueue, EmptyJobsAreSkippedAndDrainTimeIsStamped)
{
    Queue queue;
    const auto built = queue.getLastDrainTime();
    // An empty job is stored like any other, and the drain passes over it to the next.
    queue.push (Queue::Job {});
    queue.push (recordJob (2));

    Consumer consumer;
    queue.drain (&consumer);
    EXPECT_EQ (consumer.ran, (std::vector<int> { 2 }));
    // Not strictly greater, since the clock may show the same time for both readings.
    EXPECT_GE (queue.getLastDrainTime(), built);
}

TEST (LYRLockFreeQueue, TooSmallCapacityStillHoldsOneJob)
{
    // The capacity is raised to 2, the smallest that leaves room for one job.
    Queue queue (0);
    EXPECT_EQ (queue.getCapacity(), 2);
    EXPECT_TRUE (queue.push (recordJob (1)));
    EXPECT_FALSE (queue.push (recordJob (2)));
}

//==============================================================================
/** Records on which thread it was destroyed. */
struct DeathWitness
{
    explicit DeathWitness (std::vector<std::thread::id>& deathsToUse) : deaths (deathsToUse) {}
    // Without copies each witness dies once and leaves exactly one entry.
    DeathWitness (const DeathWitness&) = delete;
    ~DeathWitness() { deaths.push_back (std::this_thread::get_id()); }

    std::vector<std::thread::id>& deaths;
};

TEST (LYRLockFreeQueue, CapturedDataDiesOnTheProducersThread)
{
    std::vector<std::thread::id> deaths; // outlives the ring and its jobs
    Queue queue (4);
    Consumer consumer;

    // The rounds push 18 jobs through four slots. The first four find unused slots and each later
    // push replaces an old job, so 14 deaths are recorded before the check, all during pushes.
    for (int round = 0; round < 6; ++round)
    {
        for (int i = 0; i < 3; ++i)
        {
            auto witness = std::make_shared<DeathWitness> (deaths);
            ASSERT_TRUE (queue.push ([witness] (Consumer*) {}));
        }

        std::thread consumerThread ([&] { queue.drain (&consumer); });
        // The join keeps the threads from overlapping, so the list of deaths needs no lock.
        consumerThread.join();
    }

    ASSERT_FALSE (deaths.empty());
    for (auto id : deaths)
        EXPECT_EQ (id, std::this_thread::get_id());
}

// A ring whose producer is the audio thread: the consumer destroys each job
// after running it, so what a job captured dies on the consumer's thread,
// also a job that throws; a full ring builds no job at all.
TEST (LYRLockFreeQueue, ConsumerDisposalFreesJobsOnTheConsumersThread)
{
    std::vector<std::thread::id> deaths;
    Queue queue (4, Queue::Gated::no, Queue::Disposal::byConsumer);
    Consumer consumer;
    std::thread::id consumerId;

    for (int round = 0; round < 6; ++round)
    {
        for (int i = 0; i < 3; ++i)
        {
            // This local pointer goes at the end of the iteration, leaving the job in the ring as
            // the only owner before the consumer starts.
            auto witness = std::make_shared<DeathWitness> (deaths);
            ASSERT_TRUE (queue.hasRoom());
            ASSERT_TRUE (queue.push ([witness, i] (Consumer*) {
                if (i == 1)
                    throw std::runtime_error ("job failed");
            }));
        }
        EXPECT_FALSE (queue.hasRoom()) << "three jobs fill four slots";

        std::thread consumerThread ([&] {
            consumerId = std::this_thread::get_id();
            // The middle job throws and ends the first drain with one job left, so the loop drains
            // again: jobs 0 and 1 in the first pass, job 2 in the second.
            while (queue.getNumPending() > 0)
            {
                try
                {
                    queue.drain (&consumer);
                }
                catch (const std::runtime_error&)
                {
                }
            }
        });
        consumerThread.join();
        // Three deaths for three jobs show that the throwing job was freed too, and that nothing
        // waited for a later push.
        EXPECT_EQ (deaths.size(), 3u) << "each job died right after it ran";
        for (auto id : deaths)
            EXPECT_EQ (id, consumerId);
        // Each round has its own consumer thread, so ids from an earlier round must not be
        // compared with the new one.
        deaths.clear();
    }
}
} // namespace
