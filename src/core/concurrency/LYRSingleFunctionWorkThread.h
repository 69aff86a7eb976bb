#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/** A worker thread that runs one handed-over callable at a time.

    The asynchronous queue uses it to relay its update request, so that the
    audio thread never posts a message itself: the audio thread hands the
    request over with run() and returns at once; the worker makes the call.

    The worker holds its mutex while it runs a job, so run() and
    waitUntilIdle() wait at most for the job in progress.

    @code
    LYRSingleFunctionWorkThread worker;
    worker.run ([this] { triggerAsyncUpdate(); });
    @endcode

    Threads: run() may be called from any one producer thread at a time;
    stopAndJoin() and the destructor from the owner's thread. A job must not destroy
    its own worker.
*/
class LYRSingleFunctionWorkThread
{
public:
    /** Starts the thread. */
    LYRSingleFunctionWorkThread();

    /** Stops the thread (see stopAndJoin()). */
    ~LYRSingleFunctionWorkThread();

    LYRSingleFunctionWorkThread (const LYRSingleFunctionWorkThread&) = delete;
    LYRSingleFunctionWorkThread& operator= (const LYRSingleFunctionWorkThread&) = delete;

    /** Waits while the previous job is still pending or running, then hands
        the job to the worker and returns without waiting for it to run.
        Returns false (and drops the job) once the worker is stopping. */
    bool run (std::function<void()> jobToRun);

    /** Waits until no job is pending or running (or the worker is stopping). */
    void waitUntilIdle();

    /** Stops the thread and joins it. A job that was handed over but has not
        started yet is dropped; call waitUntilIdle() first to let it run.
        Calling it again does nothing. */
    void stopAndJoin();

    /** Whether a job is pending or running. */
    bool isBusy() const noexcept { return busy.load (std::memory_order_acquire); }

private:
    void loop();

    std::thread thread;
    std::function<void()> job = [] {};
    std::mutex mutex;
    std::condition_variable wakeUp;
    std::atomic<bool> stop { false };
    std::atomic<bool> busy { false };
};
