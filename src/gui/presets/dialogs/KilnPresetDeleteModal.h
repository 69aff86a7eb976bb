#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The delete dialog: "Delete", the quoted preset name and "?", with
    "Delete" and "Cancel".

    submit() counts each confirmation (getSubmitCount()); Return and the
    confirm button run it.

    Threads: message thread.
*/
class KilnPresetDeleteModal : public KilnPresetModal
{
public:
    using KilnPresetModal::KilnPresetModal;
    ~KilnPresetDeleteModal() override;

    void submit() override;
};
