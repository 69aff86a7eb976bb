#pragma once

#include <chrono>
#include <filesystem>
#include <string>

/** An exclusive flock on a lock file, held for the lifetime of the object.

    Writers of a preference file hold it around "read the file, apply the
    changes, replace the file", so writers in other processes (and other
    PrefStore objects in this one) take turns and none loses the other's keys.
    The lock file is created when missing (mode 0600) and never removed:
    removing it would let two writers lock two different files.

    Waiting is bounded: a process that holds the lock for longer than the
    timeout (stopped in a debugger, say) makes isLocked() false instead of
    blocking the caller's thread for good. Any thread.
*/
class PrefFileLock
{
public:
    PrefFileLock (const std::filesystem::path& lockFilePath, std::chrono::milliseconds timeout);
    ~PrefFileLock();

    PrefFileLock (const PrefFileLock&) = delete;
    PrefFileLock& operator= (const PrefFileLock&) = delete;

    /** True when the lock is held. */
    bool isLocked() const { return locked; }

    /** Why the lock is not held (empty when it is). */
    const std::string& getProblem() const { return problem; }

private:
    int fd = -1;
    bool locked = false;
    std::string problem;
};
