#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The replace dialog: "Replace", the quoted preset name and "?", with
    "Replace" and "Cancel".

    submit() counts each confirmation (getSubmitCount()); Return and the
    confirm button run it.

    Threads: message thread.
*/
class KilnPresetReplaceModal : public KilnPresetModal
{
public:
    using KilnPresetModal::KilnPresetModal;
    ~KilnPresetReplaceModal() override;

    void submit() override;
};
