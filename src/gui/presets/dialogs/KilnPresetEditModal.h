#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The edit dialog: "Edit" and the quoted preset name, the name, notes and
    Make Default fields holding the preset's, a message line and "Save".

    submit() counts each confirmation (getSubmitCount()); Return and the
    confirm button run it.

    Threads: message thread.
*/
class KilnPresetEditModal : public KilnPresetModal
{
public:
    using KilnPresetModal::KilnPresetModal;
    ~KilnPresetEditModal() override;

    void submit() override;

    std::shared_ptr<KilnTextEditorWithLabel> nameField;
    std::shared_ptr<KilnTextEditorWithLabel> notesField;
    std::shared_ptr<ToggleField> makeDefaultToggle;
};
