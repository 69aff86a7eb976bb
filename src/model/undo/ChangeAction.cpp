/*
 * Carries a change as two snapshots and applies one or the other, so undo and redo restore
 * recorded states and need not compute the reverse of an edit.
 */
#include "model/undo/ChangeAction.h"

#include <utility>

ChangeAction::ChangeAction (KilnSnapshotParameters* parameters,
                            const std::weak_ptr<KilnSnapshotPresetSelection>& presetSelection)
    : before (parameters, presetSelection), after (parameters, presetSelection)
{
}

ChangeAction::ChangeAction (StateSnapshot stateBefore, StateSnapshot stateAfter)
    : before (std::move (stateBefore)), after (std::move (stateAfter))
{
}

bool ChangeAction::perform()
{
    after.apply();
    return true;
}

bool ChangeAction::undo()
{
    before.apply();
    return true;
}
