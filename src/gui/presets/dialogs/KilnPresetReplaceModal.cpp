#include "gui/presets/dialogs/KilnPresetReplaceModal.h"

KilnPresetReplaceModal::~KilnPresetReplaceModal() = default;

void KilnPresetReplaceModal::submit()
{
    ++submitCount;
    const auto identifier = requireSettingText (identifierKey);
    const auto name = requireSettingText (nameKey);
    const auto notes = requireSettingText (notesKey);
    const auto makeDefault = requireSettingFlag (makeDefaultKey);
    if (! identifier.isValid() || ! name.isValid() || ! notes.isValid() || ! makeDefault.isValid())
        return;

    if (writtenPreset.isEmpty())
    {
        if (! controller->replacePreset (identifier.get(), name.get(), notes.get(), url, values))
            return showFileProblem();
        writtenPreset = controller->getEntries()[controller->getCurrentIndex()].uuid;
    }
    finishWithDefaultChoice (makeDefault.get(), 2);
}
