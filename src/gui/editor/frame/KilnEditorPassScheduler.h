#pragma once

#include "gui/foundation/components/KilnDrawNode.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/** When the editor's tick runs and how many passes it asks for.

    Once the editor shows on a display, the display's refreshes run the tick
    (at most one per 15 ms: every refresh at 60 Hz) and the editor's timer
    only watches that they keep coming, at a 250 ms period; after 100 ms
    without a refresh the timer runs the tick again at its own period.

    A tick owes passes: a few after a change, so that a moved component
    settles and is repainted sharp, one when only the sketch owes a frame.
    Each tick takes at most one of them; on the OpenGL path not within 4 ms
    of the last pass's start.

    @code
    if (scheduler.displayRefreshTicks())          // timerCallback
        return;
    runTick();
    scheduler.followDisplayRefresh();
    @endcode

    Threads: message thread, but for getRepaintsRequested (any thread) and
    steadyClockNs (any thread). */
class KilnEditorPassScheduler
{
public:
    /** What the tick compares to notice that the window changed. */
    struct WindowKey
    {
        int width = 0, height = 0;
        float hostFactor = 0.0f, uiScale = 0.0f, displayScale = 0.0f;
        bool operator== (const WindowKey&) const noexcept = default;
    };

    /** `editor` is the component whose display's refreshes drive the tick,
        `timer` the editor's tick timer, `runTick` the tick. */
    KilnEditorPassScheduler (juce::Component& editor, juce::Timer& timer, std::function<void()> runTick);
    ~KilnEditorPassScheduler();

    KilnEditorPassScheduler (const KilnEditorPassScheduler&) = delete;
    KilnEditorPassScheduler& operator= (const KilnEditorPassScheduler&) = delete;

    /** The steady clock, in nanoseconds. */
    static int64_t steadyClockNs();

    //==============================================================================
    // The tick's drive.

    /** Whether the display's refreshes drive the tick (a refresh came in
        the last 100 ms). When they do not, puts the timer back to its own
        period. Called by the timer before it runs the tick. */
    bool displayRefreshTicks();

    /** Follows the refreshes of the display the editor shows on, once it
        has one. Called by the timer after it ran the tick. */
    void followDisplayRefresh();

    /** Stops following the display's refreshes. */
    void stopFollowingDisplayRefresh();

    /** Records the start of a tick. */
    void tickStarted() noexcept
    {
        lastTickNs = steadyClockNs();
        ++ticksStarted;
    }

    /** Ticks started since construction: an editor that asks for no pass
        while its ticks run has settled, one whose ticks stalled has not
        been asked. */
    uint64_t getTicksStarted() const noexcept { return ticksStarted; }

    //==============================================================================
    // The passes owed.

    /** Asks for one pass at the next tick even when nothing changed (a
        frame to read back, a measurement). */
    void requestPass() noexcept { passesOwed = std::max (passesOwed, 1); }

    /** Owes exactly `passes` passes. */
    void setPassesOwed (int passes) noexcept { passesOwed = passes; }

    /** Owes the passes after a tick: a few after a change, one when only
        the sketch owes a frame (`oneMore`). */
    void owePasses (bool changed, bool oneMore) noexcept;

    /** Takes one pass owed, counting it as requested; false when none is. */
    bool takeOwedPass() noexcept;

    /** takeOwedPass, but false also within 4 ms of `lastPassStartNs` (on
        the steady clock). */
    bool takeOwedPassSpacedFrom (int64_t lastPassStartNs) noexcept;

    /** Passes taken (requested of the context or the worker). */
    uint64_t getRepaintsRequested() const noexcept { return repaintsRequested.load(); }

    //==============================================================================
    // What the tick compares.

    /** Whether `key` differs from the tick's before; keeps it. */
    bool windowChanged (const WindowKey& key) noexcept;

    /** Whether `nodes` differ from those handed to the pass before, or any
        of their scaffolds is marked for repainting; keeps them. */
    bool drawTreeChanged (const std::vector<KilnDrawNode>& nodes);

    /** Called at every tick while a shown editor waits for its first
        OpenGL frame: true once it waited more than 2 s since the first. */
    bool firstPassOverdue() noexcept;

private:
    void onDisplayRefresh();

    juce::Component& editor;
    juce::Timer& timer;
    std::function<void()> runTick;
    WindowKey lastWindowKey;
    /** Runs the tick at the refreshes of the display the editor shows on,
        while there are any; the timer then only watches for them to stop. */
    std::unique_ptr<juce::VBlankAttachment> displayRefresh;
    int64_t lastDisplayRefreshNs = 0;
    int64_t lastTickNs = 0;
    uint64_t ticksStarted = 0;
    int tickTimerMs = 0;
    std::vector<KilnDrawNode> lastHandedNodes;
    int passesOwed = 0;
    int64_t firstShownNs = 0;
    std::atomic<uint64_t> repaintsRequested { 0 };
};
