#pragma once

#include "core/signals/KilnSignals.h"
#include "core/types/LYRChecked.h"
#include "model/presets/KilnPresetLoader.h"
#include "model/presets/KilnPresetLocations.h"
#include "model/presets/KilnPresetRecords.h"
#include "model/undo/StateSnapshot.h"
#include "processor/KilnPresetDefaults.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace juce
{
class KilnAudioProcessor;
}

/** The plug-in's catalogue of presets: the user preset file that all of the
    maker's products share and the factory preset file, read into one list of
    entries grouped in sections, with the default preset, the selection and
    the modified flag.

    Every instance has one controller, created by the plug-in's entry point
    and owned (shared) by the processor; the editor and the preset browser
    read its lists and call its operations. A preset's identity is its uuid.

    Selecting a preset (selectPreset) can apply its values, leaving locked
    parameters alone, and announce the switch with presetAboutToChange and
    presetChanged, which the parameter manager turns into one undo step;
    undo and redo restore selections through KilnSnapshotPresetSelection.

    Loading (loadPresets) reads both files afresh (KilnPresetLoader: files
    that cannot be used contribute nothing and are reported once on standard
    error, the older layout is migrated), keeps each section's `expanded`
    flag by name, and selects the preset the plug-in state recorded last
    ("LastPresetRecorded") or else the default preset, without applying it.

    @code
    auto controller = std::make_shared<KilnPresetController> (processor);
    controller->presetRecorded.connect (&pluginState, &KilnPluginState::setLastPresetRecorded);
    controller->registerPresetFiles();      // adds the user and factory files, then loads
    auto name = controller->getPresetName (controller->getLastPresetUuid());
    @endcode

    Threads: message thread only; takes no lock. The files it reads may be
    written by other processes at any time (see KilnPresetFile).
*/
class KilnPresetController : public KilnSignals::Trackable, public KilnPresetDefaults, public KilnSnapshotPresetSelection
{
public:
    /** One preset file. */
    struct PresetSource
    {
        int32_t isUser = 0; ///< 1: the user file; 0: the factory file; any other kind is skipped
        juce::String path;
    };

    /** One loaded preset. */
    struct PresetEntry
    {
        int32_t sectionIndex = 0;
        juce::String name;
        juce::String note; ///< empty when the file gives none
        juce::String uuid; ///< empty when the file gives none
        /** 28 values by parameter index: normalised, not clamped; empty where
            the file stores no usable number. */
        std::vector<LYRChecked<float>> values;
        int32_t isUser = 0;
    };

    /** One listed section: a run of consecutive entries of one file. */
    struct PresetSection
    {
        juce::String name;
        bool expanded = false; ///< set by selection, toggled by the browser, kept across loads by name
        int32_t firstIndex = 0;
        int32_t count = 0;
        int32_t endIndex = 0;
        int32_t isUser = 0;
    };

    //==============================================================================
    /** The default preset changed (a favourite was written). */
    KilnSignals::Signal<void()> defaultPresetChanged;
    /** The new modified flag. */
    KilnSignals::Signal<void (bool)> modifiedChanged;
    /** A preset name; true when it comes from a new selection, false from a
        restored selection or a rename. */
    KilnSignals::Signal<void (const juce::String&, bool)> presetNameChanged;
    /** The uuid of the preset now selected (the plug-in state records it). */
    KilnSignals::Signal<void (const juce::String&)> presetRecorded;
    /** The uuid of the preset selected before a switch. */
    KilnSignals::Signal<void (juce::String)> presetAboutToChange;
    /** The index of the entry now selected. */
    KilnSignals::Signal<void (unsigned int)> presetIndexChanged;
    /** The index of a section whose `expanded` flag was just set. */
    KilnSignals::Signal<void (unsigned int)> sectionOpened;
    /** The uuid of the preset selected by a switch. */
    KilnSignals::Signal<void (juce::String)> presetChanged;
    /** A load has finished. */
    KilnSignals::Signal<void()> presetsReloaded;

    //==============================================================================
    /** A controller for the processor that owns it, reading its files from
        `locations`. Loads nothing until registerPresetFiles. */
    explicit KilnPresetController (juce::KilnAudioProcessor& owner,
                                   KilnPresetLocations locations = KilnPresetLocations::forCurrentUser());
    ~KilnPresetController() override;

    /** Adds the user file, then the factory file, and loads them. */
    void registerPresetFiles();

    /** Rebuilds the sections, the entries, the default and the selection from
        the files, then emits presetsReloaded. */
    void loadPresets();

    //==============================================================================
    /** The index of the first entry with the uuid, empty when there is none. */
    LYRChecked<unsigned int> findPresetIndex (const juce::String& uuid) const;

    /** The name of the first entry with the uuid, or "None" when no entry has
        it or its name is empty; always holds a value. */
    LYRChecked<juce::String> getPresetName (const juce::String& uuid) const;

    /** The note of the first entry with the uuid; throws std::runtime_error
        "LYRChecked: value not valid" when no entry has it. */
    LYRChecked<juce::String> getPresetNote (const juce::String& uuid) const;

    /** The name of the first entry whose uuid the plug-in state recorded last;
        empty when there is none. */
    juce::String getLastPresetName() const;

    /** The uuid the plug-in state recorded last, or the fallback uuid
        (KilnPluginInfo::defaultPresetUuid) while none is recorded. */
    juce::String getLastPresetUuid() const;

    //==============================================================================
    /** Selects entry `index`: opens its section, and with `apply` sets the
        parameters to its values and clears `modified`. notify 1 announces an
        undo step (presetAboutToChange ... presetChanged) when there was a
        selection. Returns false, doing nothing, for an index outside the list
        or for the selected, unmodified entry.

        Applying skips locked parameters (the plug-in state's lock flags) and
        values the preset does not store; stored values are clamped to 0..1
        (a value that is not a number gives 0) and set without a gesture, each
        followed by sendValueChangedMessageToListeners so that the host and the
        listeners hear it. Signals, in order: sectionOpened (when the section
        was closed), presetAboutToChange, the parameter changes and
        modifiedChanged (apply), presetNameChanged (name, true),
        presetRecorded, presetIndexChanged, presetChanged. */
    bool selectPreset (unsigned int index, int notify, bool apply);

    /** Selects and applies the first entry with the uuid as one undo step
        (notify 1, apply true). A uuid that no entry has, such as a preset a
        saved project names that has been deleted since, changes nothing and
        gives false. */
    bool selectPresetByUuid (const std::string& uuid);

    /** KilnSnapshotPresetSelection, for undo and redo: selects the first entry
        with the uuid without applying it and without an undo step, sets
        `modified` (modifiedChanged is emitted also when it did not change),
        then emits presetNameChanged (name, false) and presetRecorded. A uuid
        that no entry has changes nothing. */
    void restoreSelection (const std::string& uuid, bool shouldBeModified) override;

    /** KilnSnapshotPresetSelection: stores the flag, emitting modifiedChanged
        when it changed. */
    void setModified (bool shouldBeModified) override;

    /** KilnSnapshotPresetSelection: whether the parameters differ from the
        selected preset. */
    bool isModified() const override { return modified; }

    /** Whether a normalised value of a parameter differs from the selected
        preset's, compared as snapped plain values. Master On/Off never differs. */
    bool parameterDiffersFromPreset (unsigned int index, float value) const;

    /** Recomputes `modified`: from the changed parameter when both arguments
        hold values and it differs, otherwise from all parameters; emits
        modifiedChanged when the flag changed. */
    void updateModified (LYRChecked<unsigned int> index, LYRChecked<float> value);

    //==============================================================================
    const std::vector<PresetSource>& getSources() const noexcept { return sources; }
    const std::vector<PresetEntry>& getEntries() const noexcept { return entries; }
    const std::vector<PresetSection>& getSections() const noexcept { return sections; }
    uint32_t getDefaultIndex() const noexcept { return defaultIndex; }
    uint32_t getCurrentIndex() const noexcept { return currentIndex; }
    bool hasSelectedPreset() const noexcept { return hasSelection; }

    /** The browser opens or closes a section. */
    void setSectionExpanded (size_t sectionIndex, bool shouldBeExpanded);

    /** KilnPresetDefaults: the values of entry `defaultIndex`, or nothing
        while no preset is loaded. */
    std::optional<Values> getDefaultPresetValues() const override;

private:
    KilnChannelCounts mainBusChannelCounts() const;
    void adoptCatalogue (KilnPresetCatalogue catalogue);
    void reselectAfterLoad();
    void openSectionOf (const PresetEntry& entry);
    void applyValuesOf (const PresetEntry& entry);
    bool anyParameterDiffersFromPreset (const LYRChecked<unsigned int>& skippedIndex) const;

    juce::KilnAudioProcessor& processor;
    KilnPresetLocations locations;
    uint32_t defaultIndex = 0;
    uint32_t currentIndex = 0;
    bool hasSelection = true;
    bool modified = false;
    std::vector<PresetSection> sections;
    std::vector<PresetEntry> entries;
    std::vector<PresetSource> sources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnPresetController)
};
