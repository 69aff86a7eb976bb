#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The edit dialog: "Edit" and the quoted preset name, the name, notes and
    Make Default fields holding the preset's, a message line and "Save".

    Submitting (the confirm button or Return) refuses an empty name with a
    message; otherwise it renames and re-notes the preset (names are not
    compared with other presets'), applies the Make Default choice and
    closes (closeRequested (1)). A failure keeps the dialog and its fields,
    showing the reason.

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
