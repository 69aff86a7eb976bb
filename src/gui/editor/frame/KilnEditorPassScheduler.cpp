#include "gui/editor/frame/KilnEditorPassScheduler.h"

#include "gui/editor/frame/KilnEditorTreeChange.h"

#include <chrono>
#include <utility>

namespace
{
constexpr int64_t minimumRepaintSpacingNs = 4'000'000;
/** Passes requested after the last change, so that a moved component
    settles and is repainted sharp. */
constexpr int passesAfterAChange = 4;

/** The least time between two ticks driven by the display's refresh:
    every refresh of a 60 Hz display, every other of a faster one. */
constexpr int64_t minimumTickSpacingNs = 15'000'000;
/** The timer's period while the display's refresh drives the tick, and the
    time without a refresh after which the timer drives it again. */
constexpr int refreshWatchPeriodMs = 250;
constexpr int64_t refreshStallNs = 100'000'000;

/** How long a shown editor waits for its first OpenGL frame. */
constexpr int64_t firstPassDeadlineNs = 2'000'000'000;
} // namespace

KilnEditorPassScheduler::KilnEditorPassScheduler (juce::Component& owner, juce::Timer& tickTimer,
                                                  std::function<void()> tick)
    : editor (owner), timer (tickTimer), runTick (std::move (tick))
{
}

KilnEditorPassScheduler::~KilnEditorPassScheduler() = default;

int64_t KilnEditorPassScheduler::steadyClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds> (
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

//==============================================================================
bool KilnEditorPassScheduler::displayRefreshTicks()
{
    if (tickTimerMs == 0)
        tickTimerMs = timer.getTimerInterval();
    const bool refreshing = steadyClockNs() - lastDisplayRefreshNs < refreshStallNs;
    if (! refreshing && timer.getTimerInterval() != tickTimerMs)
        timer.startTimer (tickTimerMs);
    return refreshing;
}

void KilnEditorPassScheduler::followDisplayRefresh()
{
    if (displayRefresh == nullptr && editor.getPeer() != nullptr)
        displayRefresh = std::make_unique<juce::VBlankAttachment> (&editor, [this] { onDisplayRefresh(); });
}

void KilnEditorPassScheduler::stopFollowingDisplayRefresh()
{
    displayRefresh.reset();
}

void KilnEditorPassScheduler::onDisplayRefresh()
{
    const auto now = steadyClockNs();
    lastDisplayRefreshNs = now;
    if (timer.isTimerRunning() && timer.getTimerInterval() != refreshWatchPeriodMs)
    {
        tickTimerMs = timer.getTimerInterval();
        timer.startTimer (refreshWatchPeriodMs);
    }
    if (now - lastTickNs >= minimumTickSpacingNs)
        runTick();
}

//==============================================================================
void KilnEditorPassScheduler::owePasses (bool changed, bool oneMore) noexcept
{
    if (changed)
        passesOwed = passesAfterAChange;
    else if (oneMore)
        passesOwed = std::max (passesOwed, 1);
}

bool KilnEditorPassScheduler::takeOwedPass() noexcept
{
    if (passesOwed <= 0)
        return false;
    --passesOwed;
    repaintsRequested.fetch_add (1);
    return true;
}

bool KilnEditorPassScheduler::takeOwedPassSpacedFrom (int64_t lastPassStartNs) noexcept
{
    if (passesOwed <= 0 || steadyClockNs() - lastPassStartNs < minimumRepaintSpacingNs)
        return false;
    return takeOwedPass();
}

//==============================================================================
bool KilnEditorPassScheduler::windowChanged (const WindowKey& key) noexcept
{
    if (key == lastWindowKey)
        return false;
    lastWindowKey = key;
    return true;
}

bool KilnEditorPassScheduler::drawTreeChanged (const std::vector<KilnDrawNode>& nodes)
{
    const bool changed = ! kilnSameDrawTree (nodes, lastHandedNodes) || kilnAnyScaffoldDirty (nodes);
    lastHandedNodes = nodes;
    return changed;
}

bool KilnEditorPassScheduler::firstPassOverdue() noexcept
{
    const auto now = steadyClockNs();
    if (firstShownNs == 0)
    {
        firstShownNs = now;
        return false;
    }
    return now - firstShownNs > firstPassDeadlineNs;
}
