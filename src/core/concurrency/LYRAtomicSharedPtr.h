#pragma once

#include "core/concurrency/LYRSpinLock.h"

#include <memory>
#include <mutex>
#include <utility>

/** A shared pointer that several threads load and replace at the same time:
    each load returns a pointer that was stored whole, and holds the object
    for as long as the caller keeps it.

    The pointer is guarded by a spin lock held only while a reference count is
    taken or the pointer is swapped; an object released by a store or an
    exchange is destroyed after the lock is given back, on the thread that
    replaced it, unless a reader still holds it. (The standard library's atomic
    shared pointer does the same with a lock bit, but its GCC 12 form releases
    a load's lock without ordering, which ThreadSanitizer rightly reports.)

    Threads: any. Never on the audio thread: a load may wait for a concurrent
    store to finish its swap.
*/
template <typename T>
class LYRAtomicSharedPtr
{
public:
    LYRAtomicSharedPtr() = default;
    explicit LYRAtomicSharedPtr (std::shared_ptr<T> initial) noexcept : pointer (std::move (initial)) {}

    LYRAtomicSharedPtr (const LYRAtomicSharedPtr&) = delete;
    LYRAtomicSharedPtr& operator= (const LYRAtomicSharedPtr&) = delete;

    /** The pointer stored last. */
    std::shared_ptr<T> load() const
    {
        const std::lock_guard<LYRSpinLock> hold (lock);
        return pointer;
    }

    /** Replaces the pointer; the previous object is released afterwards. */
    void store (std::shared_ptr<T> replacement) { exchange (std::move (replacement)); }

    /** Replaces the pointer and returns the previous one. */
    std::shared_ptr<T> exchange (std::shared_ptr<T> replacement)
    {
        {
            const std::lock_guard<LYRSpinLock> hold (lock);
            pointer.swap (replacement);
        }
        return replacement;
    }

private:
    mutable LYRSpinLock lock;
    std::shared_ptr<T> pointer;
};
