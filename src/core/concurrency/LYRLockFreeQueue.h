#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

/** A fixed ring of callable jobs with one producer and one consumer.

    The ring has `capacity` slots (100 for every ring of the plug-in) and keeps
    one always empty, so at most capacity - 1 jobs wait at once; a push into a
    full ring drops the job and returns false. The consumer drains the ring and
    calls every job, in the order they were pushed, with its own object.

    A gated ring accepts jobs only while its consumer has registered (the
    editor's rings: nothing is queued for an editor that is not open). An
    ungated ring always accepts them.

    Lifetime of jobs: whichever side is not the audio thread destroys them.
    - Disposal::byProducer (the default): a drained slot is not emptied; its
      job lives until a later push reuses the slot, and that push destroys it
      on the producer's thread. So for a ring whose producer is the message
      thread (the audio thread's ring), the audio thread never frees what a
      job captured.
    - Disposal::byConsumer: the consumer destroys each job right after
      running it, before it hands the slot back. So for a ring whose producer
      is the audio thread, a job's captures (and a callable too large for
      std::function's small buffer) are freed on the consumer's thread.
      Jobs skipped by discardPending() are still destroyed by the producer:
      keep the captures of such rings' jobs small.

    Memory ordering: each index has one writer. The producer writes the slot,
    then stores writeIndex with release; the consumer loads writeIndex with
    acquire, runs the slot, then stores readIndex with release; the producer
    loads readIndex with acquire before it reuses a slot.

    Threads: push() on one producer thread at a time; drain() and
    discardPending() on one consumer thread at a time. Neither allocates for the
    ring itself; a job's copy may allocate when its captures do not fit the
    callable's small buffer.

    @code
    LYRLockFreeQueue<Editor> timerJobs (100, LYRLockFreeQueue<Editor>::Gated::yes);
    timerJobs.registerConsumer();                                 // editor opened
    timerJobs.push ([] (Editor* editor) { editor->refresh(); });   // audio thread
    timerJobs.drain (&editor);                                    // editor's timer
    @endcode
*/
template <typename T>
class LYRLockFreeQueue
{
public:
    using Job = std::function<void (T*)>;
    using Clock = std::chrono::steady_clock;

    /** Whether the ring accepts jobs only while a consumer is registered. */
    enum class Gated
    {
        no,
        yes
    };

    /** Which side destroys a job once it has run (see the class notes). */
    enum class Disposal
    {
        byProducer,
        byConsumer
    };

    /** The number of slots of every ring of the plug-in. */
    static constexpr int32_t defaultCapacity = 100;

    /** Builds a ring of `numSlots` empty slots (at least 2, so that one job
        fits) without a registered consumer. */
    explicit LYRLockFreeQueue (int32_t numSlots = defaultCapacity, Gated gate = Gated::no,
                               Disposal disposal = Disposal::byProducer)
        : capacity (std::max<int32_t> (numSlots, 2)),
          slots (static_cast<std::size_t> (capacity)),
          gated (gate == Gated::yes),
          consumerDisposes (disposal == Disposal::byConsumer),
          lastDrain (Clock::now().time_since_epoch().count())
    {
    }

    LYRLockFreeQueue (const LYRLockFreeQueue&) = delete;
    LYRLockFreeQueue& operator= (const LYRLockFreeQueue&) = delete;

    //==============================================================================
    /** Producer side: stores a copy of the job. Returns false, dropping the job,
        when the ring is full or when it is gated and no consumer is registered
        (then before any copy is made). */
    template <typename Callable>
    bool push (Callable&& job)
    {
        if (! acceptsJobs())
            return false;

        const auto write = writeIndex.load (std::memory_order_relaxed);
        const auto next = advance (write);

        if (next == readIndex.load (std::memory_order_acquire))
            return false;

        Job incoming (std::forward<Callable> (job));
        slots[static_cast<std::size_t> (write)].swap (incoming);
        writeIndex.store (next, std::memory_order_release);
        return true;
        // `incoming` now holds the slot's previous job, destroyed here.
    }

    /** Producer side: whether a push now would store its job (the ring
        accepts jobs and has a free slot); lets a producer skip building a
        costly job that would be dropped. */
    bool hasRoom() const noexcept
    {
        return acceptsJobs()
               && advance (writeIndex.load (std::memory_order_relaxed)) != readIndex.load (std::memory_order_acquire);
    }

    /** Whether a push would be considered at all: the ring is ungated or its
        consumer is registered. */
    bool acceptsJobs() const noexcept
    {
        return ! gated.load (std::memory_order_acquire)
               || consumerActive.load (std::memory_order_acquire);
    }

    //==============================================================================
    /** Consumer side: calls every waiting job in order with the consumer's
        object, including jobs pushed while it drains. Empty jobs are skipped.
        A job that throws is counted as run, and the exception propagates. */
    void drain (T* consumer)
    {
        lastDrain.store (Clock::now().time_since_epoch().count(), std::memory_order_relaxed);

        auto read = readIndex.load (std::memory_order_relaxed);

        while (read != writeIndex.load (std::memory_order_acquire))
        {
            auto& job = slots[static_cast<std::size_t> (read)];
            const ReadAdvance advanceAfterCall { *this, read };
            const DisposeAfterCall disposeAfterCall { job, consumerDisposes }; // runs before the advance

            if (job)
                job (consumer);

            read = advance (read);
        }
    }

    /** Consumer side: skips every waiting job without running it (an editor
        that opens discards what is left for its predecessor). */
    void discardPending() noexcept
    {
        readIndex.store (writeIndex.load (std::memory_order_acquire), std::memory_order_release);
    }

    /** The consumer starts taking jobs from a gated ring. */
    void registerConsumer() noexcept { consumerActive.store (true, std::memory_order_release); }

    /** The consumer stops taking jobs: a gated ring drops them from now on. */
    void unregisterConsumer() noexcept { consumerActive.store (false, std::memory_order_release); }

    bool isConsumerActive() const noexcept { return consumerActive.load (std::memory_order_acquire); }
    bool isGated() const noexcept { return gated.load (std::memory_order_acquire); }

    //==============================================================================
    /** The number of slots (one of them always empty). */
    int32_t getCapacity() const noexcept { return capacity; }

    /** The number of jobs waiting; exact only on the producer's or the
        consumer's thread while the other side is idle. */
    int32_t getNumPending() const noexcept
    {
        const auto waiting = writeIndex.load (std::memory_order_acquire)
                             - readIndex.load (std::memory_order_acquire);
        return waiting >= 0 ? waiting : waiting + capacity;
    }

    /** When the ring was built or last began a drain. */
    Clock::time_point getLastDrainTime() const noexcept
    {
        return Clock::time_point (Clock::duration (lastDrain.load (std::memory_order_relaxed)));
    }

private:
    int32_t advance (int32_t index) const noexcept { return index + 1 == capacity ? 0 : index + 1; }

    /** Publishes the consumer's progress past one slot, also when its job throws. */
    struct ReadAdvance
    {
        LYRLockFreeQueue& queue;
        int32_t slot;

        ~ReadAdvance() { queue.readIndex.store (queue.advance (slot), std::memory_order_release); }
    };

    /** Destroys a job that has run when the consumer disposes of jobs, also
        when the job throws. */
    struct DisposeAfterCall
    {
        Job& job;
        bool disposes;

        ~DisposeAfterCall()
        {
            if (disposes)
                job = nullptr;
        }
    };

    const int32_t capacity;
    std::atomic<int32_t> readIndex { 0 };
    std::atomic<int32_t> writeIndex { 0 };
    std::vector<Job> slots;
    std::atomic<bool> gated;
    const bool consumerDisposes;
    std::atomic<bool> consumerActive { false };
    std::atomic<Clock::rep> lastDrain;
};
