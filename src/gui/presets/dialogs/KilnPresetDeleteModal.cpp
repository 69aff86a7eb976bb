#include "gui/presets/dialogs/KilnPresetDeleteModal.h"

KilnPresetDeleteModal::~KilnPresetDeleteModal() = default;

void KilnPresetDeleteModal::submit()
{
    ++submitCount;
    const auto identifier = requireField (request.presetUuid, "the preset");
    if (! identifier.isValid())
        return;

    const auto index = controller->findPresetIndex (identifier.get());
    if (index.isValid() && ! controller->deleteUserPreset (index.get()))
    {
        if (controller->getLastFileProblemKind() != KilnPresetController::FileProblemKind::presetGone)
            return showFileProblem();
        // Gone from the file: another instance deleted it since the last load.
        const auto reason = controller->getLastFileProblem();
        controller->loadPresets();
        if (controller->findPresetIndex (identifier.get()).isValid())
            return showMessage (reason);
    }
    closeRequested (1); // may end this dialog: nothing follows
}
