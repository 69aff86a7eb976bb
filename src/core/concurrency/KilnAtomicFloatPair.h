#pragma once

#include <atomic>
#include <bit>
#include <cstdint>

/** Two floats kept in one 64-bit atomic word, so that a reader always sees a
    pair that was written together.

    The parameters use it for their caches ({plain, normalised}, {raw, snapped})
    and for their link record ({normalised, replaced plain}). Every operation is
    lock-free and allocation-free: any thread, the audio thread included.

    Two writers may store at the same time; each stores a consistent pair, so a
    reader at worst finds a pair that does not match its key and recomputes.
*/
class KilnAtomicFloatPair
{
public:
    struct Pair
    {
        float first = 0.0f;
        float second = 0.0f;
    };

    KilnAtomicFloatPair (float first, float second) noexcept : word (pack ({ first, second })) {}

    /** The pair last stored. */
    Pair load() const noexcept { return unpack (word.load (std::memory_order_acquire)); }

    /** Stores both floats with one atomic store (a cache's new entry). */
    void store (float first, float second) noexcept
    {
        word.store (pack ({ first, second }), std::memory_order_release);
    }

    /** Stores both floats with one atomic exchange and returns the pair it replaced. */
    Pair exchange (float first, float second) noexcept
    {
        return unpack (word.exchange (pack ({ first, second }), std::memory_order_acq_rel));
    }

    /** Stores `desired` when the word still holds the bits of `expected`, with
        one atomic compare-and-swap, and returns whether it did. On failure
        `expected` receives the pair found. */
    bool compareExchange (Pair& expected, Pair desired) noexcept
    {
        auto bits = pack (expected);
        const bool swapped = word.compare_exchange_strong (bits, pack (desired), std::memory_order_acq_rel,
                                                           std::memory_order_acquire);
        if (! swapped)
            expected = unpack (bits);
        return swapped;
    }

    /** True when `a` and `b` have the same bits (so +0 and -0 differ, and a
        NaN key never matches anything but the same NaN). */
    static bool sameBits (float a, float b) noexcept
    {
        return std::bit_cast<uint32_t> (a) == std::bit_cast<uint32_t> (b);
    }

private:
    static uint64_t pack (Pair pair) noexcept
    {
        return (static_cast<uint64_t> (std::bit_cast<uint32_t> (pair.first)) << 32)
               | std::bit_cast<uint32_t> (pair.second);
    }

    static Pair unpack (uint64_t bits) noexcept
    {
        return { std::bit_cast<float> (static_cast<uint32_t> (bits >> 32)),
                 std::bit_cast<float> (static_cast<uint32_t> (bits & 0xffffffffu)) };
    }

    static_assert (std::atomic<uint64_t>::is_always_lock_free, "the pair must never take a lock");

    std::atomic<uint64_t> word;
};
