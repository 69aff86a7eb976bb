#pragma once

#include "core/signals/KilnSignals.h"
#include "core/types/LYRChecked.h"
#include "model/presets/KilnPresetEdits.h"
#include "model/presets/KilnPresetFile.h"
#include "model/presets/KilnPresetLoader.h"
#include "model/presets/KilnPresetLocations.h"
#include "model/presets/KilnPresetRecords.h"
#include "model/undo/StateSnapshot.h"
#include "processor/KilnPresetDefaults.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <cstdint>
#include <functional>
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

    Editing (saveNewPreset ... setDefaultPreset) changes the user file under
    its lock (KilnPresetFile): each operation reads the file afresh, changes
    this product's presets, writes the whole file and reloads, so presets that
    other instances and other products wrote meanwhile are kept. Presets are
    found by uuid; the factory file is never written. Each operation says
    whether it did what was asked; on failure nothing changes (file, lists,
    selection, default, modified flag, parameters, signals) and
    getLastFileProblem() says why.

    Threads: message thread only. The files it reads may be written by other
    processes at any time; it takes no lock other than the user file's.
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

    /** The name of the entry of the preset the plug-in state recorded last
        (findLastPresetIndex); empty when there is none. */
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

    /** The entry of the preset the plug-in state recorded last: the
        selected entry when its uuid is the recorded one, also when both are
        empty (a preset without a uuid, which the record cannot tell from
        others without one); otherwise the first entry with
        getLastPresetUuid(). Empty when there is none. */
    LYRChecked<unsigned int> findLastPresetIndex() const;

    /** Selects and applies the preset the plug-in state recorded last
        (findLastPresetIndex) as one undo step, like selectPresetByUuid.
        False when nothing changed: no entry is that preset (one deleted
        since), or it is selected and unmodified. */
    bool reselectLastRecordedPreset();

    /** reselectLastRecordedPreset, or the default preset when no entry is
        the preset recorded last. False when nothing changed: the selected
        preset unmodified, or no preset loaded. */
    bool reapplyCurrentPreset();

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
    /** The 28 values of a preset in parameter units, by parameter index. */
    using PlainValues = KilnPresetEdits::PlainValues;

    /** Adds a preset with a new uuid to the first section of the user file
        (creating the file and its folders when missing), then reloads and
        selects and applies it as one undo step, unmodified. Returns its uuid,
        or an empty string when nothing was saved: also when the section, as
        the file holds it now, has a preset of that name (the dialog then
        asks whether to replace it). */
    juce::String saveNewPreset (const juce::String& name, const juce::String& note, const juce::String& url,
                                const PlainValues& values);

    /** Writes the preset in the place of the user preset with the uuid, or as
        a new one when the user file has none. A factory preset's uuid is
        never written into the user file: the preset then gets a new uuid.
        An empty uuid names the preset of that name without a uuid (files
        written by hand or by older products): the first one in the user
        file as it holds it now takes the preset, with a new uuid, in its
        place; the file's other presets stay as they are. */
    bool replacePreset (const juce::String& uuid, const juce::String& name, const juce::String& note,
                        const juce::String& url, const PlainValues& values);

    /** Rewrites the url and values of the user preset with the uuid as the
        file holds it now, keeping its name, note and other keys (also a
        rename another instance wrote since the last load). A factory preset,
        an unknown uuid or a preset gone from the file touches nothing and
        gives false. */
    bool updatePreset (const juce::String& uuid, const juce::String& url, const PlainValues& values);

    /** The common write: puts a preset with exactly the keys name, note, url,
        uuid and values in the place of the user preset with the uuid, or at
        the end of the first section; then reloads and selects it (notify 1,
        apply) and clears the modified flag. Signals: those of the load, those
        of the selection, then modifiedChanged (false). False when the write
        failed or the written preset does not load (the modified flag is then
        left as it was). */
    bool writeUserPreset (const juce::String& name, const juce::String& note, const juce::String& url,
                          const juce::String& uuid, const PlainValues& values);

    /** Renames and re-notes the user preset with the uuid; with the same name
        and note it succeeds without touching the file. Renaming the preset
        last recorded emits presetNameChanged (new name, false) before the
        reload. An unknown uuid does nothing and gives false. */
    bool editPreset (const juce::String& uuid, const juce::String& name, const juce::String& note);

    /** Removes entry `index`'s preset from the user file and reloads; when it
        was selected, the selection falls back to the default preset. */
    bool deleteUserPreset (unsigned int index);

    /** Moves entry `index`'s preset to `position` within its section of the
        user file (0 or below is first, past the end is last) and reloads. */
    bool moveUserPreset (unsigned int index, int position);

    /** Makes entry `index` the default preset by writing its uuid as the
        product's "favorite"; then reloads and emits defaultPresetChanged.
        The current default succeeds without touching the file. When the
        written file breaks a preset rule, the reload ignores it and the
        default stays where it was: false, with the file written and
        defaultPresetChanged not emitted. */
    bool setDefaultPreset (unsigned int index);

    /** Why the last editing operation failed (empty after a success). */
    const juce::String& getLastFileProblem() const noexcept { return lastFileProblem; }

    /** What kind of failure the last editing operation met. */
    enum class FileProblemKind
    {
        none,       ///< it succeeded
        nameClash,  ///< saveNewPreset: the file holds a preset of that name
        presetGone, ///< no preset has the uuid (in the list, or in the file as read under its lock)
        fileProblem ///< the file could not be read, locked or written, or breaks a preset rule
    };
    FileProblemKind getLastFileProblemKind() const noexcept { return lastFileProblemKind; }

    /** How long editing waits for another writer's lock on the user file. */
    void setFileLockTimeout (std::chrono::milliseconds timeout) { lockTimeout = timeout; }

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

    using Edit = std::function<KilnPresetEdits::Result (nlohmann::json& root, std::string* problem)>;
    bool changeUserFile (const Edit& edit, KilnPresetFile::WhenMissing whenMissing);
    /** How a written preset takes its place in the document (KilnPresetEdits). */
    using Placement = KilnPresetEdits::Result (*) (nlohmann::json& root, const nlohmann::json& preset,
                                                   std::string* problem);
    /** Writes the preset object (holding its uuid) where `place` puts it, then
        reloads and selects it as writeUserPreset does. */
    bool writePreset (const nlohmann::json& preset, Placement place);
    bool selectWrittenPreset (const juce::String& uuid);
    /** Whether a kept problem is also said once on the standard error. */
    enum class AlsoOnStandardError
    {
        no,
        yes
    };
    void keepProblem (const std::string& problem, AlsoOnStandardError alsoOnStandardError,
                      FileProblemKind kind = FileProblemKind::fileProblem);
    void clearProblem();

    juce::KilnAudioProcessor& processor;
    KilnPresetLocations locations;
    uint32_t defaultIndex = 0;
    uint32_t currentIndex = 0;
    bool hasSelection = true;
    bool modified = false;
    std::vector<PresetSection> sections;
    std::vector<PresetEntry> entries;
    std::vector<PresetSource> sources;
    std::chrono::milliseconds lockTimeout = KilnPresetFile::defaultLockTimeout;
    juce::String lastFileProblem;
    FileProblemKind lastFileProblemKind = FileProblemKind::none;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KilnPresetController)
};
