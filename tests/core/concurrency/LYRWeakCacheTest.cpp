// The process-wide cache of shared objects: one object while anyone holds it,
// a new one after the last holder let go, one construction for callers that
// arrive together, and a lock that a throwing construction does not keep.
// The threaded cases are meant to run under ThreadSanitizer as well.

#include "core/concurrency/LYRWeakCache.h"

#include "support/StartingGate.h"
#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

struct Counted
{
    explicit Counted (int serialNumber) : serial (serialNumber) {}
    int serial;
};

/** Makes Counted objects and counts how many it made. */
struct CountingFactory
{
    std::shared_ptr<Counted> operator()()
    {
        return std::make_shared<Counted> (++*made);
    }
    std::shared_ptr<std::atomic<int>> made = std::make_shared<std::atomic<int>> (0);
};
} // namespace

TEST (WeakCache, GivesTheSameObjectWhileHeldAndANewOneAfterRelease)
{
    LYRWeakCache<Counted> cache;
    CountingFactory factory;

    auto first = cache.get (factory);
    auto second = cache.get (factory);
    EXPECT_EQ (first, second);
    EXPECT_EQ (*factory.made, 1);

    std::weak_ptr<Counted> watcher = first;
    first.reset();
    second.reset();
    EXPECT_TRUE (watcher.expired()) << "the cache alone keeps nothing alive";

    auto third = cache.get (factory);
    EXPECT_EQ (third->serial, 2);
    EXPECT_EQ (*factory.made, 2);
}

TEST (WeakCache, AThrowingConstructionLeavesTheCacheEmptyAndUnlocked)
{
    testing_support::runWithinTimeLimit (20s, "cache after a throw", [] {
        LYRWeakCache<Counted> cache;
        EXPECT_THROW (cache.get ([]() -> std::shared_ptr<Counted> { throw std::runtime_error ("no"); }),
                      std::runtime_error);

        // Would spin for ever if the lock had stayed held.
        auto made = cache.get ([] { return std::make_shared<Counted> (7); });
        EXPECT_EQ (made->serial, 7);
        EXPECT_EQ (cache.get ([] { return std::make_shared<Counted> (8); }), made);
    });
}

TEST (WeakCache, ConcurrentFirstCallersShareOneConstruction)
{
    testing_support::runWithinTimeLimit (60s, "concurrent first use", [] {
        constexpr int numThreads = 6;
        constexpr int numRounds = 50;
        for (int round = 0; round < numRounds; ++round)
        {
            LYRWeakCache<Counted> cache;
            CountingFactory factory;
            swivel_test::StartingGate gate (numThreads);
            std::vector<std::shared_ptr<Counted>> received (numThreads);
            std::vector<std::thread> callers;

            for (int i = 0; i < numThreads; ++i)
                callers.emplace_back ([&, i] {
                    gate.arriveAndWait();
                    received[static_cast<std::size_t> (i)] = cache.get ([&] {
                        std::this_thread::sleep_for (1ms); // a slow parse
                        return factory();
                    });
                });
            for (auto& caller : callers)
                caller.join();

            ASSERT_EQ (*factory.made, 1) << "round " << round;
            for (const auto& object : received)
                ASSERT_EQ (object, received.front());
        }
    });
}

TEST (WeakCache, HoldersReleasingWhileOthersAskNeverGetADeadObject)
{
    testing_support::runWithinTimeLimit (60s, "release and ask", [] {
        LYRWeakCache<Counted> cache;
        CountingFactory factory;
        std::atomic<int> invalid { 0 };
        std::vector<std::thread> users;

        for (int i = 0; i < 4; ++i)
            users.emplace_back ([&] {
                for (int n = 0; n < 2000; ++n)
                {
                    auto held = cache.get (factory);
                    if (held == nullptr || held->serial < 1)
                        ++invalid;
                }
            });
        for (auto& user : users)
            user.join();

        EXPECT_EQ (invalid.load(), 0);
        EXPECT_GE (*factory.made, 1);
    });
}
