// The preset controller's editing operations on the user preset file.

#include "model/presets/KilnPresetController.h"

#include "model/presets/KilnPresetUuid.h"
#include "platform/files/FileWarnings.h"
#include "processor/parameters/KilnUTF8.h"

using Result = KilnPresetEdits::Result;
using WhenMissing = KilnPresetFile::WhenMissing;

//==============================================================================
bool KilnPresetController::changeUserFile (const Edit& edit, WhenMissing whenMissing)
{
    // A true return leaves no problem recorded, because an earlier one is dropped first; each
    // false return below records one through keepProblem.
    clearProblem();

    // The callback hands update a plain bool, so the edit's finer verdict leaves through this
    // variable. If the callback does not run and update reports no failure, the starting value
    // leads to the last branch.
    auto result = Result::notFound;
    std::string problem;
    const KilnPresetFile file (locations.userFile, lockTimeout);
    const auto outcome = file.update (
        [&] (nlohmann::json& root) {
            result = edit (root, &problem);
            return result == Result::changed;
        },
        &problem,
        whenMissing);

    if (outcome == KilnPresetFile::Outcome::written)
        return true;

    // The outcome is tested before the verdict because an edit can return changed and update can
    // still fail. A clash or a missing uuid stays off standard error and carries a kind that tells
    // it apart.
    if (outcome == KilnPresetFile::Outcome::failed)
        keepProblem (problem, AlsoOnStandardError::yes);
    else if (result == Result::refused)
        keepProblem (locations.userFile.string() + " is not changed because " + problem, AlsoOnStandardError::yes);
    else if (result == Result::clash)
        keepProblem (problem, AlsoOnStandardError::no, FileProblemKind::nameClash);
    else
        keepProblem ("no user preset has that uuid", AlsoOnStandardError::no, FileProblemKind::presetGone);
    return false;
}

void KilnPresetController::keepProblem (const std::string& problem, AlsoOnStandardError alsoOnStandardError,
                                        FileProblemKind kind)
{
    lastFileProblem = juceStringFromUTF8 (problem);
    lastFileProblemKind = kind;
    if (alsoOnStandardError == AlsoOnStandardError::yes)
        warnOnceOnStandardError (locations.userFile.string() + "\n" + problem,
                                 "Presets: " + problem + "; the user presets are unchanged");
}

void KilnPresetController::clearProblem()
{
    lastFileProblem.clear();
    lastFileProblemKind = FileProblemKind::none;
}

bool KilnPresetController::selectWrittenPreset (const juce::String& uuid)
{
    loadPresets();

    // The lookup follows the reload, since an index found before it could point at another entry.
    // Failure here comes after the write, so false from a caller does not prove that the file was
    // left alone.
    const auto index = findPresetIndex (uuid);
    if (! index.isValid())
    {
        keepProblem (locations.userFile.string() + " holds the preset, but the file breaks a preset rule", AlsoOnStandardError::yes);
        return false;
    }

    selectPreset (index.get(), 1, true);
    // The flag is set before the callback runs, so code reached through modifiedChanged already
    // sees the written preset as unmodified.
    modified = false;
    modifiedChanged (false);
    return true;
}

//==============================================================================
juce::String KilnPresetController::saveNewPreset (const juce::String& name, const juce::String& note,
                                                  const juce::String& url, const PlainValues& values)
{
    const auto uuid = makeRandomPresetUuid();
    // Without a uuid the new preset could not be found again, so nothing is written. An empty
    // return value is how the caller learns of a failure.
    if (uuid.empty())
    {
        keepProblem ("the system gives no random bytes for a new uuid", AlsoOnStandardError::yes);
        return {};
    }

    const auto preset = KilnPresetEdits::presetObject (name.toStdString(), note.toStdString(), url.toStdString(), uuid, values);
    const auto add = [&] (nlohmann::json& root, std::string* problem) {
        return KilnPresetEdits::addPreset (root, preset, problem);
    };

    // The file may not exist before the first save, hence create. Selection is tried only once the
    // file is written.
    if (! changeUserFile (add, WhenMissing::create) || ! selectWrittenPreset (uuid))
        return {};
    return uuid;
}

// There are three cases. A uuid that entries does not mark as a factory preset is kept, even when
// entries does not hold it at all. A factory uuid is swapped for a fresh one, so the factory
// preset stays and a user copy is appended. An empty uuid targets the first preset in the file
// with this name and no uuid, which gains the fresh one.
bool KilnPresetController::replacePreset (const juce::String& uuid, const juce::String& name,
                                          const juce::String& note, const juce::String& url,
                                          const PlainValues& values)
{
    const auto index = findPresetIndex (uuid);
    const bool namesFactoryPreset = index.isValid() && entries[index.get()].isUser != 1;
    if (uuid.isNotEmpty() && ! namesFactoryPreset)
        return writeUserPreset (name, note, url, uuid, values);

    const auto freshUuid = makeRandomPresetUuid();
    if (freshUuid.empty())
    {
        keepProblem ("the system gives no random bytes for a new uuid", AlsoOnStandardError::yes);
        return false;
    }
    const auto preset = KilnPresetEdits::presetObject (name.toStdString(), note.toStdString(), url.toStdString(),
                                                       freshUuid, values);
    return writePreset (preset, uuid.isEmpty() ? KilnPresetEdits::replacePresetWithoutUuid : KilnPresetEdits::replacePreset);
}

bool KilnPresetController::writeUserPreset (const juce::String& name, const juce::String& note,
                                            const juce::String& url, const juce::String& uuid,
                                            const PlainValues& values)
{
    const auto preset = KilnPresetEdits::presetObject (name.toStdString(), note.toStdString(), url.toStdString(),
                                                       uuid.toStdString(), values);
    return writePreset (preset, KilnPresetEdits::replacePreset);
}

bool KilnPresetController::writePreset (const nlohmann::json& preset, Placement place)
{
    const auto put = [&] (nlohmann::json& root, std::string* problem) { return place (root, preset, problem); };
    // The uuid is read back from the object because replacePreset may have put a fresh one in it.
    // Both at and get throw unless the member exists and is a string.
    const auto uuid = juceStringFromUTF8 (preset.at ("uuid").get<std::string>());
    return changeUserFile (put, WhenMissing::create) && selectWrittenPreset (uuid);
}

bool KilnPresetController::updatePreset (const juce::String& uuid, const juce::String& url, const PlainValues& values)
{
    const auto index = findPresetIndex (uuid);
    // This checks the loaded entries; the edit then searches the file again, so a preset removed
    // from the file since loading still ends as presetGone.
    if (! index.isValid() || entries[index.get()].isUser != 1)
    {
        keepProblem ("no user preset has that uuid", AlsoOnStandardError::no, FileProblemKind::presetGone);
        return false;
    }

    const auto put = [&] (nlohmann::json& root, std::string*) {
        return KilnPresetEdits::updatePresetSound (root, uuid.toStdString(), url.toStdString(), values);
    };

    return changeUserFile (put, WhenMissing::leaveMissing) && selectWrittenPreset (uuid);
}

bool KilnPresetController::editPreset (const juce::String& uuid, const juce::String& name, const juce::String& note)
{
    const auto index = findPresetIndex (uuid);
    if (! index.isValid())
    {
        keepProblem ("no preset has that uuid", AlsoOnStandardError::no, FileProblemKind::presetGone);
        return false;
    }

    // The early return for unchanged texts bypasses changeUserFile, so an older problem has to be
    // cleared here.
    clearProblem();
    const auto& entry = entries[index.get()];
    if (entry.name == name && entry.note == note)
        return true;

    const auto rename = [&] (nlohmann::json& root, std::string*) {
        return KilnPresetEdits::renamePreset (root, uuid.toStdString(), name.toStdString(), note.toStdString());
    };
    // A factory preset passes the checks above, but the edit searches just the user file, so it
    // ends as presetGone unless that file holds the uuid too.
    if (! changeUserFile (rename, WhenMissing::leaveMissing))
        return false;

    if (uuid == getLastPresetUuid())
        presetNameChanged (name, false);
    // The sound is untouched, so the list is reloaded without selecting anything. The reference
    // entry points into entries and must not be used after this call.
    loadPresets();
    return true;
}

bool KilnPresetController::deleteUserPreset (unsigned int index)
{
    // An empty uuid must stop here: deletePreset compares texts and would remove each preset whose
    // "uuid" is an empty text.
    if (index >= entries.size() || entries[index].uuid.isEmpty())
    {
        keepProblem ("no user preset has that uuid", AlsoOnStandardError::no, FileProblemKind::presetGone);
        return false;
    }

    // The index counts loaded entries, which can include factory presets and lack those for other
    // buses, so it is no position in the file. The uuid identifies the preset there.
    const auto uuid = entries[index].uuid.toStdString();
    const auto remove = [&] (nlohmann::json& root, std::string*) { return KilnPresetEdits::deletePreset (root, uuid); };
    if (! changeUserFile (remove, WhenMissing::leaveMissing))
        return false;

    loadPresets();
    return true;
}

bool KilnPresetController::moveUserPreset (unsigned int index, int position)
{
    if (index >= entries.size() || entries[index].uuid.isEmpty())
    {
        keepProblem ("no user preset has that uuid", AlsoOnStandardError::no, FileProblemKind::presetGone);
        return false;
    }

    const auto uuid = entries[index].uuid.toStdString();
    const auto move = [&] (nlohmann::json& root, std::string*) {
        // The position counts within the preset's own list in the file, not within entries.
        return KilnPresetEdits::movePreset (root, uuid, position);
    };
    if (! changeUserFile (move, WhenMissing::leaveMissing))
        return false;

    loadPresets();
    return true;
}

bool KilnPresetController::setDefaultPreset (unsigned int index)
{
    clearProblem();
    // defaultIndex can lie outside entries, so equality alone would accept an index that names
    // nothing.
    if (index == defaultIndex && index < entries.size())
        return true;
    if (index >= entries.size() || entries[index].uuid.isEmpty())
    {
        keepProblem ("no preset has that uuid", AlsoOnStandardError::no, FileProblemKind::presetGone);
        return false;
    }

    const auto uuid = entries[index].uuid.toStdString();
    const auto favour = [&] (nlohmann::json& root, std::string* problem) {
        return KilnPresetEdits::setFavourite (root, uuid, problem);
    };
    // A factory preset can be the default too. Its uuid is then stored in the user file, which may
    // have to be created for it.
    if (! changeUserFile (favour, WhenMissing::create))
        return false;

    loadPresets();
    // The choice counts as made only if the reloaded defaultIndex lands on the same uuid;
    // otherwise defaultPresetChanged is not called.
    if (defaultIndex >= entries.size() || entries[defaultIndex].uuid.toStdString() != uuid)
    {
        keepProblem (locations.userFile.string() + " names the default preset, but the file breaks a preset rule",
                     AlsoOnStandardError::yes);
        return false;
    }
    defaultPresetChanged();
    return true;
}
