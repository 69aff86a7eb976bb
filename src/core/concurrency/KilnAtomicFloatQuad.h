#pragma once

#include <array>
#include <atomic>
#include <cstdint>

/** Four floats published together (a rectangle {x, y, width, height}), so
    that a reader always sees four values that were stored together.

    A sequence lock over relaxed atomic floats: the one writer makes the
    sequence odd, stores the floats and makes it even again; a reader copies
    the floats between two reads of the sequence and copies again when the
    sequence was odd or moved meanwhile. The writer never waits, a reader
    never blocks (it only repeats its copy while a store is under way), and
    nothing allocates.

    @code
    KilnAtomicFloatQuad thumb ({ 0, 0, 40, 20 });
    thumb.store ({ 10, 4, 40, 20 });   // message thread
    const auto r = thumb.load();       // render thread: one stored rectangle
    @endcode

    Threads: store() from one thread at a time; load() from any thread.
*/
class KilnAtomicFloatQuad
{
public:
    using Values = std::array<float, 4>;

    explicit KilnAtomicFloatQuad (const Values& initial = {}) noexcept
    {
        for (std::size_t i = 0; i < initial.size(); ++i)
            floats[i].store (initial[i], std::memory_order_relaxed);
    }

    KilnAtomicFloatQuad (const KilnAtomicFloatQuad&) = delete;
    KilnAtomicFloatQuad& operator= (const KilnAtomicFloatQuad&) = delete;

    /** The four floats of one store. */
    Values load() const noexcept
    {
        for (;;)
        {
            const uint32_t before = sequence.load (std::memory_order_acquire);
            Values copy;
            for (std::size_t i = 0; i < copy.size(); ++i)
                copy[i] = floats[i].load (std::memory_order_relaxed);
            std::atomic_thread_fence (std::memory_order_acquire);
            if ((before & 1u) == 0 && sequence.load (std::memory_order_relaxed) == before)
                return copy;
        }
    }

    /** Replaces all four floats as one unit (one writer at a time). */
    void store (const Values& values) noexcept
    {
        const uint32_t start = sequence.load (std::memory_order_relaxed);
        sequence.store (start + 1, std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_release);
        for (std::size_t i = 0; i < values.size(); ++i)
            floats[i].store (values[i], std::memory_order_relaxed);
        sequence.store (start + 2, std::memory_order_release);
    }

private:
    static_assert (std::atomic<float>::is_always_lock_free && std::atomic<uint32_t>::is_always_lock_free,
                   "the floats and the sequence must never take a lock");

    std::atomic<uint32_t> sequence { 0 };
    std::array<std::atomic<float>, 4> floats;
};
