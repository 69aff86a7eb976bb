#pragma once

#include <atomic>
#include <cstdint>

/** Tells the audio thread, with one check, which of a set of parameters
    changed since it last looked: one bit per parameter index.

    Every parameter of the set marks its index here after storing its value
    and raising its own change flag (any thread). The audio thread takes the
    marks once per block: no bit means no value of the set changed since the
    last take, and the block reads none of them; otherwise it takes the flags
    of the marked parameters only and reads those that are raised.

    A change is never missed: a writer raises its flag before it marks its
    index (release), and the reader takes the marks (acquire) before it takes
    the flags. A mark the reader has not taken is found at the next take; one
    it has taken has its flag visible to the same block.

    @code
    parameter.store (...); flag.store (true); changes.markChanged (index);  // any thread
    for (auto bits = changes.takeChanged(); bits != 0; bits &= bits - 1)    // audio thread
        if (auto& p = parameters[std::countr_zero (bits)]; p.takeAudioChange()) read (p);
    @endcode

    Threads: markChanged() from any thread; takeChanged() from one thread (the
    audio thread). Lock-free and allocation-free. The first take answers every
    index, as every value is new to the reader then. */
class KilnParameterChangeSet
{
public:
    /** The indices a set can mark: 0 to capacity - 1. */
    static constexpr uint32_t capacity = 32;

    /** Marks a parameter index as changed (any thread); an index at or above
        capacity is ignored. */
    void markChanged (uint32_t index) noexcept
    {
        if (index < capacity)
            marks.fetch_or (uint32_t { 1 } << index, std::memory_order_release);
    }

    /** The indices marked since the last take, bit i for index i, and clears
        them (one reading thread). 0 when nothing changed. */
    uint32_t takeChanged() noexcept
    {
        // A plain load first: most blocks change nothing.
        if (marks.load (std::memory_order_relaxed) == 0)
            return 0;
        return marks.exchange (0, std::memory_order_acquire);
    }

private:
    std::atomic<uint32_t> marks { ~uint32_t { 0 } };
};
