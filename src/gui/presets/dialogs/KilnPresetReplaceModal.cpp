/*
 * Carries out a confirmed replacement from the request alone, in two steps, the write and then the
 * default choice, with `writtenPreset` recording that the first is done.
 */
#include "gui/presets/dialogs/KilnPresetReplaceModal.h"

KilnPresetReplaceModal::~KilnPresetReplaceModal() = default;

void KilnPresetReplaceModal::submit()
{
    ++submitCount;
    const auto identifier = requireField (request.presetUuid, "the preset");
    const auto name = requireField (request.name, "the name");
    const auto notes = requireField (request.notes, "the notes");
    const auto makeDefault = requireField (request.makeDefault, "the Make Default choice");
    if (! identifier.isValid() || ! name.isValid() || ! notes.isValid() || ! makeDefault.isValid())
        return;

    if (writtenPreset.isEmpty())
    {
        if (! controller->replacePreset (identifier.get(), name.get(), notes.get(), url, values))
            return showFileProblem();
        // Taken from the controller's current entry, not from the request, because the written
        // preset can have a new uuid.
        writtenPreset = controller->getEntries()[controller->getCurrentIndex()].uuid;
    }
    finishWithDefaultChoice (makeDefault.get(), 2);
}
