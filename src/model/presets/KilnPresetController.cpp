/*
 * Turns the records KilnPresetLoader reads from the registered files into sections and entries,
 * and tracks which entry is selected and whether the parameters still match it.
 * registerPresetFiles fills the source list, then loadPresets loads, adopts, reselects and
 * announces, in that order. The calls that take a uuid resolve it to an index, and those that
 * select pass it to selectPreset, which updates currentIndex and hasSelection, can write the
 * parameters and emits the signals. The last recorded uuid is read from the plug-in state; new
 * ones leave through presetRecorded, so a connected slot has to store them.
 */
#include "model/presets/KilnPresetController.h"

#include "processor/KilnAudioProcessor.h"
#include "processor/parameters/KilnUTF8.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
using PresetEntry = KilnPresetController::PresetEntry;
using PresetSection = KilnPresetController::PresetSection;

PresetEntry entryFrom (KilnPresetRecord record)
{
    PresetEntry entry;
    entry.sectionIndex = record.sectionIndex;
    entry.name = juceStringFromUTF8 (record.name);
    entry.note = juceStringFromUTF8 (record.note);
    entry.uuid = juceStringFromUTF8 (record.uuid);
    entry.values.assign (record.values.begin(), record.values.end());
    entry.isUser = record.isUser;
    return entry;
}

PresetSection sectionFrom (const KilnPresetSectionRecord& record)
{
    return { juceStringFromUTF8 (record.name), record.expanded, record.firstIndex, record.count,
             record.endIndex, record.isUser };
}

// The reverse of sectionFrom, needed because the loader takes the previous sections as records.
KilnPresetSectionRecord recordOf (const PresetSection& section)
{
    return { section.name.toStdString(), section.expanded, section.firstIndex, section.count,
             section.endIndex, section.isUser };
}

// A missing or disabled bus counts as 0 channels, so callers need no null check.
int32_t channelsOfMainBus (const juce::AudioProcessor& processor, bool isInput)
{
    const auto* bus = processor.getBus (isInput, 0);
    return bus != nullptr && bus->isEnabled() ? bus->getNumberOfChannels() : 0;
}
} // namespace

//==============================================================================
KilnPresetController::KilnPresetController (juce::KilnAudioProcessor& owner, KilnPresetLocations fileLocations)
    : processor (owner), locations (std::move (fileLocations))
{
}

KilnPresetController::~KilnPresetController() = default;

// Call this once per controller: each call appends both files to sources again, and loadPresets
// reads whatever is listed there.
void KilnPresetController::registerPresetFiles()
{
    sources.push_back ({ 1, juce::String (locations.userFile.string()) });
    sources.push_back ({ 0, juce::String (locations.factoryFile.string()) });
    loadPresets();
}

void KilnPresetController::loadPresets()
{
    std::vector<KilnPresetSourceFile> files;
    for (const auto& source : sources)
        files.push_back ({ source.isUser, std::filesystem::path (source.path.toStdString()) });

    // Copied before adoptCatalogue clears sections; the loader needs the old list to carry the
    // expanded flags over.
    std::vector<KilnPresetSectionRecord> previous;
    for (const auto& section : sections)
        previous.push_back (recordOf (section));

    adoptCatalogue (KilnPresetLoader::load (files, mainBusChannelCounts(), previous));
    // Selection is settled before presetsReloaded, so slots of that signal find currentIndex
    // pointing into the new list.
    reselectAfterLoad();
    presetsReloaded();
}

// Replaces the lists and the default but leaves currentIndex and hasSelection alone. Until
// reselectAfterLoad has run, currentIndex still refers to the old list.
void KilnPresetController::adoptCatalogue (KilnPresetCatalogue catalogue)
{
    sections.clear();
    entries.clear();
    entries.reserve (catalogue.entries.size());

    for (const auto& section : catalogue.sections)
        sections.push_back (sectionFrom (section));
    for (auto& entry : catalogue.entries)
        entries.push_back (entryFrom (std::move (entry)));

    defaultIndex = catalogue.defaultIndex;
}

void KilnPresetController::reselectAfterLoad()
{
    // Without this, selectPreset could take an equal index from the old list for the current
    // selection and return early, and nothing would be recorded or signalled.
    hasSelection = false;

    const auto recorded = findPresetIndex (processor.getPluginState().getLastPresetRecorded());
    // The check for an empty record matters because findPresetIndex with an empty uuid would match
    // the first entry that has no uuid.
    const bool recordedFound = ! processor.getPluginState().getLastPresetRecorded().isEmpty() && recorded.isValid();

    if (entries.empty())
        return;

    const auto index = recordedFound ? recorded.get() : defaultIndex;
    selectPreset (index, 0, false);
    openSectionOf (entries[index]);

    // The default was selected without applying it, so the parameters may not match it and the
    // flag is computed from them. When the recorded preset was found, the flag keeps the value it
    // had before the load.
    if (! recordedFound)
        updateModified ({}, {});
}

KilnChannelCounts KilnPresetController::mainBusChannelCounts() const
{
    return { channelsOfMainBus (processor, true), channelsOfMainBus (processor, false) };
}

//==============================================================================
LYRChecked<unsigned int> KilnPresetController::findPresetIndex (const juce::String& uuid) const
{
    const auto found = std::find_if (entries.begin(), entries.end(), [&] (const auto& entry) { return entry.uuid == uuid; });
    if (found == entries.end())
        return {};
    return static_cast<unsigned int> (found - entries.begin());
}

LYRChecked<juce::String> KilnPresetController::getPresetName (const juce::String& uuid) const
{
    const auto index = findPresetIndex (uuid);
    if (! index.isValid() || entries[index.get()].name.isEmpty())
        return juce::String ("None");
    return entries[index.get()].name;
}

LYRChecked<juce::String> KilnPresetController::getPresetNote (const juce::String& uuid) const
{
    const auto index = findPresetIndex (uuid);
    return entries.at (index.get()).note;
}

juce::String KilnPresetController::getLastPresetName() const
{
    const auto index = findLastPresetIndex();
    return index.isValid() ? entries[index.get()].name : juce::String();
}

juce::String KilnPresetController::getLastPresetUuid() const
{
    const auto recorded = processor.getPluginState().getLastPresetRecorded();
    return recorded.isNotEmpty() ? recorded : juceStringFromUTF8 (KilnPluginInfo::get().defaultPresetUuid);
}

//==============================================================================
bool KilnPresetController::selectPreset (unsigned int index, int notify, bool apply)
{
    if (index >= entries.size())
        return false;
    // A modified entry passes this test, so selecting it again with apply brings its stored values
    // back.
    if (hasSelection && index == currentIndex && ! modified)
        return false;

    // Both lines need the old state: previous names the entry being left, and announce is false
    // when nothing was selected before. They must stay above the two assignments that follow.
    const auto previous = currentIndex;
    const bool announce = hasSelection && notify == 1;
    currentIndex = index;
    hasSelection = true;

    // This reference points into entries and is used until the end, so slots of the signals below
    // must not reload the presets.
    const auto& entry = entries[index];
    openSectionOf (entry);

    // Emitted before any value is written, so a slot can still read the old parameters, although
    // currentIndex already names the new entry.
    if (announce)
        presetAboutToChange (entries[previous].uuid);

    if (apply)
    {
        // The flag is cleared after the values are set, which overrides any state that listeners
        // computed while only part of the preset was in place.
        applyValuesOf (entry);
        modified = false;
        modifiedChanged (false);
    }

    presetNameChanged (entry.name, true);
    presetRecorded (entry.uuid);
    presetIndexChanged (index);

    if (announce)
        presetChanged (entry.uuid);
    return true;
}

void KilnPresetController::applyValuesOf (const PresetEntry& entry)
{
    const auto locks = processor.getPluginState().readParameterLockStates();
    const auto& parameters = processor.getParameters();

    for (size_t i = 0; i < parameters.size() && i < entry.values.size(); ++i)
    {
        if (locks[i] || ! entry.values[i].isValid() || parameters[i] == nullptr)
            continue;

        const float stored = entry.values[i].get();
        // NaN is tested first because std::clamp would pass it through. A stored 1.3 becomes 1.0,
        // -0.2 becomes 0.0 and NaN becomes 0.0.
        const float value = std::isnan (stored) ? 0.0f : std::clamp (stored, 0.0f, 1.0f);
        // setValue on its own does not tell the listeners; the next call does.
        parameters[i]->setValue (value);
        parameters[i]->sendValueChangedMessageToListeners (value);
    }
}

bool KilnPresetController::selectPresetByUuid (const std::string& uuid)
{
    const auto index = findPresetIndex (juceStringFromUTF8 (uuid));
    return index.isValid() && selectPreset (index.get(), 1, true);
}

LYRChecked<unsigned int> KilnPresetController::findLastPresetIndex() const
{
    const auto recorded = processor.getPluginState().getLastPresetRecorded();
    // Comes before the lookup because getLastPresetUuid replaces an empty record with the fallback
    // uuid, which would lead away from a selected entry that has no uuid.
    if (hasSelection && currentIndex < entries.size() && entries[currentIndex].uuid == recorded)
        return currentIndex;
    return findPresetIndex (getLastPresetUuid());
}

bool KilnPresetController::reselectLastRecordedPreset()
{
    const auto index = findLastPresetIndex();
    return index.isValid() && selectPreset (index.get(), 1, true);
}

bool KilnPresetController::reapplyCurrentPreset()
{
    const auto index = findLastPresetIndex();
    // With no presets loaded, any index is out of range and selectPreset returns false.
    return selectPreset (index.isValid() ? index.get() : defaultIndex, 1, true);
}

void KilnPresetController::restoreSelection (const std::string& uuid, bool shouldBeModified)
{
    const auto index = findPresetIndex (juceStringFromUTF8 (uuid));
    if (! index.isValid())
        return;

    // The result is ignored on purpose: false can mean the entry is already selected and
    // unmodified, and the flag, name and record must still be sent.
    selectPreset (index.get(), 0, false);
    modified = shouldBeModified;
    modifiedChanged (modified);

    const auto& entry = entries[index.get()];
    presetNameChanged (entry.name, false);
    presetRecorded (entry.uuid);
}

void KilnPresetController::setModified (bool shouldBeModified)
{
    if (modified == shouldBeModified)
        return;
    modified = shouldBeModified;
    modifiedChanged (modified);
}

void KilnPresetController::openSectionOf (const PresetEntry& entry)
{
    // A negative index such as -1 turns into a huge size_t and is stopped by the size check.
    const auto section = static_cast<size_t> (entry.sectionIndex);
    if (section >= sections.size() || sections[section].expanded)
        return;

    // Set before the signal, so a slot that reads the section sees it open.
    sections[section].expanded = true;
    sectionOpened (static_cast<unsigned int> (section));
}

bool KilnPresetController::parameterDiffersFromPreset (unsigned int index, float value) const
{
    if (index == KilnParam::MasterOnOff || entries.empty() || ! hasSelection)
        return false;

    // Indexing is unchecked here; it relies on the test above for an empty list and on
    // currentIndex being renewed after each load.
    const auto& stored = entries[currentIndex].values;
    if (index >= stored.size() || ! stored[index].isValid())
        return false;

    const float current = parameterFromNormalised (index, value);
    const float preset = parameterFromNormalised (index, stored[index].get());
    // NaN on either side counts as a difference.
    return std::isnan (current) || std::isnan (preset) || current != preset;
}

void KilnPresetController::updateModified (LYRChecked<unsigned int> index, LYRChecked<float> value)
{
    bool nowModified = false;

    // One differing parameter settles the answer without a scan. If it matches, the others decide:
    // when parameter 4 returns to its preset value while 7 is still off, the flag stays true.
    if (index.isValid() && value.isValid() && parameterDiffersFromPreset (index.get(), value.get()))
        nowModified = true;
    else
        nowModified = anyParameterDiffersFromPreset (index);

    if (nowModified == modified)
        return;

    modified = nowModified;
    modifiedChanged (modified);
}

bool KilnPresetController::anyParameterDiffersFromPreset (const LYRChecked<unsigned int>& skippedIndex) const
{
    for (const auto* parameter : processor.getParameters())
    {
        if (parameter == nullptr)
            continue;

        const auto own = static_cast<unsigned int> (parameter->getParameterIndex());
        // The caller has already compared this parameter using the value it was given, so it is
        // not read again.
        if (skippedIndex.isValid() && skippedIndex.get() == own)
            continue;
        if (parameterDiffersFromPreset (own, parameter->getValue()))
            return true;
    }
    return false;
}

//==============================================================================
void KilnPresetController::setSectionExpanded (size_t sectionIndex, bool shouldBeExpanded)
{
    // No signal is emitted here, unlike in openSectionOf, and an index past the end is ignored.
    if (sectionIndex < sections.size())
        sections[sectionIndex].expanded = shouldBeExpanded;
}

std::optional<KilnPresetDefaults::Values> KilnPresetController::getDefaultPresetValues() const
{
    if (defaultIndex >= entries.size())
        return std::nullopt;

    Values values;
    const auto& stored = entries[defaultIndex].values;
    // Copies the shorter of the two lengths, so neither container is overrun.
    std::copy_n (stored.begin(), std::min (stored.size(), values.size()), values.begin());
    return values;
}
