#pragma once

#include "core/undo/KilnUndoableAction.h"
#include "model/undo/StateSnapshot.h"

/** The undoable action of a parameter gesture, a preset switch or a pasted
    settings text: the state before and after the change.

    perform() applies `after`, undo() applies `before`; both always succeed.

    @see StateSnapshot, KilnUndoManager
*/
class ChangeAction : public KilnUndoableAction
{
public:
    /** An action with two empty snapshots bound to the same parameters and
        preset selection. */
    ChangeAction (KilnSnapshotParameters* parameters,
                  const std::weak_ptr<KilnSnapshotPresetSelection>& presetSelection);

    /** An action made of two snapshots already taken. */
    ChangeAction (StateSnapshot stateBefore, StateSnapshot stateAfter);

    /** Applies `after`; returns true. */
    bool perform() override;

    /** Applies `before`; returns true. */
    bool undo() override;

    StateSnapshot before;
    StateSnapshot after;
};
