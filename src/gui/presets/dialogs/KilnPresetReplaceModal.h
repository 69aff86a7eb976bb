#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The replace dialog: "Replace", the quoted preset name and "?", with
    "Replace" and "Cancel".

    Submitting (the confirm button or Return) reads the preset's identifier,
    name, notes and Make Default choice from the request, writes the preset
    in the place of that one (a factory preset's gets a fresh uuid), applies
    the Make Default choice to the preset written and closes this dialog and
    the new-preset dialog beneath it (closeRequested (2)). A missing field
    writes nothing. A failure keeps the dialog open, showing the reason in a
    message line that takes no space until then; when only the default step
    failed, submitting again retries that step alone.

    Threads: message thread.
*/
class KilnPresetReplaceModal : public KilnPresetModal
{
public:
    using KilnPresetModal::KilnPresetModal;
    ~KilnPresetReplaceModal() override;

    void submit() override;
};
