#include "core/concurrency/LYRSingleFunctionWorkThread.h"

// One condition variable serves two predicates: the worker waits for
// "busy or stopping", producers wait for "not busy". Every change of a flag is
// therefore made under the mutex and followed by notify_all, so that no
// wake-up can fall between a waiter's test and its sleep, and none reaches
// only a waiter of the other predicate.

LYRSingleFunctionWorkThread::LYRSingleFunctionWorkThread()
{
    thread = std::thread ([this] { loop(); });
}

LYRSingleFunctionWorkThread::~LYRSingleFunctionWorkThread()
{
    stopAndJoin();
}

bool LYRSingleFunctionWorkThread::run (std::function<void()> jobToRun)
{
    {
        std::unique_lock lock (mutex);
        wakeUp.wait (lock, [this] { return ! busy.load() || stop.load(); });

        if (stop.load())
            return false;

        job = std::move (jobToRun);
        busy.store (true, std::memory_order_release);
    }

    wakeUp.notify_all();
    return true;
}

void LYRSingleFunctionWorkThread::waitUntilIdle()
{
    std::unique_lock lock (mutex);
    wakeUp.wait (lock, [this] { return ! busy.load() || stop.load(); });
}

void LYRSingleFunctionWorkThread::stopAndJoin()
{
    {
        const std::scoped_lock lock (mutex);
        stop.store (true);
    }

    wakeUp.notify_all();

    if (thread.joinable())
        thread.join();
}

void LYRSingleFunctionWorkThread::loop()
{
    std::unique_lock lock (mutex);

    for (;;)
    {
        wakeUp.wait (lock, [this] { return busy.load() || stop.load(); });

        if (stop.load())
            break;

        job();
        busy.store (false, std::memory_order_release);

        lock.unlock();
        wakeUp.notify_all();
        lock.lock();
    }

    // A job handed over but not started is dropped; release its waiters.
    busy.store (false, std::memory_order_release);
    lock.unlock();
    wakeUp.notify_all();
}
