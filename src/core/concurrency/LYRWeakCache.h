#pragma once

#include "core/concurrency/LYRSpinLock.h"

#include <memory>
#include <mutex>

/** Keeps one shared object alive for as long as anyone holds it, and builds it
    again on the next request after the last holder let it go.

    The cache holds only a weak reference: it never keeps the object alive by
    itself. get() runs under a spin lock, construction included, so callers
    that arrive together while there is no object (two editors opening in two
    plug-in instances) wait for one construction and receive the same object.
    The lock is released on every path; when the factory throws, the exception
    reaches the caller, the cache stays empty and the next call tries again.

    The factory returns the new object's shared pointer, so an owner may give
    it a deleter of its own (for instance one that destroys the object on a
    particular thread).

    @code
    static LYRWeakCache<Document> cache;   // process-wide, created on first use
    auto document = cache.get ([] { return std::make_shared<Document> (loadIt()); });
    @endcode

    Threads: get() from any thread. Construction happens on the calling thread
    while other callers wait, so it should be quick and must not call get() on
    the same cache.
*/
template <typename T>
class LYRWeakCache
{
public:
    LYRWeakCache() = default;
    LYRWeakCache (const LYRWeakCache&) = delete;
    LYRWeakCache& operator= (const LYRWeakCache&) = delete;

    /** The object while anyone holds it; otherwise the one `make` returns,
        which the cache then remembers weakly. */
    template <typename Factory>
    std::shared_ptr<T> get (Factory&& make)
    {
        const std::lock_guard<LYRSpinLock> hold (lock);

        if (auto existing = held.lock(); existing != nullptr && object != nullptr)
            return existing;

        std::shared_ptr<T> made = make();
        object = made.get();
        held = made;
        return made;
    }

    /** get() with a default-constructed object. */
    std::shared_ptr<T> get()
    {
        return get ([] { return std::make_shared<T>(); });
    }

private:
    LYRSpinLock lock;
    T* object = nullptr;
    std::weak_ptr<T> held;
};
