#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

/** A lock that waits by spinning: a 32-bit word, 0 when free and 1 when held.

    For short critical sections that are entered rarely, such as the
    process-wide caches of shared objects. It meets the standard's Lockable
    requirements, so std::lock_guard and std::unique_lock release it on every
    path, also when the guarded code throws. A waiting thread yields between
    attempts.

    Not recursive; never take it on the audio thread.
*/
class LYRSpinLock
{
public:
    LYRSpinLock() = default;
    LYRSpinLock (const LYRSpinLock&) = delete;
    LYRSpinLock& operator= (const LYRSpinLock&) = delete;

    /** Waits until the word changes from 0 to 1 by this thread's hand. */
    void lock() noexcept
    {
        while (! try_lock())
            std::this_thread::yield();
    }

    /** Takes the lock if it is free; returns whether it did. */
    bool try_lock() noexcept
    {
        int32_t expected = 0;
        return word.compare_exchange_strong (expected, 1, std::memory_order_acquire, std::memory_order_relaxed);
    }

    /** Sets the word back to 0. */
    void unlock() noexcept { word.store (0, std::memory_order_release); }

private:
    std::atomic<int32_t> word { 0 };
};
