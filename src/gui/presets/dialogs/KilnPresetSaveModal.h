#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** The new-preset dialog: "Create New Preset" with the name, notes, Make
    Default and URL fields, the help link, a message line and "Save".

    Submitting (the confirm button or Return) refuses an empty name with a
    message. A name some preset has exactly, in the list or, found by the
    save, only in the file, stores the fields in this dialog's request
    (requestStored) and asks for the replace dialog of that preset
    (openRequested). Otherwise it saves a new preset, applies the Make
    Default choice and closes (closeRequested (1)). A failure keeps the
    dialog and its fields, showing the reason; when only the default step
    failed, submitting again retries that step alone.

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

private:
    void askToReplace (unsigned int entryIndex, const juce::String& name, const juce::String& notes, bool makeDefault);
    void saveRefused (const juce::String& name, const juce::String& notes, bool makeDefault);
};
