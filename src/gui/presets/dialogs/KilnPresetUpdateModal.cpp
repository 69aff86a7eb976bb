/*
 * Hands the URL text and the values the dialog was opened with to the controller for the requested
 * preset, closing only on success.
 */
#include "gui/presets/dialogs/KilnPresetUpdateModal.h"

KilnPresetUpdateModal::~KilnPresetUpdateModal() = default;

void KilnPresetUpdateModal::submit()
{
    ++submitCount;
    const auto identifier = requireField (request.presetUuid, "the preset");
    if (! identifier.isValid())
        return;
    if (! controller->updatePreset (identifier.get(), url, values))
        return showFileProblem();
    closeRequested (1); // may end this dialog: nothing follows
}
