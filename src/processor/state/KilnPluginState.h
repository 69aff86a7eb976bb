#pragma once

#include "processor/midi/KilnMidiMap.h"
#include "processor/state/KilnPluginStateFormat.h"
#include "core/signals/KilnSignals.h"
#include "core/types/LYRChecked.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <mutex>

namespace juce
{
/** The plug-in state saved with the host's project besides the parameter
    values: an XML element "PluginState" whose attributes hold

    | attribute | value |
    |---|---|
    | "LastPresetRecorded" | identifier (uuid text) of the preset last selected; empty for none |
    | "InstantiationVersion" | the version that created the instance ("3.15.0"); "3.6.4" for a state without it |
    | "ParameterLockStates" | JSON object of 28 flags (KilnPluginStateFormat) |
    | "MidiMap" | JSON array of the MIDI bindings (KilnPluginStateFormat); absent until a map is stored |
    | "AdvancedPaneOpen", "AdvancedPaneIsOpen" | "1" or "0", written by the editor |

    and the MIDI map read from it, cached. The processor names this class
    `KilnAudioProcessor::KilnPluginState`, holds one as `pluginState`, and
    copies its element into the saved state (KilnSavedState).

    Threads. On Linux the host saves and restores state from threads of its
    own while JUCE's message thread runs the editor and the jobs of the audio
    thread, so every member function takes the state's own mutex (never held
    while a signal is emitted). `stateChanged` is always emitted on the message
    thread: announceAdoption() emits it at once when called there (or when no
    message thread exists), and otherwise posts it. Never used by the audio
    thread, which receives the MIDI map through a job.

    @code
    pluginState.setLastPresetRecorded ("3f6c2a1e-8b4d-4c7a-9e21-5d0b7a41c9e3");
    auto map = pluginState.getMidiMap();
    map[{ KilnMidiMessageType::ControlChange, 74 }] = 3;
    pluginState.setMidiMap (map);
    @endcode
*/
class KilnPluginState : public KilnSignals::Trackable
{
public:
    static constexpr const char* elementName = "PluginState";
    static constexpr const char* lastPresetAttribute = "LastPresetRecorded";
    static constexpr const char* versionAttribute = "InstantiationVersion";
    static constexpr const char* lockStatesAttribute = "ParameterLockStates";
    static constexpr const char* advancedPaneOpenAttribute = "AdvancedPaneOpen";
    static constexpr const char* advancedPaneIsOpenAttribute = "AdvancedPaneIsOpen";
    static constexpr const char* midiMapAttribute = "MidiMap";

    /** What a loaded state without "InstantiationVersion" was made by. */
    static constexpr const char* versionOfUnversionedStates = "3.6.4";

    /** Emitted (message thread) after a loaded state was adopted. */
    KilnSignals::Signal<void()> stateChanged;

    /** The state of a new instance: no preset recorded, this version, all 28
        locks off, no MIDI map. */
    KilnPluginState();
    ~KilnPluginState() override;

    //==============================================================================
    /** Sets "LastPresetRecorded" (empty for none). */
    void setLastPresetRecorded (const String& uuid);
    String getLastPresetRecorded() const;

    /** Writes "ParameterLockStates"; emits nothing. */
    void setParameterLockStates (KilnPluginStateFormat::LockStates locks);

    /** The 28 flags of "ParameterLockStates" (all off when it cannot be read). */
    KilnPluginStateFormat::LockStates readParameterLockStates() const;

    /** The MIDI map: the cached copy, or the "MidiMap" attribute read (and
        cached) with its invalid bindings left out. */
    KilnMidiMap getMidiMap();

    /** Writes "MidiMap" from the map's valid bindings and caches them; emits nothing. */
    void setMidiMap (const KilnMidiMap& map);

    /** Writes "AdvancedPaneOpen" and "AdvancedPaneIsOpen", both "1" or "0". */
    void setAdvancedPaneOpen (bool open);

    /** Any attribute of the element (the editor keeps its pane flags here). */
    String getAttribute (const Identifier& name) const;
    bool hasAttribute (const Identifier& name) const;
    void setAttribute (const Identifier& name, const String& value);

    //==============================================================================
    /** A copy of the "PluginState" element, for saving. */
    std::unique_ptr<XmlElement> createCopyOfElement() const;

    /** Takes a loaded "PluginState" element in place of the current one (every
        current attribute is dropped): a missing or empty "InstantiationVersion"
        becomes "3.6.4", and the MIDI map is read afresh on next use. Emits
        nothing; see announceAdoption(). Throws nothing but std::bad_alloc. */
    void adopt (std::unique_ptr<XmlElement> loadedElement);

    /** Emits `stateChanged` on the message thread: at once when called there or
        when no message thread exists; otherwise soon after, from the message loop. */
    void announceAdoption();

    /** Drops an announcement not yet made and makes no more; waits for one the
        message thread is making. The processor calls it first when it dies. */
    void stopAnnouncing();

private:
    class AdoptionNotifier;

    static std::unique_ptr<XmlElement> createNewElement();

    mutable std::mutex mutex;
    std::unique_ptr<XmlElement> element;
    LYRChecked<KilnMidiMap> midiMapCache;
    std::unique_ptr<AdoptionNotifier> adoptionNotifier;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnPluginState)
};
} // namespace juce
