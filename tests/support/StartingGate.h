#pragma once

// Lets several test threads start a contested step at the same moment.

#include <atomic>
#include <thread>

namespace swivel_test
{
/** Each of `numThreads` threads calls arriveAndWait(); all return once the
    last one has arrived. One use per gate. */
class StartingGate
{
public:
    explicit StartingGate (int numThreads) : expected (numThreads) {}

    void arriveAndWait()
    {
        arrived.fetch_add (1);
        while (arrived.load() < expected)
            std::this_thread::yield();
    }

private:
    const int expected;
    std::atomic<int> arrived { 0 };
};
} // namespace swivel_test
