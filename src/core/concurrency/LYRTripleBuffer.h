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
    as its index, so a reader can never take a stale middle buffer that a
    concurrent write has just made look fresh.

    Until the first write, read() finds nothing new and current() is a
    default-constructed T. */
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
        const uint32_t previousMiddle = middle.exchange (readSlot, std::memory_order_acq_rel);
        readSlot = previousMiddle & indexMask;
        latest.store (&buffers[readSlot], std::memory_order_release);
        return true;
    }

    /** The value the reader took last (reader thread). */
    const T& current() const { return buffers[readSlot]; }

    /** Whether a value was published that the reader has not taken yet. */
    bool hasNewData() const { return (middle.load (std::memory_order_acquire) & freshBit) != 0; }

private:
    static constexpr uint32_t indexMask = 0x3;
    static constexpr uint32_t freshBit = 0x4;

    std::array<T, 3> buffers {};
    uint32_t readSlot = 2;
    uint32_t writeSlot = 0;
    std::atomic<uint32_t> middle { 1 };
    std::atomic<const T*> latest { nullptr };
};
