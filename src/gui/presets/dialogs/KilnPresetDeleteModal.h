#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The delete dialog: "Delete", the quoted preset name and "?", with
    "Delete" and "Cancel".

    Submitting (the confirm button or Return) deletes the preset and closes
    (closeRequested (1)), also when no preset has the identifier or another
    instance deleted it meanwhile. Any other failure keeps the dialog open,
    showing the reason in a message line that takes no space until then.

    Threads: message thread.
*/
class KilnPresetDeleteModal : public KilnPresetModal
{
public:
    using KilnPresetModal::KilnPresetModal;
    ~KilnPresetDeleteModal() override;

    void submit() override;
};
