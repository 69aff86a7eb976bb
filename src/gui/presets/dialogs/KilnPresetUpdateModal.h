#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The update dialog: "Update" and the quoted preset name, the URL field
    with its help link, the explanation and "Save".

    Submitting (the confirm button or Return) rewrites the preset's URL and
    values and closes (closeRequested (1)); a failure keeps the dialog open,
    showing the reason in a message line that takes no space until then.

    Threads: message thread.
*/
class KilnPresetUpdateModal : public KilnPresetModal
{
public:
    using KilnPresetModal::KilnPresetModal;
    ~KilnPresetUpdateModal() override;

    void submit() override;

    std::shared_ptr<KilnTextEditorWithLabel> urlField;
};
