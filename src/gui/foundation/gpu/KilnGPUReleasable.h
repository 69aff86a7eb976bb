#pragma once

#include <atomic>

/** The base of every owner of GL objects.

    GL objects are created and deleted only on the render thread. An owner
    that stops using an object, on whichever thread, only marks it orphaned;
    the renderer deletes the GL objects of orphaned owners when its render
    pass pops its last target, and of all owners when the context closes.
    Destroying an owner makes no GL call: only release() deletes.
*/
class KilnGPUReleasable
{
public:
    KilnGPUReleasable() = default;
    virtual ~KilnGPUReleasable() = default;

    KilnGPUReleasable (const KilnGPUReleasable&) = delete;
    KilnGPUReleasable& operator= (const KilnGPUReleasable&) = delete;

    /** Render thread: deletes the GL objects; a second call does nothing. */
    virtual void release() = 0;

    /** Any thread: the owner no longer uses the object. */
    void markOrphaned() noexcept { orphaned.exchange (true); }

    bool isOrphaned() const noexcept { return orphaned.load(); }

private:
    std::atomic<bool> orphaned { false };
};
