#pragma once

#include "core/signals/KilnSignals.h"
#include "core/types/LYRChecked.h"
#include "gui/controls/form/KilnGenericForm.h"
#include "gui/controls/textblock/KilnTextBlock.h"
#include "gui/presets/forms/KilnClickableLink.h"
#include "gui/presets/forms/KilnTextButtonRow.h"
#include "gui/presets/forms/KilnTextEditorWithLabel.h"
#include "gui/presets/requests/KilnPresetDialogRequest.h"
#include "model/presets/KilnPresetController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

/** The base of the five preset dialogs (new preset, update, edit, delete,
    replace): a form shown in the editor's modal viewer, built by
    buildPresetModal() from a dialog request, the preset controller, the
    preset URL text and the 28 plain parameter values of the state it was
    opened for.

    Return submits (unless a focused button takes it: then that button acts);
    Escape is the modal viewer's. Tab and Shift+Tab walk `focusOrder`,
    wrapping at both ends. The dialog takes the keyboard focus itself when
    shown, so that Tab enters its list at the first element.

    The owner connects `closeRequested` (the number of modal levels to close),
    `openRequested` (another preset dialog on top of this one) and
    `requestStored` (the request to rebuild this dialog from when it is
    shown again, such as the new-preset dialog's typed fields before it asks
    the replace question).

    A submit reads every request field it needs before anything is written
    (a missing field writes nothing and says so on standard error) and looks
    at the controller's result: on failure the dialog stays open, showing the
    controller's reason in its message line, with its fields as typed.

    @code
    auto dialog = buildPresetModal (controller, url, request, values);
    if (dialog != nullptr)
    {
        dialog->closeRequested.connect (this, &KilnEditorModalStack::closeModals);
        viewer.presentContent (dialog, { request.dismissable });
    }
    @endcode

    Threads: message thread.
*/
class KilnPresetModal : public KilnGenericForm, public KilnSignals::Trackable
{
public:
    class PresetKeyboardFocusTraverser;

    using Components = std::vector<std::shared_ptr<juce::Component>>;
    using PlainValues = KilnPresetController::PlainValues;
    using ToggleField = KilnComponentWithLabel<KilnTextButton>;

    //==============================================================================
    /** The width of a text field; the help link and the explanation are placed by it. */
    static constexpr int textFieldWidth = 296;
    static constexpr int titleWidth = 280;

    /** The base's copies of what the dialog was opened for; both lists empty. */
    KilnPresetModal (std::shared_ptr<KilnPresetController> presetController, juce::String presetUrl,
                     KilnPresetDialogRequest dialogRequest, const PlainValues& plainValues);
    ~KilnPresetModal() override;

    /** (number of modal levels to close) */
    KilnSignals::Signal<void (unsigned int)> closeRequested;
    /** (the request of the dialog to show on top of this one) */
    KilnSignals::Signal<void (KilnPresetDialogRequest)> openRequested;
    /** (the request to rebuild this dialog from when it is shown again):
        emitted before openRequested when what was typed is to be kept. */
    KilnSignals::Signal<void (KilnPresetDialogRequest)> requestStored;

    //==============================================================================
    /** A traverser over `focusOrder` itself (not a copy). */
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

    /** Return: submit() and true; false for every other key. */
    bool keyPressed (const juce::KeyPress& key) override;

    /** The confirm button and Return run it; each kind has its own. */
    virtual void submit() = 0;

    /** Asks to close this dialog: closeRequested (1). */
    virtual void cancel();

    //==============================================================================
    /** Shows `text` centred in the message block (font id 1, size 14, white),
        which takes the text's height plus 18 at y 6, and lays the form out
        again. Nothing in a dialog without a message block. */
    void showMessage (const juce::String& text);

    /** The text showMessage showed last; empty before. */
    const juce::String& getMessage() const noexcept { return shownMessage; }

    /** The message of an empty name. */
    static constexpr const char* nameRequiredMessage = "Preset name is required";

    /** The controller's name for the request's preset ("None" for an
        unknown one or none). */
    juce::String presetNameFromRequest() const;

    //==============================================================================
    const juce::String& getTitle() const noexcept { return titleText; }
    const Components& getFocusOrder() const noexcept { return focusOrder; }
    const std::shared_ptr<KilnTextBlock>& getMessageBlock() const noexcept { return messageBlock; }
    const KilnPresetDialogRequest& getRequest() const noexcept { return request; }
    const juce::String& getUrl() const noexcept { return url; }
    const PlainValues& getValues() const noexcept { return values; }
    const std::shared_ptr<KilnTextButtonRow>& getButtonRow() const noexcept { return buttonRow; }
    const std::shared_ptr<KilnClickableLink>& getHelpLink() const noexcept { return helpLink; }

    /** How many times the dialog's submit() has run. */
    unsigned int getSubmitCount() const noexcept { return submitCount; }

protected:
    friend class KilnPresetModalBuilding;

    //==============================================================================
    // Building, in display order: each appends what it shows to `components`
    // (except the field makers: the builder appends their fields) and what
    // takes the focus to `focusOrder`.
    void addTitle (const juce::String& text);
    std::shared_ptr<KilnTextEditorWithLabel> makeTextField (const std::string& label, bool optional);
    std::shared_ptr<KilnTextEditorWithLabel> makeNameField (const juce::String& text, const juce::String& placeholder);
    std::shared_ptr<KilnTextEditorWithLabel> makeNotesField (const juce::String& text);
    std::shared_ptr<KilnTextEditorWithLabel> makeUrlField();
    std::shared_ptr<ToggleField> makeToggleField (const std::string& label);
    void addHelpLink (int fieldWidth);
    void addExplanation (int fieldWidth);
    void addMessageBlock();
    /** A message block that takes no space until a message is shown. */
    void addCollapsedMessageBlock();
    void addButtonRow (const juce::String& confirmText);

    //==============================================================================
    // Submitting: every request field a submit needs is read before anything
    // is written; a failure keeps the dialog open with the controller's reason.

    /** The request's `field`; not valid, with one line on standard error
        naming it as `what`, when absent. */
    template <typename Value>
    static LYRChecked<Value> requireField (const std::optional<Value>& field, const char* what)
    {
        if (! field.has_value())
        {
            reportMissingField (what);
            return {};
        }
        return *field;
    }

    /** Shows the controller's reason for its last failure. */
    void showFileProblem();

    /** Applies the Make Default choice to `writtenPreset`, then closes
        `levels` modal levels; on failure shows the reason and keeps the
        written preset, so that a later call retries only this step. */
    void finishWithDefaultChoice (bool makeDefault, unsigned int levels);

    static bool isTicked (const ToggleField& toggle);

    /** The preset a save or replace wrote, while its default step is to run. */
    juce::String writtenPreset;

    std::shared_ptr<KilnPresetController> controller;
    PlainValues values;
    juce::String url;
    Components components;
    Components focusOrder;
    std::shared_ptr<KilnTextBlock> messageBlock;
    KilnPresetDialogRequest request;
    unsigned int submitCount = 0;

private:
    static void reportMissingField (const char* what);
    void confirmClicked (unsigned state, unsigned kindWord);
    void cancelClicked (unsigned state, unsigned kindWord);

    std::shared_ptr<KilnTextButtonRow> buttonRow;
    std::shared_ptr<KilnClickableLink> helpLink;
    juce::String titleText;
    juce::String shownMessage;
};
