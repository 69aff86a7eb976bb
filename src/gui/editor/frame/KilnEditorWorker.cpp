/*
 * Runs the work on one thread that sleeps until a flag, set under the mutex, asks for a run or for
 * the end.
 */
#include "gui/editor/frame/KilnEditorWorker.h"

#include <utility>

KilnEditorWorker::KilnEditorWorker (std::function<void()> workToRun)
    : work (std::move (workToRun)), thread ([this] { run(); })
{
}

KilnEditorWorker::~KilnEditorWorker()
{
    stop();
}

void KilnEditorWorker::trigger()
{
    {
        const std::lock_guard lock (mutex);
        requested = true;
    }
    wake.notify_one();
}

void KilnEditorWorker::stop()
{
    {
        const std::lock_guard lock (mutex);
        stopping = true;
    }
    wake.notify_one();
    if (thread.joinable())
        thread.join();
}

void KilnEditorWorker::run()
{
    std::unique_lock lock (mutex);
    for (;;)
    {
        // Testing the flags before sleeping keeps a trigger that came before this wait.
        wake.wait (lock, [this] { return requested || stopping; });
        if (stopping)
            return;
        // Cleared before the work runs, so a request made meanwhile causes another run.
        requested = false;
        lock.unlock();
        work();
        lock.lock();
    }
}
