#pragma once

#include <cstdint>

/** The self-test of the per-user preference store the diagnostics report:
    writes the current time in whole seconds as text under "Diagnostic" in
    the maker-wide domain, saves the domain and reads the value back.

    It passes only when the save succeeded and the value read back is the
    one written: the store answers a read from this process's unsaved
    changes, so a value read back after a failed save proves nothing.

    Message thread (any thread is safe); writes the store's file; never
    throws.
*/
namespace KilnPreferenceSelfTest
{
/** The key written in the maker-wide domain. */
inline constexpr char key[] = "Diagnostic";

/** Runs the test with `seconds` as the value; true when it passed. */
bool run (int64_t seconds) noexcept;

/** Runs the test with the current time (gettimeofday's seconds). */
bool run() noexcept;

/** Saves the maker-wide domain; false when that failed. */
bool synchronise() noexcept;
} // namespace KilnPreferenceSelfTest
