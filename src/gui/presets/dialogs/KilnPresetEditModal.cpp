/*
 * Saves an edited preset: checks the request and the name, writes both texts through the
 * controller, then applies the default choice. Each failure returns before the dialog is closed.
 */
#include "gui/presets/dialogs/KilnPresetEditModal.h"

KilnPresetEditModal::~KilnPresetEditModal() = default;

void KilnPresetEditModal::submit()
{
    ++submitCount;
    const auto identifier = requireField (request.presetUuid, "the preset");
    if (! identifier.isValid())
        return;
    const auto name = nameField->editor->getText();
    if (name.isEmpty())
    {
        showMessage (nameRequiredMessage);
        return;
    }
    if (! controller->editPreset (identifier.get(), name, notesField->editor->getText()))
        return showFileProblem();

    // Set before the next call, which reads it to find the preset.
    writtenPreset = identifier.get();
    finishWithDefaultChoice (isTicked (*makeDefaultToggle), 1);
}
