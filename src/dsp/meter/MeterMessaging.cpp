/*
 * Moves audio blocks from push() on the producing thread into per-stream queues, and on to the
 * registered callbacks when the consumer drains them. push() works through atomics alone, while
 * the consumer methods that change or drain streams share one mutex. A block gets in only while
 * enabled, closing and the stream's own active flag all permit it, so a stream needs
 * installQueue(), activate() and setClosing (false) before anything arrives. dropQuietPending()
 * may empty queues ahead of deliverPending(), leaving a sample count that the next delivery
 * reports first.
 */
#include "dsp/meter/MeterMessaging.h"

#include <cmath>
#include <stdexcept>
#include <thread>
#include <utility>

namespace
{
bool isQuiet (const MeterMessaging::AudioBlock& block, float level)
{
    // The comparison is negated so that a NaN sample, which fails every comparison, counts as loud
    // and its block is kept. A block with no valid samples counts as quiet.
    for (unsigned int channel = 0; channel < block.buffer.getNumChannels(); ++channel)
        for (unsigned int i = 0; i < block.numSamples; ++i)
            if (! (std::abs (block.buffer[channel][i]) <= level))
                return false;
    return true;
}
} // namespace

MeterMessaging::MeterMessaging (unsigned int slots)
    : numMeterSlots (slots), streams (std::make_unique<StreamRow[]> (slots))
{
}

MeterMessaging::~MeterMessaging()
{
    // Taking the mutex first lets a delivery in progress finish before its callbacks and queues go
    // away.
    const std::scoped_lock lock (mutex);
    enabled.store (false, std::memory_order_seq_cst);
    closing.store (true, std::memory_order_seq_cst);
    for (unsigned int id = 0; id < numMeterSlots; ++id)
        for (auto& stream : streams[id])
            keepProducersOut (stream);
    // The queues and callbacks go with `streams`.
}

//==============================================================================
MeterMessaging::Stream* MeterMessaging::findStream (int meterId, int index) const
{
    // The sign tests come before the casts, since a negative id would turn into a huge unsigned
    // value. Index 19 passes and 20 is rejected.
    if (meterId < 0 || (unsigned int) meterId >= numMeterSlots || index < 0 || (unsigned int) index >= streamsPerSlot)
        return nullptr;
    return &streams[meterId][index];
}

MeterMessaging::Stream& MeterMessaging::streamOrThrow (int meterId, int index) const
{
    if (auto* stream = findStream (meterId, index))
        return *stream;
    throw std::out_of_range ("MeterMessaging: no such meter stream");
}

bool MeterMessaging::acceptsBlocks (const Stream& stream, std::memory_order order) const
{
    return enabled.load (order) && ! closing.load (order) && stream.active.load (order);
}

// The replacing side of the producer hand-shake: after the seq_cst store, a
// producer either sees the stream inactive, or was counted inside before our
// seq_cst load and we wait for its (release) exit.
void MeterMessaging::keepProducersOut (Stream& stream)
{
    stream.active.store (false, std::memory_order_seq_cst);
    // New producers may still raise the count briefly, but their second flag check turns them away
    // from the queue. Callers hold the mutex, so activate() cannot set the flag again during the
    // wait.
    while (stream.producersInside.load (std::memory_order_seq_cst) != 0)
        std::this_thread::yield();
}

//==============================================================================
void MeterMessaging::push (int meterId, const LYRChannelArray<float>& block, unsigned int n, int index) noexcept
{
    Stream* stream = findStream (meterId, index);
    // A cheap early exit that leaves the shared counter alone; it does not yet make the queue safe
    // to touch.
    if (stream == nullptr || ! acceptsBlocks (*stream, std::memory_order_acquire))
        return;

    // The count must go up before the flags are checked again. In the other order, the replacing
    // side could read zero after that check and destroy the queue under this push.
    stream->producersInside.fetch_add (1, std::memory_order_seq_cst);

    if (acceptsBlocks (*stream, std::memory_order_seq_cst) && stream->queue != nullptr)
    {
        const bool pushed = stream->queue->tryPush ([&block, n] (AudioBlock& slot) { slot.assign (block, n); });
        if (pushed)
            blocksQueued.fetch_add (1, std::memory_order_relaxed);
        else
            overflow.exchange (true, std::memory_order_acq_rel);
    }

    // The release order makes the finished copy into the slot visible to keepProducersOut() before
    // it lets the queue be replaced.
    stream->producersInside.fetch_sub (1, std::memory_order_release);
}

//==============================================================================
void MeterMessaging::registerStream (int meterId, int index, unsigned int numChannels, unsigned int blockSize,
                                     Callback callback)
{
    // Activation comes last, so a producer never finds the stream active with its old queue.
    // Callbacks already on the stream stay, and the new one is called after them.
    installQueue (meterId, index, numChannels, blockSize);
    addCallback (meterId, index, std::move (callback));
    activate (meterId, index);
}

void MeterMessaging::installQueue (int meterId, int index, unsigned int numChannels, unsigned int blockSize)
{
    Stream& stream = streamOrThrow (meterId, index);
    // Built before the lock and before any change, so a throw leaves the stream as it was. Being
    // declared before the lock, it also frees the old queue after the mutex is released.
    auto fresh = std::make_unique<Queue> (queueCapacity, numChannels, blockSize);

    const std::scoped_lock lock (mutex);
    keepProducersOut (stream);
    stream.queue.swap (fresh);
    // If this was the last active stream, the transport stays disabled until activate().
    updateEnabled();
    // The old queue goes with `fresh`; no producer can reach it any more.
}

void MeterMessaging::addCallback (int meterId, int index, Callback callback)
{
    Stream& stream = streamOrThrow (meterId, index);
    const std::scoped_lock lock (mutex);
    stream.callbacks.push_back (std::move (callback));
}

void MeterMessaging::activate (int meterId, int index)
{
    Stream& stream = streamOrThrow (meterId, index);
    const std::scoped_lock lock (mutex);
    stream.active.store (true, std::memory_order_seq_cst);
    enabled.store (true, std::memory_order_seq_cst);
}

void MeterMessaging::releaseStream (int meterId, int index)
{
    Stream& stream = streamOrThrow (meterId, index);
    // Declared ahead of the lock so that the queue is destroyed after the mutex is released.
    std::unique_ptr<Queue> old;

    const std::scoped_lock lock (mutex);
    keepProducersOut (stream);
    old.swap (stream.queue);
    stream.callbacks.clear();
    updateEnabled();
}

void MeterMessaging::detach()
{
    // There is no wait for producers here: the queues stay allocated, so a push already inside can
    // finish its copy.
    const std::scoped_lock lock (mutex);
    closing.store (true, std::memory_order_seq_cst);
    enabled.store (false, std::memory_order_seq_cst);
    for (unsigned int id = 0; id < numMeterSlots; ++id)
    {
        for (auto& stream : streams[id])
        {
            stream.active.store (false, std::memory_order_seq_cst);
            stream.callbacks.clear();
        }
    }
}

void MeterMessaging::setClosing (bool shouldClose)
{
    closing.store (shouldClose, std::memory_order_seq_cst);
}

// Called under the mutex: disabled once no stream is active any more.
void MeterMessaging::updateEnabled()
{
    // Relaxed loads are enough because the active flags are written only under the same mutex.
    for (unsigned int id = 0; id < numMeterSlots; ++id)
        for (const auto& stream : streams[id])
            if (stream.active.load (std::memory_order_relaxed))
                return;
    enabled.store (false, std::memory_order_seq_cst);
}

//==============================================================================
void MeterMessaging::deliverPending()
{
    const std::scoped_lock lock (mutex);
    if (! enabled.load (std::memory_order_acquire))
        return;

    // The flag is shared by the whole transport, so one full queue makes this pass skip older
    // blocks in every stream.
    const bool afterOverflow = overflow.load (std::memory_order_acquire);
    for (unsigned int id = 0; id < numMeterSlots; ++id)
        for (auto& stream : streams[id])
            deliverStream (stream, afterOverflow);

    // Cleared only if it was seen at the start; an overflow first raised during a normal pass
    // stays set for the next one.
    if (afterOverflow)
        overflow.exchange (false, std::memory_order_acq_rel);
}

void MeterMessaging::deliverStream (Stream& stream, bool afterOverflow)
{
    Queue* queue = stream.queue.get();
    if (queue == nullptr || stream.callbacks.empty())
        return;

    if (stream.quietSamplesDropped > 0)
    {
        QuietGap gap;
        gap.samples = std::exchange (stream.quietSamplesDropped, 0);
        for (const auto& callback : stream.callbacks)
            callback (gap);
    }
    const unsigned int waiting = queue->available();
    for (unsigned int i = 0; i < waiting && ! queue->isEmpty(); ++i)
    {
        // With 45 blocks waiting after an overflow and no push meanwhile, 44 are popped unseen and
        // the last, where available() is 1, is delivered.
        if (! afterOverflow || queue->available() == 1)
            for (const auto& callback : stream.callbacks)
                callback (queue->front());
        // Popped only after the callbacks return, because the producer may refill the slot from
        // then on.
        queue->pop();
    }
}

bool MeterMessaging::dropQuietPending (float level)
{
    const std::scoped_lock lock (mutex);
    if (! enabled.load (std::memory_order_acquire))
        return true;
    bool allDropped = true;
    // The call stands left of && so that it runs for every stream, even once an earlier one has
    // kept a loud block.
    for (unsigned int id = 0; id < numMeterSlots; ++id)
        for (auto& stream : streams[id])
            allDropped = dropQuietBlocks (stream, level) && allDropped;
    return allDropped;
}

bool MeterMessaging::dropQuietBlocks (Stream& stream, float level)
{
    Queue* queue = stream.queue.get();
    if (queue == nullptr || stream.callbacks.empty())
        return true;
    while (! queue->isEmpty())
    {
        const auto& block = queue->frontBlock();
        if (! isQuiet (block, level))
            return false;
        // Counted before pop(), while the slot still belongs to the consumer.
        stream.quietSamplesDropped += block.numSamples;
        queue->pop();
    }
    return true;
}

//==============================================================================
bool MeterMessaging::isActive (int meterId, int index) const
{
    const Stream* stream = findStream (meterId, index);
    return stream != nullptr && stream->active.load (std::memory_order_acquire);
}

const MeterMessaging::Queue* MeterMessaging::getQueue (int meterId, int index) const
{
    const Stream* stream = findStream (meterId, index);
    if (stream == nullptr)
        return nullptr;
    // The lock covers only reading the pointer; a later installQueue() or releaseStream() destroys
    // the queue it refers to.
    const std::scoped_lock lock (mutex);
    return stream->queue.get();
}

unsigned int MeterMessaging::getNumCallbacks (int meterId, int index) const
{
    const Stream* stream = findStream (meterId, index);
    if (stream == nullptr)
        return 0;
    const std::scoped_lock lock (mutex);
    return (unsigned int) stream->callbacks.size();
}
