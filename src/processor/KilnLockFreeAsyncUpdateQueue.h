#pragma once

#include "core/concurrency/LYRAsyncJobRelay.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <utility>

/** The processor's asynchronous queue: jobs pushed on the audio thread run
    later on JUCE's message thread, in order.

    A juce::AsyncUpdater over a LYRAsyncJobRelay: the relay's worker thread calls
    triggerAsyncUpdate() for the first job after each drain, so the audio thread
    never posts a message itself, and handleAsyncUpdate() runs the queued jobs.
    The processor holds one as `asyncQueue` (it names the type
    `KilnAudioProcessor::LockFreeAsyncUpdateQueue`).

    @code
    asyncQueue.push ([this] (KilnLockFreeAsyncUpdateQueue*) { notifyHostOfMidiChanges(); });
    @endcode

    Threads: push() on the audio thread; handleAsyncUpdate() on the message
    thread; the destructor on the owner's thread after the audio thread has
    stopped pushing.
*/
class KilnLockFreeAsyncUpdateQueue : public juce::AsyncUpdater
{
public:
    using Job = std::function<void (KilnLockFreeAsyncUpdateQueue*)>;

    /** Builds an empty 100-slot queue and starts its worker thread. */
    KilnLockFreeAsyncUpdateQueue();

    /** Waits until a trigger being handed over has been made, stops and joins
        the worker, then cancels a pending update, so that no update can be
        posted after the cancellation. */
    ~KilnLockFreeAsyncUpdateQueue() override;

    /** Audio thread: queues the job (false when the full ring dropped it) and
        makes sure an update is on its way. Keep the job's captures within
        std::function's small buffer so that nothing is allocated. */
    template <typename Callable>
    bool push (Callable&& job)
    {
        return relay.push (std::forward<Callable> (job));
    }

    /** Audio thread: whether a push now would store its job (see
        LYRAsyncJobRelay::hasRoom). */
    bool hasRoom() const noexcept { return relay.hasRoom(); }

    /** Message thread: runs every queued job in order with this queue, and
        destroys each after it ran. */
    void handleAsyncUpdate() override;

    /** Whether an update has been requested and its jobs not yet run. */
    bool isRelayPending() const noexcept { return relay.isUpdatePending(); }

private:
    LYRAsyncJobRelay<KilnLockFreeAsyncUpdateQueue> relay;

    JUCE_DECLARE_NON_COPYABLE (KilnLockFreeAsyncUpdateQueue)
};
