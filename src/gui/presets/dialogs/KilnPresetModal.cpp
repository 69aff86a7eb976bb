/*
 * Supplies what the preset dialogs share: builders for their parts and the steps that end a
 * submit. Functions that add a part append it to components; those that make a field or toggle
 * return it to the derived dialog. Editors, boxes and buttons join focusOrder as they are created,
 * so the order of the build calls matters for keyboard focus. Return and the confirm button both
 * lead to the virtual submit(), Cancel to closeRequested(). Problems are shown by showMessage(),
 * which needs a message block added beforehand.
 */
#include "gui/presets/dialogs/KilnPresetModal.h"

#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "gui/presets/dialogs/KilnPresetDialogRules.h"
#include "gui/presets/dialogs/PresetKeyboardFocusTraverser.h"
#include "product/KilnPluginInfo.h"

#include <iostream>

namespace
{
constexpr uint32_t dialogWhite = 0xffffffff;
constexpr uint32_t dialogTextOutline = 0xff111111;
constexpr uint32_t rowButtonOutline = 0xb2ffffff;
const juce::Rectangle<int> toggleBounds { 108, 4, 192, 26 };

KilnTextStyle dialogTextStyle (int32_t fontId, int32_t justification, float size)
{
    // The outline has a colour but width 0, so none is drawn.
    return KilnTextStyle (fontId, dialogWhite, justification, dialogTextOutline, 0, size);
}

/** The explanation's pieces joined: one ending in a line break as it is,
    any other followed by a space. */
std::string joinedExplanation (const std::vector<std::string>& pieces)
{
    std::string text;
    // The empty check protects back(), which is undefined on an empty string. "a\n", "b", "c" give
    // "a\nb c " with a space at the end, and an empty piece adds just a space.
    for (const auto& piece : pieces)
        text += (! piece.empty() && piece.back() == '\n') ? piece : piece + " ";
    return text;
}
} // namespace

KilnPresetModal::KilnPresetModal (std::shared_ptr<KilnPresetController> presetController, juce::String presetUrl,
                                  KilnPresetDialogRequest dialogRequest, const PlainValues& plainValues)
    : controller (std::move (presetController)), values (plainValues), url (std::move (presetUrl)),
      request (std::move (dialogRequest))
{
    // Lets the dialog itself hold the focus, so Return can reach keyPressed() when no field has
    // it.
    setWantsKeyboardFocus (true);
}

KilnPresetModal::~KilnPresetModal() = default;

std::unique_ptr<juce::ComponentTraverser> KilnPresetModal::createKeyboardFocusTraverser()
{
    // Works from the list the builders filled, so a control that was never put in focusOrder is
    // not known to the traverser.
    return std::make_unique<PresetKeyboardFocusTraverser> (focusOrder);
}

bool KilnPresetModal::keyPressed (const juce::KeyPress& key)
{
    // Only the key code is compared, so Return with a modifier held submits as well. Other keys
    // are reported as unused, and JUCE offers them to the parent component.
    if (key.getKeyCode() != juce::KeyPress::returnKey)
        return false;
    // submit() may end this dialog, so no member may be touched after it.
    submit();
    return true;
}

void KilnPresetModal::cancel()
{
    closeRequested (1);
}

//==============================================================================
void KilnPresetModal::showMessage (const juce::String& text)
{
    // In a dialog that added no message block the text is dropped and shownMessage keeps its old
    // value.
    if (messageBlock == nullptr)
        return;
    shownMessage = text;
    messageBlock->style = dialogTextStyle (1, 1, 14);
    messageBlock->setText (text.toStdString());
    const int width = messageBlock->getWidth();
    // The width stays and the height follows the text: a published height of 34 gives bounds 52
    // high. This is also how a block that was added with height 0 opens up.
    const float height = messageBlock->publish (float (width));
    messageBlock->setBounds (0, 6, width, juce::roundToInt (height) + 18);
    messageBlock->getScaffold()->markDirty();
    // Called by hand because the block has grown but the dialog's own size has not, so JUCE would
    // not call it.
    resized();
}

juce::String KilnPresetModal::presetNameFromRequest() const
{
    return controller->getPresetName (request.presetUuid.value_or (juce::String())).get();
}

//==============================================================================
void KilnPresetModal::addTitle (const juce::String& text)
{
    titleText = text;
    auto title = std::make_shared<KilnTextBlock>();
    title->style = dialogTextStyle (2, 1, 17);
    title->setText (text.toStdString());
    // The bounds get 12 units more than the rounded text height: 20.4 gives 32.
    const float height = title->publish (titleWidth);
    title->setBounds (0, 0, titleWidth, juce::roundToInt (height) + 12);
    components.push_back (title);
}

// The base of the name, notes and URL fields: it sets the common style and colour and enters the
// editor, not the field around it, in focusOrder. The field is not added to components here.
std::shared_ptr<KilnTextEditorWithLabel> KilnPresetModal::makeTextField (const std::string& label, bool optional)
{
    auto field = std::make_shared<KilnTextEditorWithLabel> (label, optional);
    auto& editor = *field->editor;
    editor.setTextStyle (dialogTextStyle (0, 0, 18));
    editor.getScaffold()->setColour (KilnTextEditor::Painter::fieldColourId, getScaffold()->findColour (KilnColourIds::brandDeep));
    // Return then travels up from the editor to keyPressed(), which submits; an editor that
    // consumed it would stop that.
    editor.setConsumesReturnAndEscape (false);
    focusOrder.push_back (field->editor);
    return field;
}

std::shared_ptr<KilnTextEditorWithLabel> KilnPresetModal::makeNameField (const juce::String& text, const juce::String& placeholder)
{
    auto field = makeTextField ("Preset Name", false);
    field->editor->setText (text);
    field->editor->moveCaret (0, false);
    field->editor->setPlaceholder (placeholder, getScaffold()->findColour (KilnColourIds::textOnBrandDim));
    return field;
}

std::shared_ptr<KilnTextEditorWithLabel> KilnPresetModal::makeNotesField (const juce::String& text)
{
    auto field = makeTextField ("Notes", true);
    field->editor->setText (text);
    field->editor->moveCaret (0, false);
    return field;
}

std::shared_ptr<KilnTextEditorWithLabel> KilnPresetModal::makeUrlField()
{
    auto field = makeTextField ("Preset URL", false);
    auto& editor = *field->editor;
    editor.setText (url);
    // Replaces the style makeTextField() has set: font id 1 at size 16 instead of id 0 at 18.
    editor.setTextStyle (dialogTextStyle (1, 0, 16));
    // The URL can be selected and copied but not edited, and gaining focus selects all of it,
    // ready to copy.
    editor.setReadOnly (true);
    editor.setSelectAllOnFocus (true);
    editor.moveCaret (0, false);
    return field;
}

std::shared_ptr<KilnPresetModal::ToggleField> KilnPresetModal::makeToggleField (const std::string& label)
{
    auto box = std::make_shared<KilnTextButton> (0, 2);
    box->setShape (KilnTextButton::checkBox);
    box->setOutlined (true);
    box->setWantsKeyboardFocus (true);
    box->setMouseClickGrabsKeyboardFocus (true);
    auto field = std::make_shared<ToggleField> (box, label, false, toggleBounds);
    // The box takes the focus, not the labelled field around it, so the box is what focusOrder
    // lists.
    focusOrder.push_back (box);
    return field;
}

void KilnPresetModal::addHelpLink (int fieldWidth)
{
    helpLink = std::make_shared<KilnClickableLink>();
    helpLink->setLink ("?", KilnPluginInfo::get().copyPasteHelpUrl);
    // The x lies beyond the field's right edge and the negative y above its own origin: a field
    // width of 300 puts the link at x 330.
    helpLink->setBounds (fieldWidth + 30, -28, 30, 24);
    // JUCE itself gives this property no meaning; it only has an effect on code that reads it from
    // the component.
    helpLink->getProperties().set ("floating", true);
    components.push_back (helpLink);
}

void KilnPresetModal::addExplanation (int fieldWidth)
{
    auto explanation = std::make_shared<KilnTextBlock>();
    // The first piece ends in a line break and gets no space after it, so the product name starts
    // the second line and is followed by a space.
    explanation->setText (joinedExplanation ({ "Copy and paste this URL into any\n", KilnPluginInfo::get().productName,
                                               "to instantly set all controls to this preset." }));
    // Measured 40 units narrower than the bounds set below: a field width of 300 is measured at
    // 260, and the height belongs to that width.
    const float height = explanation->publish (float (fieldWidth - 40));
    explanation->setBounds (0, 12, fieldWidth, juce::roundToInt (height));
    components.push_back (explanation);
}

void KilnPresetModal::addMessageBlock()
{
    messageBlock = std::make_shared<KilnTextBlock>();
    // showMessage() reads the width back from these bounds, so 220 is also the width messages are
    // measured at.
    messageBlock->setBounds (0, 10, 220, 30);
    components.push_back (messageBlock);
}

void KilnPresetModal::addCollapsedMessageBlock()
{
    messageBlock = std::make_shared<KilnTextBlock>();
    // Takes no height until showMessage() has a text, but needs its width now, since that is what
    // the text will be measured at.
    messageBlock->setBounds (0, 0, titleWidth, 0);
    components.push_back (messageBlock);
}

void KilnPresetModal::addButtonRow (const juce::String& confirmText)
{
    buttonRow = std::make_shared<KilnTextButtonRow>();
    const auto style = dialogTextStyle (0, 1, 14);
    const juce::Colour deep (getScaffold()->findColour (KilnColourIds::brandDeep));
    // The confirm button's fill is the brand colour moved a fifth of the way to white, which sets
    // it apart from Cancel in the plain colour.
    const uint32_t fills[] = { deep.interpolatedWith (juce::Colours::white, 0.2f).getARGB(), deep.getARGB() };
    const juce::String texts[] = { confirmText, "Cancel" };
    // fills, texts and the row's buttons run in parallel, and confirm enters focusOrder before
    // Cancel.
    for (std::size_t index = 0; index < 2; ++index)
    {
        auto& button = *buttonRow->buttons[index];
        button.setText (texts[index].toStdString(), style, false);
        button.setShape (KilnTextButton::roundedRectangle);
        button.setOutlined (true);
        button.setCycleOnClick (false);
        button.setWantsKeyboardFocus (true);
        button.setSlotColour (KilnTextButton::outlineOff, rowButtonOutline);
        button.setSlotColour (KilnTextButton::fillOff, fills[index]);
        focusOrder.push_back (buttonRow->buttons[index]);
    }
    // Index 0 must stay the confirm button and 1 Cancel, as in the two arrays above; swapping only
    // one of them would put an action under the wrong label.
    buttonRow->buttons[0]->clicked.connect (this, &KilnPresetModal::confirmClicked);
    buttonRow->buttons[1]->clicked.connect (this, &KilnPresetModal::cancelClicked);
    components.push_back (buttonRow);
}

void KilnPresetModal::confirmClicked (unsigned, unsigned)
{
    // The signal's arguments are not needed; the call is virtual, so the click runs the same
    // derived submit() as Return.
    submit();
}

void KilnPresetModal::cancelClicked (unsigned, unsigned)
{
    cancel();
}

//==============================================================================
void KilnPresetModal::reportMissingField (const char* what)
{
    // Goes to the standard error only; the dialog's message block is left alone.
    std::cerr << "Preset dialog: the request lacks " << what << "; nothing is written\n";
}

void KilnPresetModal::showFileProblem()
{
    // Reads the controller's latest problem, so call it right after the failed operation, before
    // another controller call can replace the reason.
    showMessage (controller->getLastFileProblem());
}

void KilnPresetModal::finishWithDefaultChoice (bool makeDefault, unsigned int levels)
{
    // writtenPreset has to be set by the submit beforehand. The preset itself is already written
    // at this point, so a failure here concerns the default alone and leaves the dialog open with
    // the reason.
    if (! applyDefaultChoice (*controller, writtenPreset, makeDefault))
    {
        showFileProblem();
        return;
    }
    closeRequested (levels); // may end this dialog: nothing follows
}

bool KilnPresetModal::isTicked (const ToggleField& toggle)
{
    // State 1 is the ticked one; any other state counts as not ticked.
    return toggle.component->getState() == 1;
}
