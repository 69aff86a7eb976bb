#pragma once

#include "core/undo/KilnActionSet.h"
#include "core/signals/KilnSignals.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

/** The undo history of one plug-in instance: an ordered list of undo steps,
    oldest first, and how many of them are in force.

    Actions are recorded after their effect has been applied (perform()); the
    manager only replays them on undo() and redo(). A recorded action joins the
    newest step unless a new transaction has been started: after construction,
    after every undo or redo, and whenever the parameter manager starts one
    (before a whole-state change, or when a gesture ends half a second or more
    after the newest done step was opened). Recording always ends the redo
    history. Steps are never dropped for age or number.

    `undoStateChanged` (canUndo, canRedo) is emitted after every recording,
    undo and redo, and with (false, false) when the manager is destroyed.

    @code
    KilnUndoManager undoManager;
    undoManager.perform (std::make_unique<ChangeAction> (before, after));
    undoManager.undo();                      // applies `before`
    undoManager.redo();                      // applies `after`
    @endcode

    Message thread only; takes no lock.
*/
class KilnUndoManager
{
public:
    /** Wall-clock time in milliseconds since the Unix epoch. */
    using Clock = std::function<int64_t()>;

    /** An empty history that stamps steps with the system's wall clock. */
    KilnUndoManager();

    /** An empty history that stamps steps with the given clock (for tests). */
    explicit KilnUndoManager (Clock clock);

    /** Clears the history (emitting (false, false)), then disconnects. */
    virtual ~KilnUndoManager();

    KilnUndoManager (const KilnUndoManager&) = delete;
    KilnUndoManager& operator= (const KilnUndoManager&) = delete;

    //==============================================================================
    /** Takes ownership of an action whose effect is already in force and
        records it, without running it. Returns true; a null action is ignored
        and returns false. */
    bool perform (KilnUndoableAction* action);

    /** Same, taking the action as a unique pointer. */
    bool perform (std::unique_ptr<KilnUndoableAction> action);

    /** Undoes the newest done step, its actions newest first. False (and
        nothing happens) when there is none. An action that fails stops the
        step there and the step stays done. */
    bool undo();

    /** Redoes the oldest undone step, its actions oldest first. False (and
        nothing happens) when there is none. An action that fails stops the
        step there and the step stays undone. */
    bool redo();

    bool canUndo() const noexcept;
    bool canRedo() const noexcept;

    //==============================================================================
    /** Makes the next recorded action open a step of its own. */
    void startNewTransaction() noexcept { newTransaction = true; }

    /** Whether the next recorded action opens a step of its own. */
    bool isNewTransaction() const noexcept { return newTransaction; }

    /** The opening time of the newest done step (the one at position
        doneCount - 1), or 0 when no step is done. */
    int64_t getNewestDoneStepCreationTimeMs() const noexcept;

    /** The time on the clock that stamps the steps, in milliseconds: the
        parameter manager measures how long after a step a gesture ends with it. */
    int64_t now() const { return clock(); }

    /** The system's wall clock in milliseconds since the Unix epoch. */
    static int64_t wallClockMs();

    //==============================================================================
    /** The number of steps, done and undone. */
    std::size_t getNumSteps() const noexcept { return actionSets.size(); }

    /** The number of steps, counted from the oldest, whose effect is in force. */
    uint32_t getDoneCount() const noexcept { return doneCount; }

    /** The step at a position (0 = oldest), or null for a position past the end. */
    std::shared_ptr<const KilnActionSet> getStep (std::size_t position) const;

    //==============================================================================
    /** (canUndo, canRedo), emitted after every change of the history. */
    KilnSignals::Signal<void (bool, bool)> undoStateChanged;

private:
    void releaseUndoneSteps();
    void appendToHistory (std::shared_ptr<KilnUndoableAction> action);
    void emitState();
    void clear();

    std::vector<std::shared_ptr<KilnActionSet>> actionSets;
    uint32_t doneCount = 0;
    bool newTransaction = true;
    Clock clock;
};
