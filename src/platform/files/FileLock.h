#pragma once

#include <chrono>
#include <filesystem>
#include <string>

/** An exclusive flock on a lock file, held for the lifetime of the object.

    Writers of a shared file (a preference domain, the user preset file) hold
    it around "read the file, change it, replace the file", so writers in other
    processes (and other objects in this one) take turns and none loses what
    the other wrote. The lock file sits beside the file it guards, is created
    when missing (mode 0600) and is never removed: removing it would let two
    writers lock two different files.

    Waiting is bounded: a process that holds the lock for longer than the
    timeout (stopped in a debugger, say) makes isLocked() false instead of
    blocking the caller's thread for good. Any thread.
*/
class FileLock
{
public:
    FileLock (const std::filesystem::path& lockFilePath, std::chrono::milliseconds timeout);
    ~FileLock();

    FileLock (const FileLock&) = delete;
    FileLock& operator= (const FileLock&) = delete;

    /** True when the lock is held. */
    bool isLocked() const { return locked; }

    /** Why the lock is not held (empty when it is). */
    const std::string& getProblem() const { return problem; }

    /** The lock file that guards a file: its path followed by ".lock". */
    static std::filesystem::path lockFileFor (const std::filesystem::path& guardedFile);

private:
    int fd = -1;
    bool locked = false;
    std::string problem;
};
