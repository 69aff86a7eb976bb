// The atomically replaced shared pointer: loads see whole stores, a loaded
// object outlives its replacement, and readers and writers on several threads
// never meet a freed or half-made object. Meant to run under ThreadSanitizer
// as well.

#include "core/concurrency/LYRAtomicSharedPtr.h"

#include "support/TimeLimit.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

/** A value and words derived from it; whole only when they agree. */
struct Snapshot
{
    explicit Snapshot (int number) : value (number)
    {
        for (std::size_t i = 0; i < words.size(); ++i)
            words[i] = number * static_cast<int> (i + 2);
    }

    bool isWhole() const
    {
        for (std::size_t i = 0; i < words.size(); ++i)
            if (words[i] != value * static_cast<int> (i + 2))
                return false;
        return true;
    }

    int value;
    std::array<int, 6> words {};
};
} // namespace

TEST (AtomicSharedPtr, LoadsWhatWasStoredAndKeepsAReplacedObjectForItsHolder)
{
    LYRAtomicSharedPtr<const Snapshot> pointer;
    EXPECT_EQ (pointer.load(), nullptr);

    pointer.store (std::make_shared<const Snapshot> (1));
    const auto held = pointer.load();
    std::weak_ptr<const Snapshot> watcher = held;

    const auto previous = pointer.exchange (std::make_shared<const Snapshot> (2));
    EXPECT_EQ (previous, held);
    EXPECT_EQ (pointer.load()->value, 2);
    EXPECT_EQ (held->value, 1) << "the holder's object stays";
    EXPECT_FALSE (watcher.expired());
}

TEST (AtomicSharedPtr, ConcurrentReadersAndWritersSeeOnlyWholeLiveObjects)
{
    testing_support::runWithinTimeLimit (60s, "atomic shared pointer", [] {
        LYRAtomicSharedPtr<const Snapshot> pointer (std::make_shared<const Snapshot> (0));
        std::atomic<bool> stop { false };
        std::atomic<int> broken { 0 };
        std::vector<std::thread> threads;

        for (int writer = 0; writer < 2; ++writer)
            threads.emplace_back ([&, writer] {
                for (int n = 1; n <= 20000; ++n)
                    pointer.store (std::make_shared<const Snapshot> (n * 2 + writer));
            });
        for (int reader = 0; reader < 2; ++reader)
            threads.emplace_back ([&] {
                while (! stop.load())
                    if (const auto snapshot = pointer.load(); snapshot == nullptr || ! snapshot->isWhole())
                        ++broken;
            });

        threads[0].join();
        threads[1].join();
        stop = true;
        threads[2].join();
        threads[3].join();

        EXPECT_EQ (broken.load(), 0);
        EXPECT_GE (pointer.load()->value, 40000);
    });
}
