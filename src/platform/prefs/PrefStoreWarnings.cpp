#include "platform/prefs/PrefStoreWarnings.h"

#include <cstdio>
#include <mutex>
#include <set>

bool prefStoreWarnOnce (const std::string& subject, const std::string& message)
{
    static std::mutex mutex;
    static std::set<std::string> warned;

    const std::lock_guard lock (mutex);

    if (! warned.insert (subject).second)
        return false;

    std::fprintf (stderr, "Preferences: %s\n", message.c_str());
    std::fflush (stderr);
    return true;
}
