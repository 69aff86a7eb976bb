/*
 * Counts failures per editor step and writes a line to stderr for the first one of each. The
 * counters are shared by the whole process, so several open editors add to the same numbers.
 */
#include "gui/editor/window/KilnEditorFaults.h"

#include <cstdio>

namespace KilnEditorFaults
{
namespace
{
// The enumerator `count` sizes the array, so it must stay last in Step.
constexpr auto numSteps = static_cast<size_t> (Step::count);

const char* stepName (Step step) noexcept
{
    switch (step)
    {
        case Step::timerJob: return "a job of the timer";
        case Step::renderJob: return "a job of the render pass";
        case Step::meterDelivery: return "the meter delivery";
        case Step::layoutPaint: return "the background painting";
        case Step::compositing: return "the compositing";
        case Step::sketch: return "the sketch";
        case Step::buttonAction: return "a button's action";
        case Step::count: break;
    }
    return "a step";
}

std::array<std::atomic<uint64_t>, numSteps>& failureCounts() noexcept
{
    static std::array<std::atomic<uint64_t>, numSteps> counts {};
    return counts;
}
} // namespace

void report (Step step, const char* what) noexcept
{
    const auto index = static_cast<size_t> (step);
    if (index >= numSteps)
        return;
    // fetch_add returns the value before the addition. When two threads fail in the same step at
    // once, just one of them sees 0 and writes the line.
    if (failureCounts()[index].fetch_add (1) == 0)
        std::fprintf (stderr, "Swivel editor: %s failed: %s\n", stepName (step), what != nullptr ? what : "");
}

uint64_t getFailures (Step step) noexcept
{
    const auto index = static_cast<size_t> (step);
    return index < numSteps ? failureCounts()[index].load() : 0;
}
} // namespace KilnEditorFaults
