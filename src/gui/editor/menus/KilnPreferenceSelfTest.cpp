/*
 * Checks the preference store by writing a number as text, saving and reading it back, with a
 * separate entry point that only saves.
 */
#include "gui/editor/menus/KilnPreferenceSelfTest.h"

#include "platform/prefs/PrefType.h"

#include <sys/time.h>

#include <cstdlib>
#include <string>

namespace KilnPreferenceSelfTest
{
bool run (int64_t seconds) noexcept
{
    try
    {
        const auto domain = cfPreferencesDomain ("");
        PrefType value (domain, key);
        value.writeString (std::to_string (seconds));
        const bool saved = cfPreferencesSynchronize (domain);
        // Text that does not start with a number reads as 0 and so fails for a nonzero `seconds`.
        const int64_t readBack = std::atoll (value.readString().c_str());
        return saved && readBack == seconds;
    }
    catch (...)
    {
        return false;
    }
}

bool run() noexcept
{
    timeval now {};
    ::gettimeofday (&now, nullptr);
    // 12 s and 345678 µs give 12345 ms, which the division below cuts to 12.
    const int64_t milliseconds = int64_t (now.tv_sec) * 1000 + now.tv_usec / 1000;
    return run (milliseconds / 1000);
}

bool synchronise() noexcept
{
    try
    {
        return cfPreferencesSynchronize (cfPreferencesDomain (""));
    }
    catch (...)
    {
        return false;
    }
}
} // namespace KilnPreferenceSelfTest
