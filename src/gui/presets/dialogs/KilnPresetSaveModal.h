#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The new-preset dialog: "Create New Preset" with the name, notes, Make
    Default and URL fields, the help link, a message line and "Save".

    submit() counts each confirmation (getSubmitCount()); Return and the
    confirm button run it.

    Threads: message thread.
*/
class KilnPresetSaveModal : public KilnPresetModal
{
public:
    using KilnPresetModal::KilnPresetModal;
    ~KilnPresetSaveModal() override;

    void submit() override;

    std::shared_ptr<KilnTextEditorWithLabel> nameField;
    std::shared_ptr<KilnTextEditorWithLabel> notesField;
    std::shared_ptr<KilnTextEditorWithLabel> urlField;
    std::shared_ptr<ToggleField> makeDefaultToggle;
};
