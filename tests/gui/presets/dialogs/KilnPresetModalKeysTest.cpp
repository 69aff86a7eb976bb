// The dialogs in the modal viewer of a window on the desktop, with keys
// delivered the way the window system delivers them: Tab and Shift+Tab
// round trips, Return in a field and on the buttons, Escape from a field,
// typing and pasting names, the placeholder and the URL field.

#include "PresetDialogFixture.h"

#include "gui/controls/modal/KilnModalViewer.h"
#include "gui/presets/dialogs/KilnPresetSaveModal.h"
#include "support/JuceGuiEnvironment.h"
#include "support/SyntheticMouse.h"

#include <gtest/gtest.h>

using namespace swivel_test;

namespace
{
/** An editor-like window on the desktop whose modal viewer shows the dialog,
    dismissable, as the editor shows it; it records the dialog's close
    requests and the viewer's. */
struct DialogWindow
{
    // The signals are connected before the dialog is presented, so a request raised while it is
    // being shown is recorded too. The handlers only record: a close request does not take the
    // dialog down, which lets a test go on using it afterwards.
    explicit DialogWindow (std::shared_ptr<KilnPresetModal> shown) : dialog (std::move (shown))
    {
        window.setBounds (40, 40, 453, 402);
        viewer.setBounds (window.getLocalBounds());
        window.addChildComponent (viewer);
        // The window gets its peer here, and press() sends keys through that peer. A component can
        // also take the keyboard focus only while it is showing on the desktop.
        window.addToDesktop (0);
        window.setVisible (true);
        viewer.closeRequested.connect ([this] { ++viewerCloses; });
        dialog->closeRequested.connect ([this] (unsigned int levels) { dialogCloses.push_back (levels); });
        viewer.presentContent (dialog, { dialog->getRequest().dismissable });
    }

    // The modal is closed first, while window, viewer and dialog are all still alive; the members
    // are destroyed only after this body.
    ~DialogWindow()
    {
        viewer.closeModal();
        window.removeFromDesktop();
    }

    // The peer offers the key to the focused component and then to its parents, and the result
    // tells whether one of them used it. The focus therefore decides what a key does.
    bool press (const juce::KeyPress& key) { return window.getPeer()->handleKeyPress (key); }
    // Each character goes to whatever has the focus at that moment, so text typed after a Tab
    // lands in the next field. An empty string sends nothing.
    void type (const juce::String& text)
    {
        for (auto character : text)
            press (juce::KeyPress (int (character), {}, character));
    }

    juce::Component window;
    KilnModalViewer viewer;
    std::shared_ptr<KilnPresetModal> dialog;
    int viewerCloses = 0;
    // The level argument of each request in order of arrival: { 1, 1 } stands for two requests of
    // one level each.
    std::vector<unsigned int> dialogCloses;
};

// commandModifier is Cmd on macOS and Ctrl elsewhere, so the paste key fits the platform the test
// runs on.
const juce::KeyPress tabKey (juce::KeyPress::tabKey), shiftTabKey (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0),
    returnKey (juce::KeyPress::returnKey), escapeKey (juce::KeyPress::escapeKey), pasteKey ('v', juce::ModifierKeys::commandModifier, 0);

// Only for dialogs that are a KilnPresetSaveModal: the reference cast throws std::bad_cast for
// another type.
KilnTextEditor& nameEditorOf (KilnPresetModal& dialog)
{
    return *dynamic_cast<KilnPresetSaveModal&> (dialog).nameField->editor;
}
} // namespace

TEST (PresetModalKeys, TabAndShiftTabWalkEachDialogsListAndWrap)
{
    PresetDialogFixture fixture;
    const std::vector<Request> requests { Request::of (Kind::newPreset), Request::of (Kind::update).withPreset ("u-a"), Request::of (Kind::edit).withPreset ("u-a"), Request::of (Kind::remove).withPreset ("u-a"), Request::of (Kind::replace).withPreset ("u-a") };
    for (const auto& request : requests)
    {
        DialogWindow shown (fixture.build (request));
        const auto& order = shown.dialog->getFocusOrder();
        const int kind = int (request.kind);
        // The argument false leaves children out: the dialog itself holds the focus, so the first
        // Tab has to land on entry 0 of the order.
        ASSERT_TRUE (shown.dialog->hasKeyboardFocus (false)) << "the dialog takes the focus when shown, kind " << kind;

        std::vector<juce::Component*> forward, backward;
        // One press more than there are entries, to include the wrap: with six entries, seven Tabs
        // give 0 1 2 3 4 5 0.
        for (std::size_t i = 0; i <= order.size(); ++i)
        {
            EXPECT_TRUE (shown.press (tabKey));
            forward.push_back (juce::Component::getCurrentlyFocusedComponent());
        }
        // The forward walk ended on entry 0, so the first Shift+Tab must already wrap to the last
        // entry. Running this loop on its own would need another expected list.
        for (std::size_t i = 0; i <= order.size(); ++i)
        {
            EXPECT_TRUE (shown.press (shiftTabKey));
            backward.push_back (juce::Component::getCurrentlyFocusedComponent());
        }
        std::vector<juce::Component*> expectedForward, expectedBackward;
        for (std::size_t i = 0; i <= order.size(); ++i)
            expectedForward.push_back (order[i % order.size()].get());
        // Twice the size keeps the unsigned subtraction from going below zero at the last step.
        // With six entries, i = 1 gives 11 % 6 = 5, i = 6 gives 0 and i = 7 gives 5 again.
        for (std::size_t i = 1; i <= order.size() + 1; ++i)
            expectedBackward.push_back (order[(order.size() * 2 - i) % order.size()].get());
        EXPECT_EQ (forward, expectedForward) << "kind " << kind;
        EXPECT_EQ (backward, expectedBackward) << "kind " << kind;
        EXPECT_TRUE (shown.dialogCloses.empty() && shown.viewerCloses == 0);
    }
}

TEST (PresetModalKeys, ReturnSubmitsFromAFieldAndActsOnAFocusedButton)
{
    PresetDialogFixture fixture;
    struct Row
    {
        const char* what;
        int focusIndex; ///< in the focus order; -1: the dialog itself
        unsigned submits;
        // Expected dialog close requests. The name is left empty in every row, so a submit is
        // counted but does not finish and sends no close; only Cancel sends one.
        std::vector<unsigned int> closes;
    };
    const Row rows[] = {
        { "Return in the name field submits", 0, 1, {} },
        { "Return in the read-only URL field submits", 3, 1, {} },
        { "Return on the focused check box steps it, no submit", 2, 0, {} },
        { "Return on Save submits", 4, 1, {} },
        { "Return on Cancel cancels", 5, 0, { 1 } },
        { "Return on the dialog submits", -1, 1, {} },
    };
    for (const auto& row : rows)
    {
        // A new window for each row starts the submit count and the recorded closes from zero.
        DialogWindow shown (fixture.build (Request::of (Kind::newPreset)));
        auto* focused = row.focusIndex < 0 ? shown.dialog.get() : shown.dialog->getFocusOrder()[size_t (row.focusIndex)].get();
        focused->grabKeyboardFocus();
        // Without the focus in place, Return would go to another component and the row would check
        // the wrong thing.
        ASSERT_TRUE (focused->hasKeyboardFocus (false)) << row.what;
        EXPECT_TRUE (shown.press (returnKey)) << row.what;
        EXPECT_EQ (shown.dialog->getSubmitCount(), row.submits) << row.what;
        EXPECT_EQ (shown.dialogCloses, row.closes) << row.what;
        EXPECT_EQ (shown.viewerCloses, 0) << row.what;
    }
}

TEST (PresetModalKeys, TheButtonsClicksReachSubmitAndCancel)
{
    PresetDialogFixture fixture;
    // The submit's own close when it finishes (not for an empty name, nor for
    // a replace request without its keys), then Cancel's.
    const std::vector<unsigned int> closesOfKind[] = { { 1 }, { 1, 1 }, { 1, 1 }, { 1, 1 }, { 1 } };
    for (int kind = 0; kind <= 4; ++kind)
    {
        DialogWindow shown (fixture.build (Request::of (static_cast<Kind> (kind)).withPreset ("u-a")));
        // Confirm first, then Cancel. Cancel can still be clicked after a finished submit because
        // the window only records the first close request.
        for (unsigned index : { 0u, 1u })
        {
            auto& button = *shown.dialog->getButtonRow()->buttons[index];
            // The handler is called directly, without the peer, and no mouseUp follows: the press
            // alone has to trigger the action.
            button.mouseDown (mouseEventOn (button, { 5, 5 }, juce::ModifierKeys::leftButtonModifier, 1000, { 5, 5 }, 1000));
            EXPECT_EQ (button.getState(), 0u) << "a row button keeps its state";
        }
        EXPECT_EQ (shown.dialog->getSubmitCount(), 1u) << kind;
        EXPECT_EQ (shown.dialogCloses, closesOfKind[kind]) << kind;
    }
}

TEST (PresetModalKeys, EscapeFromAFieldClosesThroughTheViewer)
{
    PresetDialogFixture fixture;
    // The name, notes and URL editors of the new-preset dialog; index 2 is the check box and is
    // left out.
    for (int focusIndex : { 0, 1, 3 })
    {
        DialogWindow shown (fixture.build (Request::of (Kind::newPreset)));
        shown.dialog->getFocusOrder()[size_t (focusIndex)]->grabKeyboardFocus();
        // The editor must let Escape pass up to the viewer, whose own signal then fires once.
        EXPECT_TRUE (shown.press (escapeKey));
        EXPECT_EQ (shown.viewerCloses, 1) << focusIndex;
        EXPECT_EQ (shown.dialog->getSubmitCount(), 0u);
    }
}

TEST (PresetModalKeys, NamesTakeTypingAndPastingOfAnyTextExactly)
{
    PresetDialogFixture fixture;
    // fromUTF8 is needed because juce::String's plain char pointer constructor expects ASCII.
    const auto rtl = juce::String::fromUTF8 ("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7");
    struct Row
    {
        const char* what;
        juce::String typed, pasted, expected;
    };
    // White space is dropped only at the ends of pasted text: the typed "A " keeps its space, so
    // pasting after it gives a gap between the two parts.
    const std::vector<Row> rows {
        { "typed quotes", "Pad \"2\" 'x'", {}, "Pad \"2\" 'x'" },
        { "pasted right-to-left text", {}, rtl, rtl },
        { "pasted with a tab and a line break inside, white space at the ends dropped", {}, "  Lead\tone\nline two \n", "Lead\tone\nline two" },
        { "typed, then pasted at the caret", "A ", "B\"C", "A B\"C" },
        { "very long text stops at the field's limit", {}, juce::String::repeatedString ("w", 5000), juce::String::repeatedString ("w", 4096) },
    };
    for (const auto& row : rows)
    {
        DialogWindow shown (fixture.build (Request::of (Kind::newPreset)));
        auto& name = nameEditorOf (*shown.dialog);
        name.grabKeyboardFocus();
        shown.type (row.typed);
        // Rows without pasted text leave the system clipboard alone and send no paste key.
        if (row.pasted.isNotEmpty())
        {
            juce::SystemClipboard::copyTextToClipboard (row.pasted);
            shown.press (pasteKey);
        }
        EXPECT_EQ (name.getText(), row.expected) << row.what;
        EXPECT_EQ (shown.dialog->getSubmitCount(), 0u) << row.what;
    }

    // A typed Tab moves on and a typed Return submits: neither enters the name.
    DialogWindow shown (fixture.build (Request::of (Kind::newPreset)));
    auto& name = nameEditorOf (*shown.dialog);
    name.grabKeyboardFocus();
    shown.type ("ab");
    // Tab moves from the name to the notes, so "cd" is typed there and Return is pressed in the
    // notes field.
    shown.press (tabKey);
    shown.type ("cd");
    shown.press (returnKey);
    EXPECT_EQ (name.getText(), "ab");
    EXPECT_EQ (dynamic_cast<KilnPresetSaveModal&> (*shown.dialog).notesField->editor->getText(), "cd");
    EXPECT_EQ (shown.dialog->getSubmitCount(), 1u);
}

TEST (PresetModalKeys, ThePlaceholderShowsOnlyWhileTheNameIsEmptyAndUnfocused)
{
    PresetDialogFixture fixture;
    DialogWindow shown (fixture.build (Request::of (Kind::newPreset)));
    auto& name = nameEditorOf (*shown.dialog);
    // Measures what is laid out at the time of the call, so it can be called again after each
    // focus change. No text or no paragraph counts as width 0.
    const auto shownWidth = [&name] {
        const auto shownText = name.getLaidOutText();
        const auto* paragraph = shownText != nullptr ? shownText->getParagraph() : nullptr;
        return paragraph != nullptr ? paragraph->getLongestLine() : 0.0f;
    };

    // The limit of 20 separates the two texts: "New Preset" is wider, the single "x" typed below
    // is narrower.
    EXPECT_GT (shownWidth(), 20.0f) << "\"New Preset\" shown while empty and unfocused";
    EXPECT_EQ (name.getText(), "") << "never taken as the name";
    name.grabKeyboardFocus();
    EXPECT_EQ (shownWidth(), 0.0f) << "hidden while focused";
    shown.press (tabKey);
    EXPECT_GT (shownWidth(), 20.0f) << "back after the focus leaves";
    name.grabKeyboardFocus();
    shown.type ("x");
    shown.press (tabKey);
    EXPECT_LT (shownWidth(), 20.0f) << "a name hides it";
    EXPECT_EQ (name.getText(), "x");
}

TEST (PresetModalKeys, TheUrlFieldTakesNoTypingAndSelectsAllOnFocus)
{
    PresetDialogFixture fixture;
    for (int kind : { 0, 1 })
    {
        DialogWindow shown (fixture.build (Request::of (static_cast<Kind> (kind)).withPreset ("u-a"), "https://swivel-audio.example/swivel/p?v=1"));
        // The URL editor is entry 3 in the new-preset dialog and entry 0 in the other one.
        auto* urlEditor = dynamic_cast<KilnTextEditor*> (shown.dialog->getFocusOrder()[kind == 0 ? 3 : 0].get());
        ASSERT_NE (urlEditor, nullptr);
        EXPECT_EQ (urlEditor->getHighlightedRegion(), juce::Range<int> (0, 0)) << "no selection before the focus";
        // Tabs on from the dialog until the editor has the focus, four presses for entry 3 and one
        // for entry 0. A press that nobody uses ends the test.
        while (! urlEditor->hasKeyboardFocus (false))
            ASSERT_TRUE (shown.press (tabKey));
        const int length = urlEditor->getTotalNumChars();
        EXPECT_EQ (urlEditor->getHighlightedRegion(), juce::Range<int> (0, length)) << "Tab selects it all";
        // The whole URL is selected now, so a single accepted character, paste or backspace would
        // replace or delete all of it and show in the final comparison.
        shown.type ("zz");
        juce::SystemClipboard::copyTextToClipboard ("pasted");
        shown.press (pasteKey);
        shown.press (juce::KeyPress (juce::KeyPress::backspaceKey));
        EXPECT_EQ (urlEditor->getText(), "https://swivel-audio.example/swivel/p?v=1") << kind;
    }
}
