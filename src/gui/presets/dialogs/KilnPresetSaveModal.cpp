/*
 * Saves the typed fields as a new preset, or passes them on to the replace question when the name
 * is taken. The name is looked up in the loaded list first, and again after a reload if the save
 * itself reports a clash.
 */
#include "gui/presets/dialogs/KilnPresetSaveModal.h"

#include "gui/presets/dialogs/KilnPresetDialogRules.h"

KilnPresetSaveModal::~KilnPresetSaveModal() = default;

void KilnPresetSaveModal::submit()
{
    ++submitCount;
    const auto name = nameField->editor->getText();
    if (name.isEmpty())
    {
        showMessage (nameRequiredMessage);
        return;
    }
    const auto notes = notesField->editor->getText();
    const bool makeDefault = isTicked (*makeDefaultToggle);

    // Once the preset is written, a retry must skip the lookup and the save, which would otherwise
    // run again for it.
    if (writtenPreset.isEmpty())
    {
        if (const auto existing = findPresetByName (*controller, name); existing.isValid())
            return askToReplace (existing.get(), name, notes, makeDefault);

        writtenPreset = controller->saveNewPreset (name, notes, url, values);
        if (writtenPreset.isEmpty())
            return saveRefused (name, notes, makeDefault);
    }
    finishWithDefaultChoice (makeDefault, 1);
}

void KilnPresetSaveModal::askToReplace (unsigned int entryIndex, const juce::String& name, const juce::String& notes,
                                        bool makeDefault)
{
    request.name = name;
    request.notes = notes;
    request.makeDefault = makeDefault;
    // Emitted before openRequested, which may end this dialog and the fields with it.
    requestStored (request);

    openRequested (KilnPresetDialogRequest::of (KilnPresetDialogRequest::Kind::replace).withName (name).withNotes (notes).withPreset (controller->getEntries()[entryIndex].uuid).withMakeDefault (makeDefault)); // may end this dialog: nothing follows
}

void KilnPresetSaveModal::saveRefused (const juce::String& name, const juce::String& notes, bool makeDefault)
{
    if (controller->getLastFileProblemKind() != KilnPresetController::FileProblemKind::nameClash)
        return showFileProblem();

    // The file holds the name although the list did not: another instance
    // wrote it since the last load.
    const auto reason = controller->getLastFileProblem();
    controller->loadPresets();
    // Looked up afresh because the reload may have changed the entries, and askToReplace() indexes
    // into the current list.
    if (const auto existing = findPresetByName (*controller, name); existing.isValid())
        return askToReplace (existing.get(), name, notes, makeDefault);
    // Shows the save's own reason, copied before the reload.
    showMessage (reason);
}
