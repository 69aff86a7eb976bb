/*
 * Keeps a linear undo history in which the steps before `doneCount` are in force and those from it
 * on can be redone. Recording first drops the redoable steps, then joins the newest step or opens
 * another. Undo and redo replay one step and move `doneCount` across it only when each of its
 * actions succeeds. Both also close the step to further actions, and every change ends by emitting
 * the new state.
 */
#include "core/undo/KilnUndoManager.h"

#include <chrono>

namespace
{
constexpr std::size_t reservedSteps = 1000;
}

KilnUndoManager::KilnUndoManager() : KilnUndoManager (&KilnUndoManager::wallClockMs)
{
}

// An empty clock falls back to the wall clock, so calling `clock` never throws
// std::bad_function_call.
KilnUndoManager::KilnUndoManager (Clock clockToUse)
    : clock (clockToUse ? std::move (clockToUse) : Clock (&KilnUndoManager::wallClockMs))
{
    // Only avoids reallocations up to this size; it is no limit, and the vector grows beyond it.
    actionSets.reserve (reservedSteps);
}

KilnUndoManager::~KilnUndoManager()
{
    // Runs while the members still exist, so slots connected to `undoStateChanged` receive the
    // final state.
    clear();
}

int64_t KilnUndoManager::wallClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds> (system_clock::now().time_since_epoch()).count();
}

//==============================================================================
bool KilnUndoManager::perform (KilnUndoableAction* action)
{
    return perform (std::unique_ptr<KilnUndoableAction> (action));
}

bool KilnUndoManager::perform (std::unique_ptr<KilnUndoableAction> action)
{
    if (action == nullptr)
        return false;

    // Must come before appending, which joins whatever step is last. With 3 steps and `doneCount`
    // 1, two are erased; the action then opens the second step and `doneCount` becomes 2.
    releaseUndoneSteps();
    appendToHistory (std::shared_ptr<KilnUndoableAction> (std::move (action)));

    newTransaction = false;
    doneCount = static_cast<uint32_t> (actionSets.size());
    emitState();
    return true;
}

bool KilnUndoManager::undo()
{
    if (! canUndo())
        return false;

    // The copied pointer keeps the step alive while its actions run, even if the history lets go
    // of it. With `doneCount` 2, undo takes position 1 and redo position 2.
    const auto step = actionSets[doneCount - 1];
    bool allUndone = true;

    for (auto action = step->actions.rbegin(); action != step->actions.rend(); ++action)
        if (! (*action)->undo())
        {
            allUndone = false;
            break;
        }

    if (allUndone)
        --doneCount;

    newTransaction = true;
    emitState();
    return true;
}

bool KilnUndoManager::redo()
{
    if (! canRedo())
        return false;

    const auto step = actionSets[doneCount];
    bool allRedone = true;

    for (const auto& action : step->actions)
        if (! action->perform())
        {
            allRedone = false;
            break;
        }

    if (allRedone)
        ++doneCount;

    newTransaction = true;
    emitState();
    return true;
}

bool KilnUndoManager::canUndo() const noexcept
{
    return ! actionSets.empty() && doneCount != 0;
}

bool KilnUndoManager::canRedo() const noexcept
{
    return doneCount < actionSets.size();
}

//==============================================================================
int64_t KilnUndoManager::getNewestDoneStepCreationTimeMs() const noexcept
{
    if (actionSets.empty() || doneCount == 0)
        return 0;

    return actionSets[doneCount - 1]->creationTimeMs;
}

std::shared_ptr<const KilnActionSet> KilnUndoManager::getStep (std::size_t position) const
{
    if (position >= actionSets.size())
        return nullptr;

    return actionSets[position];
}

//==============================================================================
void KilnUndoManager::releaseUndoneSteps()
{
    if (doneCount < actionSets.size())
        actionSets.erase (actionSets.begin() + doneCount, actionSets.end());
}

void KilnUndoManager::appendToHistory (std::shared_ptr<KilnUndoableAction> action)
{
    if (! actionSets.empty() && ! newTransaction)
    {
        actionSets.back()->actions.push_back (std::move (action));
        return;
    }

    auto step = std::make_shared<KilnActionSet>();
    // Read only when a step opens, so joining actions leave its time unchanged.
    step->creationTimeMs = clock();
    step->actions.push_back (std::move (action));
    actionSets.push_back (std::move (step));
}

void KilnUndoManager::emitState()
{
    undoStateChanged (canUndo(), canRedo());
}

void KilnUndoManager::clear()
{
    actionSets.clear();
    doneCount = 0;
    newTransaction = true;
    emitState();
}
