#pragma once

// Runs a piece of a test in a forked child process: for what must not touch
// the test process itself (a small file-size limit, a lock held by another
// process, several writers at once).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>

namespace swivel_test
{
/** Forks; the child runs `work` and exits with its result (0 to 255). */
inline pid_t startChildProcess (const std::function<int()>& work)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit (work());
    return pid;
}

/** Waits for a child; its exit code, or -1 when it did not exit normally. */
inline int waitForChildProcess (pid_t pid)
{
    int status = 0;
    if (::waitpid (pid, &status, 0) != pid)
        return -1;
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}

/** Runs `work` in a child process and returns its exit code. */
inline int runInChildProcess (const std::function<int()>& work)
{
    return waitForChildProcess (startChildProcess (work));
}

/** In a child process: files may grow to `bytes` at most, as on a full disk.
    A write past the limit then fails with EFBIG instead of ending the process. */
inline void limitFileSizeTo (rlim_t bytes)
{
    ::signal (SIGXFSZ, SIG_IGN);
    const rlimit limit { bytes, bytes };
    ::setrlimit (RLIMIT_FSIZE, &limit);
}
} // namespace swivel_test
