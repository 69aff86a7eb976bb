/*
 * Remembers reported subjects in a process-wide set under a mutex, which stays held while printing
 * so that concurrent callers take turns.
 */
#include "platform/files/FileWarnings.h"

#include <cstdio>
#include <mutex>
#include <set>

bool warnOnceOnStandardError (const std::string& subject, const std::string& line)
{
    static std::mutex mutex;
    static std::set<std::string> warned;

    const std::lock_guard lock (mutex);

    if (! warned.insert (subject).second)
        return false;

    std::fprintf (stderr, "%s\n", line.c_str());
    std::fflush (stderr);
    return true;
}
