#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The update dialog: "Update" and the quoted preset name, the URL field
    with its help link, the explanation and "Save".

    submit() counts each confirmation (getSubmitCount()); Return and the
    confirm button run it.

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
