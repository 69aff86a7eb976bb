#pragma once

#include "core/concurrency/LYRLockFreeQueue.h"
#include "core/concurrency/LYRSingleFunctionWorkThread.h"

#include <atomic>
#include <functional>
#include <utility>

/** Carries jobs from the audio thread to the message thread without letting
    the audio thread post a message.

    The audio thread pushes jobs into an ungated LYRLockFreeQueue whose
    consumer destroys the jobs it has run (the audio thread frees nothing a
    job captured). The first push
    while no update is pending (also one that the full ring dropped, so that the
    jobs already queued still run) hands one update request to a
    LYRSingleFunctionWorkThread; the worker makes the request (for the plug-in:
    juce::AsyncUpdater::triggerAsyncUpdate), and the message thread later calls
    handleUpdate(), which clears the pending flag and runs every queued job in
    order. Further pushes before that only add jobs. The audio thread waits only
    while the worker is still busy with the previous request.

    The request itself is given at construction so that this class needs no GUI
    toolkit; KilnLockFreeAsyncUpdateQueue binds it to JUCE's asynchronous update.

    Threads: push() on one producer thread (the audio thread); handleUpdate() on
    one consumer thread (the message thread); stopRelaying() and the destructor
    on the owner's thread once the producer no longer pushes.
*/
template <typename Consumer>
class LYRAsyncJobRelay
{
public:
    using Queue = LYRLockFreeQueue<Consumer>;
    using Job = typename Queue::Job;

    /** `requestUpdate` runs on the worker thread and must make the consumer
        thread call handleUpdate() later. */
    explicit LYRAsyncJobRelay (std::function<void()> requestUpdate, int32_t capacity = Queue::defaultCapacity)
        : updateRequest (std::move (requestUpdate)),
          ring (capacity, Queue::Gated::no, Queue::Disposal::byConsumer)
    {
    }

    /** Waits for a request being handed over, then stops the worker. */
    ~LYRAsyncJobRelay() { stopRelaying(); }

    LYRAsyncJobRelay (const LYRAsyncJobRelay&) = delete;
    LYRAsyncJobRelay& operator= (const LYRAsyncJobRelay&) = delete;

    /** Producer side: queues the job (false when the full ring dropped it) and
        makes sure an update is on its way. Allocates nothing when the job's
        captures fit std::function's small buffer. */
    template <typename Callable>
    bool push (Callable&& job)
    {
        const bool stored = ring.push (std::forward<Callable> (job));

        if (! updatePending.exchange (true, std::memory_order_acq_rel))
            worker.run ([this] { requestUpdate(); });

        return stored;
    }

    /** Producer side: whether a push now would store its job, so that a
        producer can skip building a costly job the full ring would drop. */
    bool hasRoom() const noexcept { return ring.hasRoom(); }

    /** Consumer side: clears the pending flag, then runs every queued job in
        order with the consumer's object, destroying each after it ran (so
        nothing a job captured is freed on the producer's thread). */
    void handleUpdate (Consumer* consumer)
    {
        // An exchange rather than a store: whichever of this and a producer's
        // exchange comes second either sees the producer's job or triggers a
        // new update, so no job is left behind.
        updatePending.exchange (false, std::memory_order_acq_rel);
        ring.drain (consumer);
    }

    /** Waits until a request being handed over is made, then stops and joins
        the worker; no request is made afterwards. Calling it again does nothing. */
    void stopRelaying()
    {
        worker.waitUntilIdle();
        worker.stopAndJoin();
    }

    /** Whether an update has been requested and not yet handled. */
    bool isUpdatePending() const noexcept { return updatePending.load (std::memory_order_acquire); }

    /** The ring, for inspection (capacity, waiting jobs). */
    const Queue& getQueue() const noexcept { return ring; }

private:
    void requestUpdate()
    {
        if (updateRequest)
            updateRequest();
    }

    std::function<void()> updateRequest;
    Queue ring;
    LYRSingleFunctionWorkThread worker;
    std::atomic<bool> updatePending { false };
};
