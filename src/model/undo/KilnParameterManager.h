#pragma once

#include "core/signals/KilnSignals.h"
#include "core/undo/KilnUndoManager.h"
#include "model/undo/ChangeAction.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_set>

namespace juce
{
class KilnAudioProcessor;
}

/** Turns what happens to the processor's 28 parameters into undo steps, and
    keeps the compare slots A and B.

    - A change gesture on a parameter (a control being dragged) opens a
      pending ChangeAction holding the values before; gestures that overlap
      collect into the same action. When the last one ends, the values after
      are recorded and the action goes to the undo manager, unless nothing
      changed. It joins the newest undo step when it ends less than half a
      second after that step was opened (on the undo manager's clock) and no
      undo or redo came in between.
    - beginStateChange and endStateChange bracket a whole-state change (a
      preset switch, a pasted settings text): all 28 values and the preset
      selection before and after, always one step of its own.
    - toggleAB switches between the compare slots, storing the slot left and
      applying the one entered; the slots live in memory for the life of the
      instance and make no undo step.
    - Every parameter change is re-broadcast as parameterValueChanged.

    Threads. Everything runs on the message thread. JUCE also calls the
    listener on other threads: host automation arrives on the audio thread
    (VST3 and LV2 on Linux) and hosts restore state on threads of their own.
    There the manager does nothing at all (no signal, no allocation, no lock,
    no change to its state): the signal library is single-threaded and the
    editor connects and disconnects its slots on the message thread. Such
    changes reach the editor through the parameters' takeUIUpdate, and they
    are not the user's edits, so they make no undo step.

    @code
    KilnParameterManager manager (processor, processor.getUndoManager());
    manager.setPresetController (presetController);      // a weak reference
    presetController->presetAboutToChange.connect (&manager, &KilnParameterManager::beginStateChange);
    presetController->presetChanged.connect (&manager, &KilnParameterManager::endStateChange);
    @endcode

    @see ChangeAction, StateSnapshot, KilnUndoManager
*/
class KilnParameterManager : private juce::AudioProcessorListener, public KilnSignals::Trackable
{
public:
    /** (parameter index, normalised value) after every change made on the
        message thread. */
    KilnSignals::Signal<void (int, float)> parameterValueChanged;

    /** Listens to the processor's parameters and records into `undoManager`. */
    KilnParameterManager (juce::KilnAudioProcessor& processor, KilnUndoManager& undoManager);

    /** Stops listening; drops the pending action and the compare slots. */
    ~KilnParameterManager() override;

    /** The preset selection that snapshots record and restore (held weakly). */
    void setPresetController (std::weak_ptr<KilnSnapshotPresetSelection> controller);

    //==============================================================================
    /** Opens a whole-state change: a new undo step begins, and a pending
        action (also one of an open gesture, which is dropped) is replaced by
        one holding all 28 values and the selection of `presetUuid`. */
    void beginStateChange (juce::String presetUuid);

    /** Closes the whole-state change: records all 28 values after it with
        `presetUuid` (empty for a pasted settings text: redo then restores only
        the modified flag) and hands the action to the undo manager, even when
        nothing changed. Does nothing when no action is pending. */
    void endStateChange (juce::String presetUuid);

    /** Whether an action is being assembled. */
    bool isActionPending() const noexcept { return pendingAction != nullptr; }

    //==============================================================================
    /** Switches to the other compare slot and returns it (0 A, 1 B). With
        copyToBoth, stores the current state in both slots and applies
        nothing; otherwise stores the slot being left and applies the one
        entered, when it was stored before. `presetUuid` is the preset the
        stored states name (the editor passes the last recorded one). */
    int toggleAB (juce::String presetUuid, bool copyToBoth);

    /** Stores the current state (all 28 values, the selection) in a slot ("A" or "B"). */
    void storeSnapshot (juce::String slotName, juce::String presetUuid);

    /** The compare slot in use: 0 A, 1 B. */
    int getABSlot() const noexcept { return abSlot; }

private:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    std::unique_ptr<ChangeAction> makeAction() const;
    float valueOf (int index) const;
    void recordAfter (int index);
    bool gestureChangedNothing() const;
    void startNewStepUnlessJoining();
    void pullLinkedParameters (int index);

    juce::KilnAudioProcessor& processor;
    KilnUndoManager& undoManager;
    std::unique_ptr<ChangeAction> pendingAction;
    std::map<std::string, std::shared_ptr<StateSnapshot>> snapshots;
    std::unordered_set<int> linkedGestures;
    std::weak_ptr<KilnSnapshotPresetSelection> presetController;
    int abSlot = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnParameterManager)
};
