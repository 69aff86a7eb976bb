#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>

/** The editor's steps that may throw without ending the host: each step's
    exception is caught where the step runs, the step is skipped for that
    tick or pass, and the first failure of each kind in the process writes
    one line to stderr.

    @code
    KilnEditorFaults::guard (KilnEditorFaults::Step::layoutPaint, [&] { paintLayers(); });
    @endcode

    Threads: any; the counts and the reported flags are atomics. */
namespace KilnEditorFaults
{
enum class Step
{
    timerJob,
    renderJob,
    meterDelivery,
    layoutPaint,
    compositing,
    sketch,
    buttonAction,
    count
};

/** Counts a failure of `step` and, the first time for that step in the
    process, writes "Swivel editor: <step> failed: <what>" to stderr. */
void report (Step step, const char* what) noexcept;

/** How often `step` failed in this process. */
uint64_t getFailures (Step step) noexcept;

/** Runs `body`; an exception from it is reported for `step` and swallowed.
    Returns whether the body completed. */
template <typename Body>
bool guard (Step step, Body&& body) noexcept
{
    try
    {
        body();
        return true;
    }
    catch (const std::exception& failure)
    {
        report (step, failure.what());
    }
    catch (...)
    {
        report (step, "an exception of unknown type");
    }
    return false;
}
} // namespace KilnEditorFaults
