#pragma once

#include <functional>
#include <memory>
#include <utility>

/** The one thread on which some object must be destroyed (for the plug-in:
    the message thread, which owns everything of the GUI toolkit), described
    by two calls: whether the calling thread is that thread, and how to run a
    job there later.

    shareReleasedAtHome() gives an object a shared pointer whose last release
    destroys it at once on the home thread, and from any other thread posts
    its destruction there. So the last reference may go on a render thread
    without the object's destructor ever running on it. When the job cannot be
    posted (no home thread left, or posting fails), the object is destroyed
    where it was released: there is then no other thread to race with.

    @code
    LYRHomeThread messageThread { [] { return isMessageThread(); },
                                  [] (std::function<void()> job) { return postToMessageThread (std::move (job)); } };
    auto shared = shareReleasedAtHome (std::make_unique<Wrapper>(), messageThread);
    @endcode
*/
struct LYRHomeThread
{
    /** Whether the calling thread is the home thread. */
    std::function<bool()> isCurrent;

    /** Runs the job on the home thread later; false when it cannot. */
    std::function<bool (std::function<void()>)> post;
};

/** `object` shared, destroyed on `home` when its last reference goes. */
template <typename T>
std::shared_ptr<T> shareReleasedAtHome (std::unique_ptr<T> object, LYRHomeThread home)
{
    return std::shared_ptr<T> (object.release(), [home = std::move (home)] (T* dying) noexcept {
        if (dying == nullptr)
            return;
        try
        {
            if (home.isCurrent && ! home.isCurrent() && home.post && home.post ([dying] { delete dying; }))
                return;
        }
        catch (...)
        {
        }
        delete dying;
    });
}
