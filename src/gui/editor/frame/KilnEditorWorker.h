#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/** A thread of the editor's own that runs one piece of work each time it is
    asked to, never twice at once; requests made while the work runs are
    folded into one more run.

    @code
    KilnEditorWorker worker ([this] { composeFrame(); });   // starts the thread
    worker.trigger();                                       // any thread
    worker.stop();                                          // waits for a run under way
    @endcode

    Threads: trigger() from any thread; stop() and the destructor from the
    owner's thread. The work must not throw. */
class KilnEditorWorker
{
public:
    explicit KilnEditorWorker (std::function<void()> work);
    ~KilnEditorWorker();

    KilnEditorWorker (const KilnEditorWorker&) = delete;
    KilnEditorWorker& operator= (const KilnEditorWorker&) = delete;

    /** Asks for one more run. */
    void trigger();

    /** Ends the thread after the run under way, if any; later requests are
        ignored. */
    void stop();

private:
    void run();

    std::function<void()> work;
    std::mutex mutex;
    std::condition_variable wake;
    bool requested = false, stopping = false;
    std::thread thread;
};
