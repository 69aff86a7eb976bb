/*
 * Takes the lock by trying without blocking and sleeping between attempts, until it succeeds,
 * fails for another reason or the deadline passes. Failure is kept as text, so callers must ask
 * isLocked() before they touch the guarded file.
 */
#include "platform/files/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

FileLock::FileLock (const std::filesystem::path& lockFilePath, std::chrono::milliseconds timeout)
{
    fd = ::open (lockFilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);

    if (fd < 0)
    {
        problem = "cannot open " + lockFilePath.string() + " (" + std::strerror (errno) + ")";
        return;
    }

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    constexpr auto pollInterval = std::chrono::milliseconds (5);

    for (;;)
    {
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
        {
            locked = true;
            return;
        }

        if (errno != EWOULDBLOCK && errno != EINTR)
            break;

        // Tested after an attempt, so a timeout of zero still tries once.
        if (std::chrono::steady_clock::now() >= deadline)
        {
            // Replaces EWOULDBLOCK, so that the message below names the timeout.
            errno = ETIMEDOUT;
            break;
        }

        std::this_thread::sleep_for (pollInterval);
    }

    problem = "cannot lock " + lockFilePath.string() + " (" + std::strerror (errno) + ")";
}

FileLock::~FileLock()
{
    if (fd >= 0)
        ::close (fd); // closing the descriptor releases the lock
}

std::filesystem::path FileLock::lockFileFor (const std::filesystem::path& guardedFile)
{
    return guardedFile.string() + ".lock";
}
