#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** A lock-free mailbox for one value between one writer thread and one
    reader thread: the writer publishes whole values, the reader takes the
    newest one published since its last read, and neither ever waits or sees a
    half-written value.

    Three buffers circulate: the writer fills its own, then swaps it with the
    middle one; the reader swaps its own with the middle one when something new
    is there. Whether the middle buffer is fresh is kept in the same atomic word
    as its index, and both change in one exchange. That is what keeps the
    reader from going back in time: were the flag a separate atomic, a write
    could land between the reader clearing the flag and taking the middle
    buffer; the reader would take that newest buffer but leave the flag saying
    "fresh" over the middle slot, which then holds the reader's old buffer, and
    its next read would take that older value and keep showing it until the
    next write.

    Here the writer's exchange sets the fresh bit with the index it puts in the
    middle, and the reader's exchange clears it with the index it takes out, so
    a fresh middle slot always holds the newest value.

    Until the first write, read() finds nothing new and current() is a
    default-constructed T. LYRDataMover adds a staging value and a write handle
    on top of this class.

    Threads: write() on one writer thread; read() and current() on one reader
    thread; hasNewData() on either. None of them allocates (beyond what copying
    a T does) or waits.
*/
template <typename T>
class LYRTripleBuffer
{
public:
    LYRTripleBuffer() = default;
    LYRTripleBuffer (const LYRTripleBuffer&) = delete;
    LYRTripleBuffer& operator= (const LYRTripleBuffer&) = delete;

    /** Publishes a copy of value (writer thread). */
    void write (const T& value)
    {
        buffers[writeSlot] = value;
        const uint32_t previousMiddle = middle.exchange (writeSlot | freshBit, std::memory_order_acq_rel);
        writeSlot = previousMiddle & indexMask;
    }

    /** Takes the newest published value if there is one since the last read
        (reader thread); returns whether there was. */
    bool read()
    {
        if ((middle.load (std::memory_order_acquire) & freshBit) == 0)
            return false;
        // Only the writer sets the bit and only this exchange clears it, so the
        // slot taken here is fresh even if a write landed since the load.
        const uint32_t previousMiddle = middle.exchange (readSlot, std::memory_order_acq_rel);
        readSlot = previousMiddle & indexMask;
        return true;
    }

    /** The value the reader took last (reader thread). It stays unchanged
        until the reader's next read(). */
    const T& current() const { return buffers[readSlot]; }

    /** Whether a value was published that the reader has not taken yet. */
    bool hasNewData() const { return (middle.load (std::memory_order_acquire) & freshBit) != 0; }

private:
    static constexpr uint32_t indexMask = 0x3;
    static constexpr uint32_t freshBit = 0x4;

    static_assert (std::atomic<uint32_t>::is_always_lock_free, "the mailbox must never take a lock");

    std::array<T, 3> buffers {};
    uint32_t readSlot = 2;
    uint32_t writeSlot = 0;
    std::atomic<uint32_t> middle { 1 };
};
