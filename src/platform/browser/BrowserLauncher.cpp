/*
 * Starts a program with one argument as a detached process, and uses that to open web addresses.
 * An address is first encoded or refused, then goes to the installed replacement function if there
 * is one, otherwise to xdg-open, which is looked up on the search path before any fork. The
 * outcome of execve comes back through a pipe: end-of-file means that the new program took over,
 * an errno value means that it could not.
 */
#include "BrowserLauncher.h"

#include "WebAddress.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <utility>

extern char** environ;

namespace
{
BrowserLaunch& installedBrowserLaunch()
{
    // Empty at first, which selects xdg-open. No lock guards it, hence the rule about the calling
    // thread.
    static BrowserLaunch launch;
    return launch;
}

std::string executableOnSearchPath (const std::string& program)
{
    if (program.find ('/') != std::string::npos)
        return access (program.c_str(), X_OK) == 0 ? program : std::string();

    const char* searchPath = std::getenv ("PATH");
    std::istringstream folders (searchPath != nullptr ? searchPath : "/usr/local/bin:/usr/bin:/bin");

    for (std::string folder; std::getline (folders, folder, ':');)
    {
        // An empty entry in the search path stands for the current folder: ":/bin" tries
        // "./program" first.
        const auto candidate = (folder.empty() ? std::string (".") : folder) + "/" + program;
        if (access (candidate.c_str(), X_OK) == 0)
            return candidate;
    }

    return {};
}

constexpr int firstNonStandardDescriptor = 3;

void closeNonStandardDescriptorsOnExec()
{
#ifdef CLOSE_RANGE_CLOEXEC
    // Marking the descriptors instead of closing them keeps the status pipe usable until execve
    // succeeds or its error has been written.
    if (close_range (firstNonStandardDescriptor, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
#endif
    for (int fd = firstNonStandardDescriptor, last = static_cast<int> (sysconf (_SC_OPEN_MAX)); fd < last; ++fd)
        fcntl (fd, F_SETFD, FD_CLOEXEC);
}

/** In the launcher's grandchild: only async-signal-safe calls from here on. */
[[noreturn]] void execInGrandchild (const char* path, char* const* argv, int statusPipe)
{
    closeNonStandardDescriptorsOnExec();

    execve (path, argv, environ);

    const int failure = errno;
    [[maybe_unused]] const auto written = write (statusPipe, &failure, sizeof (failure));
    // _exit skips the exit handlers and stdio buffers copied from the host, which must not run or
    // be flushed a second time.
    _exit (127);
}

bool openCloseOnExecPipe (int ends[2])
{
#ifdef __linux__
    return pipe2 (ends, O_CLOEXEC) == 0;
#else
    if (pipe (ends) != 0)
        return false;
    fcntl (ends[0], F_SETFD, FD_CLOEXEC);
    fcntl (ends[1], F_SETFD, FD_CLOEXEC);
    return true;
#endif
}

/** True when the grandchild wrote execve's error. The pipe reads as closed
    once execve succeeded; a process forked meanwhile by another thread of the
    host can hold the write end open, so the wait is bounded. */
bool execReportedFailure (int readEnd)
{
    constexpr int execWaitMilliseconds = 5000;
    pollfd request { readEnd, POLLIN, 0 };

    int ready;
    do
        ready = poll (&request, 1, execWaitMilliseconds);
    while (ready < 0 && errno == EINTR);

    // A timeout counts as no reported failure, so the launch is then taken as started.
    if (ready <= 0)
        return false;

    int execFailure = 0;
    ssize_t bytesRead;
    do
        bytesRead = read (readEnd, &execFailure, sizeof (execFailure));
    while (bytesRead < 0 && errno == EINTR);

    return bytesRead > 0;
}

/** Forks twice so that the program's process belongs to init, not to the
    host, and reports through a close-on-exec pipe whether execve succeeded. */
bool forkAndExec (const std::string& path, const std::string& argument)
{
    int statusPipe[2];
    if (! openCloseOnExecPipe (statusPipe))
        return false;

    // execve wants writable strings, so it gets copies. They are made before the fork because
    // allocating in the child could wait for ever on a lock that another host thread held.
    std::string programName = path;
    std::string argumentCopy = argument;
    char* argv[] = { programName.data(), argumentCopy.data(), nullptr };

    const pid_t child = fork();
    if (child == 0)
    {
        const pid_t grandchild = fork();
        if (grandchild == 0)
            execInGrandchild (path.c_str(), argv, statusPipe[1]);
        // The middle process leaves at once, which orphans the grandchild and lets the host's
        // waitpid return quickly. Its exit code tells whether the second fork worked.
        _exit (grandchild > 0 ? 0 : 1);
    }

    // The host's own write end has to go before the wait, or the pipe would never reach
    // end-of-file and each successful start would last until the poll's timeout.
    close (statusPipe[1]);

    bool started = false;
    if (child > 0)
    {
        int childStatus = 0;
        while (waitpid (child, &childStatus, 0) < 0 && errno == EINTR)
        {}

        const bool grandchildForked = WIFEXITED (childStatus) && WEXITSTATUS (childStatus) == 0;
        started = grandchildForked && ! execReportedFailure (statusPipe[0]);
    }

    close (statusPipe[0]);
    return started;
}
} // namespace

bool startDetachedProgram (const std::string& program, const std::string& argument)
{
    const auto path = executableOnSearchPath (program);
    return ! path.empty() && forkAndExec (path, argument);
}

BrowserLaunch replaceBrowserLaunch (BrowserLaunch launch)
{
    return std::exchange (installedBrowserLaunch(), std::move (launch));
}

bool launchInDefaultBrowser (std::string_view address)
{
    const auto encoded = webAddressForBrowser (address);
    if (! encoded)
        return false;

    if (const auto& launch = installedBrowserLaunch())
        return launch (*encoded);

    return startDetachedProgram ("xdg-open", *encoded);
}
