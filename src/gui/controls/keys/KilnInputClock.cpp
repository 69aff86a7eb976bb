/*
 * Supplies the real clocks; the wall clock can jump when system time is changed, while the steady
 * clock never runs backwards.
 */
#include "gui/controls/keys/KilnInputClock.h"

namespace
{
int64_t systemWallMs()
{
    using namespace std::chrono;
    return static_cast<int64_t> (duration_cast<milliseconds> (system_clock::now().time_since_epoch()).count());
}

KilnInputClock::SteadyTime systemSteadyNow()
{
    return std::chrono::steady_clock::now();
}
} // namespace

KilnInputClock KilnInputClock::system()
{
    return { systemWallMs, systemSteadyNow };
}
