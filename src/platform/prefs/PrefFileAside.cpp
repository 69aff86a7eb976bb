/*
 * Moves a file to a time-stamped name that is still free. One stamp is taken per call, and
 * numbered names are tried until a rename succeeds or fails for a reason other than a taken name.
 * The helper reports through errno, which steers the loop and ends up in the problem text.
 */
#include "platform/prefs/PrefFileAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace
{
constexpr int maximumAttempts = 100;

std::string utcStamp (std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t (when);
    std::tm utc {};
    ::gmtime_r (&seconds, &utc);

    char text[32] {};
    std::strftime (text, sizeof (text), "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

/** Renames without ever replacing an existing file; falls back to a checked
    rename where the file system cannot refuse to replace (the caller's
    writer lock keeps our own writers away meanwhile). */
bool renameWithoutReplacing (const std::filesystem::path& from, const std::filesystem::path& to)
{
    if (::renameat2 (AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;

    // Only these two codes mean that the no-replace flag is unsupported; any other failure is
    // final and its errno goes to the caller.
    if (errno != EINVAL && errno != ENOSYS)
        return false;

    std::error_code error;
    // Looks at the link itself, so a dangling symbolic link also counts as taken, as does a name
    // whose status cannot be read.
    if (std::filesystem::symlink_status (to, error).type() != std::filesystem::file_type::not_found)
    {
        errno = EEXIST;
        return false;
    }

    return ::rename (from.c_str(), to.c_str()) == 0;
}
} // namespace

std::filesystem::path prefFileAsideName (const std::filesystem::path& file, std::chrono::system_clock::time_point when)
{
    return file.string() + ".damaged-" + utcStamp (when);
}

std::filesystem::path setPrefFileAside (const std::filesystem::path& file, std::string* problem)
{
    const auto base = prefFileAsideName (file, std::chrono::system_clock::now()).string();

    for (int attempt = 1; attempt <= maximumAttempts; ++attempt)
    {
        // Attempt 1 uses the plain name, attempt 2 adds "-2", and the last adds "-100".
        const std::filesystem::path aside = attempt == 1 ? base : base + "-" + std::to_string (attempt);

        if (renameWithoutReplacing (file, aside))
            return aside;

        if (errno != EEXIST)
            break;
    }

    *problem = "cannot be renamed aside (" + std::string (std::strerror (errno)) + ")";
    return {};
}
