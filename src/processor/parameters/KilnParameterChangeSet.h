#pragma once

#include <atomic>
#include <cstdint>

/** Tells the audio thread, with one check, whether any of a set of parameters
    changed since it last looked.

    Every parameter of the set counts each change of its value here after
    storing the value and raising its own change flag (any thread). The audio
    thread asks takeChanged() once per block: false means no value of the set
    changed since the last call that answered true, and the block reads none
    of them; true means it takes the flags of the parameters and reads those
    that are raised.

    A change is never missed: a writer raises its flag before it counts the
    change (release), and the reader takes the count (acquire) before it takes
    the flags. A change whose count the reader has not seen is found at the
    next call; one whose count it has seen has its flag visible to the same
    scan.

    @code
    parameter.store (...); flag.store (true); counter.markChanged();  // any thread
    if (counter.takeChanged())                                        // audio thread
        for (auto& p : parameters) if (p.takeAudioChange()) read (p);
    @endcode

    Threads: markChanged() from any thread; takeChanged() from one thread (the
    audio thread). Lock-free and allocation-free. The first call answers true. */
class KilnParameterChangeSet
{
public:
    /** Counts a change (any thread). */
    void markChanged() noexcept { count.fetch_add (1, std::memory_order_release); }

    /** True when a change was counted since the last call that answered true
        (one reading thread). */
    bool takeChanged() noexcept
    {
        const uint32_t now = count.load (std::memory_order_acquire);
        if (now == seen)
            return false;
        seen = now;
        return true;
    }

private:
    std::atomic<uint32_t> count { 1 };
    uint32_t seen = 0;
};
