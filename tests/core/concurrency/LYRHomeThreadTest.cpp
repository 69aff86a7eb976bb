// Objects whose last reference may go on any thread but which are destroyed
// on their home thread only: built through the weak cache, held and dropped
// by several threads at once. Meant to run under ThreadSanitizer as well.

#include "core/concurrency/LYRHomeThread.h"
#include "core/concurrency/LYRWeakCache.h"

#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

/** A thread that runs posted jobs in order until it is stopped; what is
    still queued then runs before it ends. */
class JobThread
{
public:
    JobThread() : thread ([this] { run(); }) {}

    // Jobs accepted before the flag was set still run, because the join returns only after run()
    // has emptied the queue.
    ~JobThread()
    {
        {
            const std::lock_guard<std::mutex> hold (mutex);
            stopping = true;
        }
        wakeUp.notify_one();
        thread.join();
    }

    bool post (std::function<void()> job)
    {
        {
            const std::lock_guard<std::mutex> hold (mutex);
            // Without this refusal a job could be queued after run() had returned and would never
            // run. The false result tells the caller that the job was not taken.
            if (stopping)
                return false;
            jobs.push_back (std::move (job));
        }
        wakeUp.notify_one();
        return true;
    }

    LYRHomeThread home()
    {
        // Both functions capture this object, so the home must not be used after the JobThread is
        // gone. The first tells whether the caller is on the thread, the second hands it a job.
        return { [this] { return std::this_thread::get_id() == thread.get_id(); },
                 [this] (std::function<void()> job) { return post (std::move (job)); } };
    }

    /** Waits until every job posted so far has run. */
    void flush()
    {
        // Jobs run in order, so this one runs after all earlier ones. Call it from another thread
        // and before the stop: on the job thread itself the loop would hold up the very job it
        // waits for.
        std::atomic<bool> done { false };
        post ([&] { done = true; });
        while (! done.load())
            std::this_thread::yield();
    }

private:
    void run()
    {
        std::unique_lock<std::mutex> hold (mutex);
        for (;;)
        {
            wakeUp.wait (hold, [this] { return stopping || ! jobs.empty(); });
            // An empty queue after the wait means that stopping is set. While jobs remain, the
            // loop goes on even when stopping.
            if (jobs.empty())
                return;
            auto job = std::move (jobs.front());
            jobs.pop_front();
            // The job runs without the lock, so that it and other threads can post meanwhile.
            hold.unlock();
            job();
            hold.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wakeUp;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    // Declared last, because the new thread uses the mutex, the condition, the queue and the flag
    // at once and they must be built before it starts.
    std::thread thread;
};

/** Counts where it was destroyed. */
struct Resident
{
    Resident (std::thread::id homeThread, std::atomic<int>& atHome, std::atomic<int>& elsewhere)
        : home (homeThread), destroyedAtHome (atHome), destroyedElsewhere (elsewhere)
    {
    }

    // Picks one of the two counters by comparing the destroying thread with the home thread, so
    // each object adds exactly one to their sum.
    ~Resident() { ++(std::this_thread::get_id() == home ? destroyedAtHome : destroyedElsewhere); }

    std::thread::id home;
    std::atomic<int>& destroyedAtHome;
    std::atomic<int>& destroyedElsewhere;
};
} // namespace

TEST (HomeThread, TheLastReleaseElsewhereDestroysTheObjectOnItsHomeThread)
{
    // The counters come before the thread so that they outlive any destruction it still runs while
    // shutting down.
    std::atomic<int> atHome { 0 }, elsewhere { 0 };
    JobThread homeThread;
    std::thread::id homeId;
    homeThread.post ([&] { homeId = std::this_thread::get_id(); });
    // After the flush the id has been written and can be read here without a race.
    homeThread.flush();

    auto shared = shareReleasedAtHome (std::make_unique<Resident> (homeId, atHome, elsewhere), homeThread.home());
    // The pointer is moved into the new thread, so the test thread keeps no reference and the
    // reset there is the last release.
    std::thread other ([moved = std::move (shared)]() mutable { moved.reset(); });
    other.join();
    // The destruction was only posted by the release; the flush waits until it has run.
    homeThread.flush();

    EXPECT_EQ (atHome.load(), 1);
    EXPECT_EQ (elsewhere.load(), 0);
}

TEST (HomeThread, WithoutAHomeToPostToTheObjectIsDestroyedWhereReleased)
{
    std::atomic<int> atHome { 0 }, elsewhere { 0 };
    // This home says that the caller is not on its thread and refuses each job, which leaves
    // destruction on the releasing thread as the only way.
    LYRHomeThread gone { [] { return false; }, [] (std::function<void()>) { return false; } };
    // A default thread id matches no running thread, so the destruction is bound to count as
    // elsewhere.
    auto shared = shareReleasedAtHome (std::make_unique<Resident> (std::thread::id(), atHome, elsewhere), gone);
    shared.reset();
    EXPECT_EQ (elsewhere.load(), 1);
}

TEST (HomeThread, SharedObjectsDroppedOnManyThreadsAreAllDestroyedAtHome)
{
    testing_support::runWithinTimeLimit (60s, "home-thread release", [] {
        std::atomic<int> atHome { 0 }, elsewhere { 0 }, made { 0 };
        {
            // The block ends the home thread before the totals are compared, so no destruction can
            // still be queued by then.
            JobThread homeThread;
            std::thread::id homeId;
            homeThread.post ([&] { homeId = std::this_thread::get_id(); });
            homeThread.flush();

            LYRWeakCache<Resident> cache;
            std::vector<std::thread> holders;
            for (int i = 0; i < 4; ++i)
                holders.emplace_back ([&] {
                    for (int n = 0; n < 2000; ++n)
                    {
                        auto held = cache.get ([&] {
                            // How many objects get built depends on how the holders overlap, so
                            // the factory counts them and the final check compares against that
                            // number.
                            ++made;
                            return shareReleasedAtHome (std::make_unique<Resident> (homeId, atHome, elsewhere),
                                                        homeThread.home());
                        });
                        // Yielding while the object is held gives the other threads a chance to
                        // share it; in other rounds it is dropped at once.
                        if (n % 7 == 0)
                            std::this_thread::yield();
                    }
                });
            for (auto& holder : holders)
                holder.join();
            homeThread.flush();
        }
        EXPECT_GE (made.load(), 1);
        EXPECT_EQ (atHome.load(), made.load());
        EXPECT_EQ (elsewhere.load(), 0);
    });
}
