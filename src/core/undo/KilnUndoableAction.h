#pragma once

/** One undoable change, recorded after its effect is already in force.

    The undo manager never performs an action when it records it; it calls
    undo() to revert the effect and perform() to re-establish it.

    @see KilnUndoManager, ChangeAction
*/
class KilnUndoableAction
{
public:
    virtual ~KilnUndoableAction() = default;

    /** Re-establishes the effect of the action; true on success. */
    virtual bool perform() = 0;

    /** Reverts the effect of the action; true on success. */
    virtual bool undo() = 0;
};
