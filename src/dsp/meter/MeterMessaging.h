#pragma once

#include "dsp/buffers/LYRChannelArray.h"
#include "dsp/meter/AtomicFIFODataStore.h"
#include "dsp/meter/LYRAudioBufferMeter.h"
#include "dsp/meter/MeterData.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/** The meter transport: carries copies of audio blocks from a DSP engine on
    the audio thread to the editor's meters on the render thread, without locks
    or allocation on the audio side.

    A stream is a (meter id, index) pair: ids 0 .. numMeterSlots - 1, indices
    0 .. 19 (the product feeds stream (4, 0)). A consumer registers a stream: a
    queue of getQueueCapacity() pre-allocated blocks and one or more callbacks.
    The engine pushes each output block into the stream's queue while the
    transport is enabled, not closing, and the stream is active; a full queue
    drops the block and raises the overflow flag. Once per rendered frame the
    consumer calls deliverPending(), which hands the queued blocks to the
    stream's callbacks (only the newest of each queue after an overflow).

    Typical consumer life (render thread):
    @code
    transport->detach();                                   // tear down what was there
    transport->registerStream (4, 0, 2, blockSize, callback); // queue, callback, active, enabled
    transport->setClosing (false);                         // producers may come in
    ...
    transport->deliverPending();                           // every frame
    ...
    transport->detach();                                   // graphics context closing
    @endcode

    Replacing and destroying queues is safe against a producer in the middle of
    a push: the producer counts itself into the stream (producersInside) before
    it re-checks the flags and touches the queue, and the replacing side first
    clears the stream's active flag and then waits until no producer is inside.
    Either the producer sees the cleared flag and keeps out, or the consumer
    sees it inside and waits for that one push (a copy of one block) to finish.
    The audio thread never waits.

    Threads: push() on the audio thread (one producer per stream); everything
    else on the consumer side, serialised by the transport's mutex. Callbacks
    run under that mutex and must not call back into the transport.

    @see AtomicFIFODataStore, SharedMeterTypes::LYRAudioBufferMeter */
class MeterMessaging
{
public:
    using Callback = std::function<void (const MeterData&)>;
    using AudioBlock = SharedMeterTypes::LYRAudioBufferMeter<float>;
    using Queue = AtomicFIFODataStore<AudioBlock>;

    /** A stretch of quiet blocks the consumer dropped unseen
        (dropQuietPending()), handed to the stream's callbacks at its next
        delivery, before any block. */
    struct QuietGap : MeterData
    {
        uint64_t samples = 0; ///< per channel
    };

    /** Streams per meter id. */
    static constexpr unsigned int streamsPerSlot = 20;

    /** Slots of every queue a consumer registers (it holds one block less). */
    static constexpr unsigned int defaultQueueCapacity = 46;

    /** A transport for meter ids 0 .. numMeterSlots - 1: no queues, no
        callbacks, every stream inactive, disabled and closing. */
    explicit MeterMessaging (unsigned int numMeterSlots);

    /** Keeps producers out and waits for any push in progress, then releases
        the queues and callbacks (under the mutex). */
    ~MeterMessaging();

    MeterMessaging (const MeterMessaging&) = delete;
    MeterMessaging& operator= (const MeterMessaging&) = delete;

    //==============================================================================
    /** Producer (audio thread): pushes n samples of every channel of block
        into stream (meterId, index) by the channel rule (a one-channel block
        into every queue channel, else up to the smaller count; at most the
        queue's block size). Nothing is copied unless the transport is enabled,
        not closing and the stream active with a queue. A full queue drops the
        block and raises the overflow flag. Unknown streams are ignored.
        Never allocates, locks or waits. */
    void push (int meterId, const LYRChannelArray<float>& block, unsigned int n, int index = 0) noexcept;

    //==============================================================================
    /** Consumer: installQueue, addCallback and activate for one stream. */
    void registerStream (int meterId, int index, unsigned int numChannels, unsigned int blockSize, Callback callback);

    /** Consumer: builds a queue of getQueueCapacity() blocks of numChannels x
        blockSize samples and puts it in place of the stream's queue (the old
        one, with any blocks still in it, is destroyed). The stream is left
        inactive until activate(). Waits for a push in progress on the stream.
        Throws std::out_of_range for an unknown stream, and what allocating the
        blocks throws (then nothing changed). */
    void installQueue (int meterId, int index, unsigned int numChannels, unsigned int blockSize);

    /** Consumer: adds a callback for the stream (several may be added; they
        are called in the order added). */
    void addCallback (int meterId, int index, Callback callback);

    /** Consumer: marks the stream active and the transport enabled. A stream
        without a queue stays quiet. */
    void activate (int meterId, int index);

    /** Consumer: deactivates the stream, waits for a push in progress, then
        destroys its queue and removes its callbacks. The transport is disabled
        when no active stream is left. */
    void releaseStream (int meterId, int index);

    /** Consumer: clears every active flag, every callback and `enabled`, and
        sets `closing`. Queues stay in place (a later installQueue replaces them). */
    void detach();

    /** Consumer: sets or clears `closing`; clear it once the registrations are complete. */
    void setClosing (bool shouldClose);

    /** Consumer (render thread, once per frame): when enabled, hands every
        queued block of each stream that has callbacks to those callbacks,
        oldest first, and pops it. When the overflow flag was set at the start,
        only the newest block of each queue is delivered (the older ones are
        popped unseen) and the flag is cleared at the end. Streams without a
        callback keep their blocks. At most the blocks waiting at the start are
        taken, so a busy producer cannot hold the caller here. An exception
        from a callback leaves that block queued and propagates. */
    void deliverPending();

    /** Consumer (any thread): pops, oldest first, the queued blocks of every
        stream with callbacks whose valid samples all lie within +-level, up
        to the first louder block, without calling the callbacks; their
        sample count goes to the stream's next delivery as a QuietGap. True
        when no block is left waiting in such a stream. Nothing while
        disabled (then true). */
    bool dropQuietPending (float level);

    //==============================================================================
    bool isEnabled() const { return enabled.load (std::memory_order_acquire); }
    bool isClosing() const { return closing.load (std::memory_order_acquire); }

    /** Any thread: how many blocks producers have queued so far; a reader
        that sees it change knows that blocks await delivery. */
    uint64_t getBlocksQueued() const { return blocksQueued.load (std::memory_order_relaxed); }

    /** A block was dropped because a queue was full (cleared by deliverPending). */
    bool hasOverflowed() const { return overflow.load (std::memory_order_acquire); }

    /** The stream has a registered queue and takes blocks (false for unknown streams). */
    bool isActive (int meterId, int index) const;

    /** Consumer: the stream's queue, or null (also for unknown streams). */
    const Queue* getQueue (int meterId, int index) const;

    /** Consumer: number of callbacks registered for the stream. */
    unsigned int getNumCallbacks (int meterId, int index) const;

    unsigned int getQueueCapacity() const { return queueCapacity; }
    unsigned int getNumMeterSlots() const { return numMeterSlots; }

private:
    struct Stream
    {
        std::unique_ptr<Queue> queue;    // replaced only while no producer is inside
        std::vector<Callback> callbacks; // consumer side only
        std::atomic<bool> active { false };
        std::atomic<unsigned int> producersInside { 0 };
        uint64_t quietSamplesDropped = 0; // consumer side
    };

    using StreamRow = Stream[streamsPerSlot];

    Stream* findStream (int meterId, int index) const;
    Stream& streamOrThrow (int meterId, int index) const;
    bool acceptsBlocks (const Stream& stream, std::memory_order order) const;
    static void keepProducersOut (Stream& stream);
    void updateEnabled();
    void deliverStream (Stream& stream, bool afterOverflow);
    static bool dropQuietBlocks (Stream& stream, float level);

    const unsigned int queueCapacity = defaultQueueCapacity;
    const unsigned int numMeterSlots;
    std::unique_ptr<StreamRow[]> streams;

    std::atomic<bool> overflow { false };
    std::atomic<uint64_t> blocksQueued { 0 };
    std::atomic<bool> enabled { false };
    std::atomic<bool> closing { true };
    mutable std::mutex mutex;
};
