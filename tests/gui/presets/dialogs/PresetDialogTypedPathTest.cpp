// One whole path through the editor as a user takes it, with keys typed into
// the window and clicks on the buttons: a name that exists, the replace
// question, Cancel back to the new-preset dialog with what was typed, then a
// new name and Return.

#include "PresetDialogSubmitFixture.h"

#include "gui/presets/dialogs/KilnPresetReplaceModal.h"
#include "support/EditorHarness.h"
#include "support/JuceGuiEnvironment.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

using namespace swivel_test;

namespace
{
using Editor = juce::KilnAudioProcessorEditor;
using Stack = KilnEditorModalStack;

// Keys and clicks enter at different depths: a key goes to the window's peer, so JUCE's keyboard
// focus picks the receiver, while a click is handed straight to the given button. The editor is
// held by reference and must outlive this object.
struct TypingUser
{
    explicit TypingUser (Editor& shownEditor) : editor (shownEditor) {}

    // Works only while the editor sits in a window on the desktop, since otherwise there is no
    // peer to call.
    void press (const juce::KeyPress& key) { editor.getTopLevelComponent()->getPeer()->handleKeyPress (key); }
    void type (const juce::String& text)
    {
        // The loop runs over characters, not bytes: the dash typed into the notes is three bytes
        // of UTF-8 but one key press.
        for (auto character : text)
            press (juce::KeyPress (int (character), {}, character));
    }
    void click (KilnTextButton& button)
    {
        button.mouseDown (mouseEventOn (button, { 5, 5 }, juce::ModifierKeys::leftButtonModifier, 1000, { 5, 5 }, 1000));
    }

    // The content changes from step to step, so ask again after each click instead of keeping an
    // earlier pointer. Null when the content is no preset dialog.
    KilnPresetModal* shown() const { return dynamic_cast<KilnPresetModal*> (editor.getModalStack().getModalViewer().getContent().get()); }

    Editor& editor;
};

const juce::KeyPress typedTab (juce::KeyPress::tabKey), typedReturn (juce::KeyPress::returnKey), typedDelete (juce::KeyPress::deleteKey);
} // namespace

TEST (PresetDialogTypedPath, AskCancelBackWithTheFieldsThenANewNameAndReturn)
{
    EditorHarness harness (TestSignal::silence, false);
    harness.files.writeUserDocument (submitUserDocument());
    harness.files.writeFactoryDocument (submitFactoryDocument());
    auto& controller = *harness.processor->getPresetController();
    controller.loadPresets();
    auto& editor = harness.openEditor();
    TypingUser user (editor);
    int built = 0;
    // Counts the dialogs the stack asks for and otherwise builds them as usual, so the counts
    // below tell a newly built dialog from one shown again.
    editor.getModalStack().setPresetDialogFactory ([&] (std::shared_ptr<KilnPresetController> presets, const juce::String& url,
                                                        const Request& request, const KilnPresetModal::PlainValues& values) {
        ++built;
        return buildPresetModal (std::move (presets), url, request, values);
    });

    editor.getModalStack().showModal (Stack::PresetDialog, Request::of (Kind::newPreset));
    ASSERT_NE (dynamic_cast<KilnPresetSaveModal*> (user.shown()), nullptr);
    // The first Tab leads to the name field and the second to the notes; typing before a Tab would
    // go wherever the focus happens to be.
    user.press (typedTab);
    user.type ("C");
    user.press (typedTab);
    user.type (juce::String::fromUTF8 ("soft \xe2\x80\x94 wide"));
    user.click (*dynamic_cast<KilnPresetSaveModal*> (user.shown())->makeDefaultToggle->component);
    user.click (*user.shown()->getButtonRow()->buttons[0]);

    auto* question = dynamic_cast<KilnPresetReplaceModal*> (user.shown());
    ASSERT_NE (question, nullptr) << "C exists: the replace question";
    EXPECT_EQ (question->getTitle(), juce::String::fromUTF8 ("Replace \xe2\x80\x9c"
                                                             "C\xe2\x80\x9d?"));
    EXPECT_EQ (built, 2);
    const auto untouched = readBytes (harness.files.user());

    user.click (*question->getButtonRow()->buttons[1]);
    auto* again = dynamic_cast<KilnPresetSaveModal*> (user.shown());
    ASSERT_NE (again, nullptr) << "Cancel goes back one level";
    EXPECT_EQ (built, 3) << "one dialog built per click";
    // The third dialog is a new object, so these values can only have come back with the request
    // that the stack kept.
    EXPECT_EQ (again->nameField->editor->getText(), "C");
    EXPECT_EQ (again->notesField->editor->getText(), juce::String::fromUTF8 ("soft \xe2\x80\x94 wide"));
    EXPECT_EQ (again->makeDefaultToggle->component->getState(), 1u);
    EXPECT_EQ (readBytes (harness.files.user()), untouched) << "nothing was overwritten";

    user.press (typedTab);
    // Without this the old "C" would stay in the field and the name would not read "Cello".
    user.press (typedDelete);
    user.type ("Cello");
    user.press (typedReturn);

    EXPECT_EQ (editor.getModalStack().getModalRecord().state, Stack::NoModal) << "saved and closed";
    EXPECT_TRUE (editor.getModalStack().getModalHistory().empty());
    const auto& saved = controller.getEntries()[controller.getCurrentIndex()];
    EXPECT_EQ (saved.name, "Cello");
    EXPECT_EQ (saved.note, juce::String::fromUTF8 ("soft \xe2\x80\x94 wide"));
    EXPECT_EQ (defaultName (controller), "Cello");
    // Cello joins the end of "Mine" under a new uuid, shown as "*". The ticked box moves the
    // default from u-b to it, and C keeps its place and uuid in "More".
    EXPECT_EQ (describeUserFile (parsedUserFile (harness.files), knownUuids), "Mine[A:u-a B:u-b Cello:*] More[C:u-c D:u-d] fav=*");
}
