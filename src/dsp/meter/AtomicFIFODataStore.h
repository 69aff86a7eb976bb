#pragma once

#include "dsp/meter/DataStore.h"

#include <atomic>
#include <stdexcept>
#include <type_traits>
#include <vector>

/** A single-producer, single-consumer ring of pre-built blocks: the queue of
    one meter stream.

    `capacity` slots are built up front, so neither side ever allocates. The
    producer alone advances the write index, the consumer alone the read index;
    each reads the other's to test fullness or emptiness. One slot always stays
    empty: the ring is full when advancing the write index would make it equal
    the read index, so it holds at most capacity - 1 blocks.

    The producer fills a slot completely before it publishes the new write index
    (release), and the consumer reads it only after seeing that index (acquire),
    so a half-written block is never seen; likewise the producer overwrites a
    slot only after the consumer's pop has released it.

    Thread: tryPush() on the producer (audio) thread; isEmpty(), front(), pop()
    and available() on the consumer (render) thread. Replacing or destroying a
    queue while the producer may push into it is the owner's business
    (MeterMessaging keeps producers out first).

    @tparam Block a MeterData record, copy-constructible (the slots are built
            as copies of nothing but their constructor arguments). */
template <typename Block>
class AtomicFIFODataStore final : public DataStore
{
    static_assert (std::is_base_of_v<MeterData, Block>, "the queue holds meter records");

public:
    /** capacity slots, each built as Block (slotArgs...). Throws
        std::invalid_argument when capacity is below 2 (such a ring could never
        hold a block). */
    template <typename... SlotArgs>
    explicit AtomicFIFODataStore (unsigned int capacity, const SlotArgs&... slotArgs)
        : capacity (capacity)
    {
        if (capacity < 2)
            throw std::invalid_argument ("AtomicFIFODataStore: capacity must be at least 2");

        slots.reserve (capacity);
        for (unsigned int i = 0; i < capacity; ++i)
            slots.emplace_back (slotArgs...);
    }

    //==============================================================================
    bool isEmpty() const override
    {
        return readIndex.load (std::memory_order_relaxed) == writeIndex.load (std::memory_order_acquire);
    }

    const MeterData& front() const override { return frontBlock(); }

    /** The oldest waiting block, typed. */
    const Block& frontBlock() const { return slots[readIndex.load (std::memory_order_relaxed)]; }

    void pop() override
    {
        if (isEmpty())
            return;
        const unsigned int r = readIndex.load (std::memory_order_relaxed);
        readIndex.store (following (r), std::memory_order_release);
    }

    unsigned int available() const override
    {
        const unsigned int w = writeIndex.load (std::memory_order_acquire);
        const unsigned int r = readIndex.load (std::memory_order_acquire);
        return (w + capacity - r) % capacity;
    }

    //==============================================================================
    /** Producer: calls fillSlot (Block&) on the slot at the write index, then
        publishes it. Returns false, calling nothing, when the ring is full.
        Never allocates or waits; fillSlot must not either. */
    template <typename Fill>
    bool tryPush (Fill&& fillSlot)
    {
        const unsigned int w = writeIndex.load (std::memory_order_relaxed);
        const unsigned int next = following (w);
        if (next == readIndex.load (std::memory_order_acquire))
            return false;

        fillSlot (slots[w]);
        writeIndex.store (next, std::memory_order_release);
        return true;
    }

    /** The slot count the queue was built with (it holds capacity - 1 blocks). */
    unsigned int getCapacity() const { return capacity; }

private:
    unsigned int following (unsigned int index) const { return index + 1 == capacity ? 0u : index + 1; }

    const unsigned int capacity;
    std::atomic<unsigned int> writeIndex { 0 };
    std::atomic<unsigned int> readIndex { 0 };
    std::vector<Block> slots;
};
