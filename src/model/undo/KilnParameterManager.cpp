/*
 * Collects parameter gestures and whole-state changes into one pending ChangeAction and hands it
 * to the undo manager. A gesture's begin adds entries to the `before` list and its end adds them
 * to `after`; the action is complete when the two lists have the same length. beginStateChange and
 * endStateChange fill the same pending action by capturing everything at once. Value changes are
 * broadcast and, for a parameter in a linked gesture, passed on to its links. The listener
 * callbacks return at once off the message thread, which is why the shared state has no lock.
 */
#include "model/undo/KilnParameterManager.h"

#include "model/undo/KilnParameterLinks.h"
#include "processor/KilnAudioProcessor.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"

#include <cmath>
#include <utility>

namespace
{
/** Whether the caller runs on JUCE's message thread. JUCE's own check takes
    a mutex, which the audio thread must not; this reads the thread id the
    message manager keeps, written only when the message thread starts. */
bool isMessageThread() noexcept
{
    // Without a message manager the answer is false, and asking must not create one on whatever
    // thread the host calls from.
    const auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
}

// Callers check this before the index is cast to unsigned, where -1 would turn into a huge table
// index.
bool isParameterIndex (int index) noexcept
{
    return index >= 0 && index < int (kilnNumParameters);
}

bool holdsIndex (const StateSnapshot::Values& values, int index)
{
    for (const auto& pair : values)
        if (pair.first == index)
            return true;
    return false;
}

float snappedPlain (int index, float normalised)
{
    return parameterFromNormalised (uint32_t (index), normalised);
}
} // namespace

//==============================================================================
KilnParameterManager::KilnParameterManager (juce::KilnAudioProcessor& processorToWatch, KilnUndoManager& undo)
    : processor (processorToWatch), undoManager (undo)
{
    linkedGestures.reserve (10);
    // The processor keeps a plain pointer to this listener, so the destructor has to remove it.
    processor.addListener (this);
}

KilnParameterManager::~KilnParameterManager()
{
    processor.removeListener (this);
}

void KilnParameterManager::setPresetController (std::weak_ptr<KilnSnapshotPresetSelection> controller)
{
    presetController = std::move (controller);
}

std::unique_ptr<ChangeAction> KilnParameterManager::makeAction() const
{
    return std::make_unique<ChangeAction> (&processor.getSnapshotParameters(), presetController);
}

float KilnParameterManager::valueOf (int index) const
{
    return processor.getSnapshotParameters().getNormalisedValue (index);
}

//==============================================================================
void KilnParameterManager::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    if (! isMessageThread() || ! isParameterIndex (index))
        return;

    if (pendingAction == nullptr)
    {
        pendingAction = makeAction();
        // Read once, when the action opens; gestures that join later keep this flag.
        pendingAction->before.presetModified = pendingAction->before.currentModifiedFlag();
    }

    // A parameter whose gesture already ended within this action keeps the
    // value it had before it: the action completes when its last gesture ends.
    auto& before = pendingAction->before.values;
    if (holdsIndex (before, index))
        return;

    before.emplace_back (index, valueOf (index));
    for (const auto& link : KilnParameterLinks::linkedParameters (unsigned (index)))
    {
        // Linked values count towards the length of `before`, so the gesture's end must record the
        // same links or the action would stay open. linkedGestures holds the moving parameter's
        // index, not the link's.
        before.emplace_back (link.get(), valueOf (link.get()));
        linkedGestures.insert (index);
    }
}

void KilnParameterManager::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (! isMessageThread() || ! isParameterIndex (index) || pendingAction == nullptr
        || ! holdsIndex (pendingAction->before.values, index))
        return;

    recordAfter (index);
    // Erasing the index also stops later changes of this parameter from pulling its links.
    if (linkedGestures.erase (index) > 0)
        for (const auto& link : KilnParameterLinks::linkedParameters (unsigned (index)))
            recordAfter (link.get());

    // If gestures on 3 and 5 overlap, `before` has two entries. When 3 ends, `after` has one and
    // the action waits; when 5 ends, both have two.
    if (pendingAction->after.values.size() < pendingAction->before.values.size())
        return; // other gestures of this action are still open

    if (gestureChangedNothing())
    {
        pendingAction.reset();
        return;
    }

    pendingAction->after.presetModified = pendingAction->after.currentModifiedFlag();
    // beginStateChange has already opened a transaction, so only an action without a preset uuid
    // chooses here between joining a step and starting one.
    if (pendingAction->before.presetUuid.empty())
        startNewStepUnlessJoining();
    // The move leaves pendingAction null before perform runs, so a gesture that begins meanwhile
    // opens a fresh action.
    undoManager.perform (std::unique_ptr<KilnUndoableAction> (std::move (pendingAction)));
}

// Overwrites an existing entry instead of adding a second one. A parameter moved twice within one
// action must count once, since the end of the action is found by comparing list lengths.
void KilnParameterManager::recordAfter (int index)
{
    auto& after = pendingAction->after.values;
    const float value = valueOf (index);
    for (auto& pair : after)
        if (pair.first == index)
        {
            pair.second = value;
            return;
        }
    after.emplace_back (index, value);
}

bool KilnParameterManager::gestureChangedNothing() const
{
    const auto& before = pendingAction->before;
    const auto& after = pendingAction->after;
    if (before.presetUuid != after.presetUuid || before.values.size() != after.values.size())
        return false;

    for (size_t i = 0; i < before.values.size(); ++i)
    {
        const auto& [indexBefore, valueBefore] = before.values[i];
        const auto& [indexAfter, valueAfter] = after.values[i];
        // The negated equality makes a NaN on either side count as a change.
        if (indexBefore != indexAfter || std::isnan (valueBefore) || ! (valueBefore == valueAfter))
            return false;
    }
    return true;
}

void KilnParameterManager::startNewStepUnlessJoining()
{
    const auto now = undoManager.now();
    const auto created = undoManager.getNewestDoneStepCreationTimeMs();
    // The age is that of the step, not of its latest gesture, so quick gestures in a row cannot
    // extend it without end. At 400 ms the gesture joins; at 500 ms it starts a new step.
    if (! (double (now - created) * 0.001 < 0.5))
        undoManager.startNewTransaction();
}

//==============================================================================
void KilnParameterManager::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    if (! isMessageThread() || ! isParameterIndex (index))
        return;

    parameterValueChanged (index, newValue);

    // The index enters linkedGestures when a gesture begins, so a value set without a gesture
    // leaves the links where they are.
    if (linkedGestures.count (index) > 0)
        pullLinkedParameters (index);
}

// Compares in plain values, to which the link factors apply, and normalises only for writing. Each
// link is either moved itself or, if it already fits, may hold the moving parameter back.
void KilnParameterManager::pullLinkedParameters (int index)
{
    auto& parameters = processor.getSnapshotParameters();
    const float moving = snappedPlain (index, valueOf (index));

    for (const auto& link : KilnParameterLinks::linkedParameters (unsigned (index)))
    {
        const int linked = link.get();
        const float current = snappedPlain (linked, valueOf (linked));
        const float target = KilnAudioParameter::snapToDisplayResolution (
            uint32_t (linked), KilnParameterLinks::linkTarget (parameterInfoTable.at (size_t (index)), moving, current));

        // With an upper-bound link of factor 1, moving to 30 pulls a linked 40 down to 30.
        if (target != current)
        {
            parameters.setNormalisedValueNotifying (linked, parameterToNormalised (uint32_t (linked), target));
            continue;
        }

        // Applies the linked record's own rule in the opposite direction. Links therefore have to
        // be defined on both records: linkTarget gives 0 for a record without links, which would
        // send the moving parameter to 0.
        const float back = KilnAudioParameter::snapToDisplayResolution (
            uint32_t (index), KilnParameterLinks::linkTarget (parameterInfoTable.at (size_t (linked)), current, moving));
        if (back != moving)
            parameters.setNormalisedValueNotifying (index, parameterToNormalised (uint32_t (index), back));
    }
}

//==============================================================================
void KilnParameterManager::beginStateChange (juce::String presetUuid)
{
    undoManager.startNewTransaction();
    pendingAction = makeAction();
    // Has to run while the old state is still in place, because capture takes the values undo will
    // return to.
    pendingAction->before.capture (presetUuid.toStdString());
}

void KilnParameterManager::endStateChange (juce::String presetUuid)
{
    if (pendingAction == nullptr)
        return;

    pendingAction->after.capture (presetUuid.toStdString());
    undoManager.perform (std::unique_ptr<KilnUndoableAction> (std::move (pendingAction)));
}

//==============================================================================
int KilnParameterManager::toggleAB (juce::String presetUuid, bool copyToBoth)
{
    const int old = abSlot;
    abSlot = old == 0 ? 1 : 0;

    if (copyToBoth)
    {
        // Both slots now hold the current state, so the slot changes without anything to apply.
        storeSnapshot ("A", presetUuid);
        storeSnapshot ("B", presetUuid);
        return abSlot;
    }

    // The slot being left is stored first, because applying the other one overwrites the
    // parameters. Leaving A stores "A", applies "B" and returns 1; if "B" was not stored yet, the
    // current state simply stays.
    storeSnapshot (old == 0 ? "A" : "B", presetUuid);
    if (const auto entered = snapshots.find (old == 0 ? "B" : "A"); entered != snapshots.end())
        entered->second->apply();
    return abSlot;
}

void KilnParameterManager::storeSnapshot (juce::String slotName, juce::String presetUuid)
{
    auto snapshot = std::make_shared<StateSnapshot> (&processor.getSnapshotParameters(), presetController);
    snapshot->capture (presetUuid.toStdString());
    // Replaces the slot's earlier snapshot, and only once the new one is fully captured.
    snapshots[slotName.toStdString()] = std::move (snapshot);
}
