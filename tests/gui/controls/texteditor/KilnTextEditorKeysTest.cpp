// Key sequences on a focused text field through the window's peer: moves,
// selection, deleting, the clipboard shortcuts, masked and read-only
// refusals, Return and Escape.

#include "TextEditorFixture.h"

#include <vector>

using namespace swivel_test;
using juce::KeyPress;
using juce::ModifierKeys;

namespace
{
struct KeyRow
{
    const char* what;
    std::string text;
    // Where the caret stands before the first key, with nothing selected.
    int caret;
    std::vector<KeyPress> keys;
    std::string expectedText;
    int expectedCaret;
    // Without a selection this is an empty range at the caret, not a range at 0.
    juce::Range<int> expectedSelection;
    // Stays "before" in rows that must leave the clipboard alone.
    std::string expectedClipboard;
};

class KilnTextEditorKeys : public TextEditorFixture
{
protected:
    // Sets text, caret and clipboard afresh before the keys, so the rows can share one focused
    // field and run in any order.
    void runRow (const KeyRow& row)
    {
        SCOPED_TRACE (row.what);
        field->setText (row.text);
        field->moveCaret (row.caret, false);
        setClipboard ("before");
        // Each key must be reported as used even when it changes nothing, such as Left at the
        // start.
        for (const auto& key : row.keys)
            EXPECT_TRUE (press (key));
        EXPECT_EQ (textOf(), row.expectedText);
        EXPECT_EQ (field->getCaretPosition(), row.expectedCaret);
        EXPECT_EQ (field->getHighlightedRegion(), row.expectedSelection);
        EXPECT_EQ (clipboard(), row.expectedClipboard);
    }
};

const int shiftMod = ModifierKeys::shiftModifier, ctrlMod = ModifierKeys::ctrlModifier, altMod = ModifierKeys::altModifier;
} // namespace

TEST_F (KilnTextEditorKeys, KeySequencesMoveSelectEditAndUseTheClipboard)
{
    focusField();
    // The caret is the moving end of a selection and the other end stays put. In the shrinking row
    // it starts at 1, goes right to 4 and back to 3, which leaves 1 to 3 selected. After Ctrl+A
    // the caret is at 0 with 0 to 5 selected. In the row that pastes over a selection, the o of
    // hello is replaced by the six letters of "before", so the caret ends at 4 + 6 = 10.
    const std::vector<KeyRow> rows {
        { "typing", "", 0, { KeyPress ('a', 0, 'a'), KeyPress ('b', 0, 'b') }, "ab", 2, { 2, 2 }, "before" },
        { "Shift+Left twice from the end", "hello", 5, { withMods (leftKey, shiftMod), withMods (leftKey, shiftMod) }, "hello", 3, { 3, 5 }, "before" },
        { "Shift+Left shrinks a selection from its end", "hello", 1, { withMods (rightKey, shiftMod), withMods (rightKey, shiftMod), withMods (rightKey, shiftMod), withMods (leftKey, shiftMod) }, "hello", 3, { 1, 3 }, "before" },
        { "Left collapses a selection to its start", "hello", 4, { withMods (leftKey, shiftMod), withMods (leftKey, shiftMod), leftKey }, "hello", 2, { 2, 2 }, "before" },
        { "Right collapses a selection to its end", "hello", 4, { withMods (leftKey, shiftMod), withMods (leftKey, shiftMod), rightKey }, "hello", 4, { 4, 4 }, "before" },
        { "Left at the start stays", "hello", 0, { leftKey }, "hello", 0, { 0, 0 }, "before" },
        { "Ctrl+Left to the word's start", "hello world", 11, { withMods (leftKey, ctrlMod) }, "hello world", 6, { 6, 6 }, "before" },
        { "Alt+Left to the word's start", "hello world", 8, { withMods (leftKey, altMod) }, "hello world", 6, { 6, 6 }, "before" },
        { "Shift+Ctrl+Right selects to the word's end", "hello world", 0, { withMods (rightKey, ctrlMod | shiftMod) }, "hello world", 5, { 0, 5 }, "before" },
        { "Home and Shift+End", "hello", 2, { homeKey, withMods (endKey, shiftMod) }, "hello", 5, { 0, 5 }, "before" },
        { "Ctrl+Up and Ctrl+Down go to the ends", "hello", 2, { ctrl (KeyPress::downKey), withMods (KeyPress (KeyPress::upKey), ctrlMod | shiftMod) }, "hello", 0, { 0, 5 }, "before" },
        { "Backspace at the start and Delete at the end do nothing", "ab", 0, { backspaceKey, endKey, deleteKey }, "ab", 2, { 2, 2 }, "before" },
        { "Backspace and Delete inside", "abcd", 2, { backspaceKey, deleteKey }, "ad", 1, { 1, 1 }, "before" },
        { "Backspace removes a selection", "abcd", 3, { withMods (leftKey, shiftMod), withMods (leftKey, shiftMod), backspaceKey }, "ad", 1, { 1, 1 }, "before" },
        { "Ctrl+A then Ctrl+C", "hello", 2, { ctrl ('a'), ctrl ('c') }, "hello", 0, { 0, 5 }, "hello" },
        { "Ctrl+Insert copies", "hello", 5, { withMods (leftKey, shiftMod), ctrl (KeyPress::insertKey) }, "hello", 4, { 4, 5 }, "o" },
        { "Ctrl+X cuts", "hello", 5, { withMods (leftKey, shiftMod | ctrlMod), ctrl ('x') }, "", 0, { 0, 0 }, "hello" },
        { "Shift+Delete cuts", "hello", 0, { withMods (rightKey, shiftMod), shift (KeyPress::deleteKey) }, "ello", 0, { 0, 0 }, "h" },
        { "Ctrl+C without a selection copies nothing", "hello", 2, { ctrl ('c') }, "hello", 2, { 2, 2 }, "before" },
        { "Ctrl+V pastes over the selection", "hello", 5, { withMods (leftKey, shiftMod), ctrl ('v') }, "hellbefore", 10, { 10, 10 }, "before" },
        { "Shift+Insert pastes", "ab", 1, { shift (KeyPress::insertKey) }, "abeforeb", 7, { 7, 7 }, "before" },
    };
    for (const auto& row : rows)
        runRow (row);
}

TEST_F (KilnTextEditorKeys, PasteTrimsWhiteSpaceAndInsertsNothingWhenNothingIsLeft)
{
    focusField();
    field->setText ("ab");
    field->moveCaret (1, false);
    // White space of every kind used here is trimmed from both ends only; the rest goes in at the
    // caret between a and b.
    setClipboard (" \n\tmiddle line\nnext \r\n ");
    EXPECT_TRUE (press (ctrl ('v')));
    EXPECT_EQ (textOf(), "amiddle line\nnextb") << "inner line breaks stay";

    int changes = 0;
    // Connected after the first paste, so the count covers only the paste that has nothing left to
    // insert. That key is still used, but no change is signalled.
    field->textChanged.connect ([&changes] { ++changes; });
    setClipboard (" \n\t ");
    EXPECT_TRUE (press (ctrl ('v')));
    EXPECT_EQ (textOf(), "amiddle line\nnextb");
    EXPECT_EQ (changes, 0);
}

TEST_F (KilnTextEditorKeys, APasteFarBeyondTheLimitKeepsTheLeadingPart)
{
    focusField();
    // A euro sign first, then three million letters.
    setClipboard (juce::String::fromUTF8 ("\xe2\x82\xac") + juce::String::repeatedString ("q", 3'000'000));
    field->setText ("ab");
    // With two characters already present, the paste can add only the limit less two, and the euro
    // sign must land at index 2. This shows that the end of the clipboard text is dropped, not its
    // start.
    field->moveCaret (2, false);
    EXPECT_TRUE (press (ctrl ('v')));
    const auto limit = static_cast<int> (KilnTextEditorModel::maxTypedLength);
    EXPECT_EQ (field->getTotalNumChars(), limit);
    EXPECT_EQ (field->getTextInRange ({ 2, 3 }), juce::String::fromUTF8 ("\xe2\x82\xac"));
    EXPECT_EQ (field->getCaretPosition(), limit);

    // The key is still reported as used, although the full field takes no more.
    EXPECT_TRUE (press (KeyPress ('z', 0, 'z')));
    EXPECT_EQ (field->getTotalNumChars(), limit) << "typing at the limit inserts nothing";

    // The limit binds typing and pasting, while setText may go past it.
    field->setText (juce::String::repeatedString ("w", limit + 10));
    EXPECT_EQ (field->getTotalNumChars(), limit + 10) << "the owner's text is kept whole";
}

TEST_F (KilnTextEditorKeys, MaskedFieldsNeverReachTheClipboard)
{
    focusField();
    field->setMasked (true);
    // Split so that the c is not read as another hex digit of \x80. The count is 2 + 1 + 4 = 7
    // code points.
    field->setText (juce::String::fromUTF8 ("se\xf0\x9f\x98\x80"
                                            "cret"));
    EXPECT_EQ (field->getTotalNumChars(), 7) << "the emoji is one code point";
    setClipboard ("before");

    EXPECT_TRUE (press (ctrl ('a')));
    EXPECT_TRUE (press (ctrl ('c')));
    EXPECT_EQ (clipboard(), "before");
    // Ctrl+A still holds the whole text selected, so the cut empties the field while the clipboard
    // keeps its old content.
    EXPECT_TRUE (press (ctrl ('x')));
    EXPECT_EQ (textOf(), "") << "a cut only deletes";
    EXPECT_EQ (clipboard(), "before");

    field->setText ("ab");
    field->moveCaret (0, false);
    EXPECT_TRUE (press (withMods (rightKey, shiftMod)));
    // Shift+Delete is the other cut shortcut and must follow the same rule.
    EXPECT_TRUE (press (shift (KeyPress::deleteKey)));
    EXPECT_EQ (textOf(), "b");
    EXPECT_EQ (clipboard(), "before");
}

TEST_F (KilnTextEditorKeys, ReadOnlyFieldsTakeOnlyTheCopyKeysAndSelectAll)
{
    focusField();
    field->setText ("fixed");
    field->setReadOnly (true);
    // The owner can still place the caret in a read-only field; only the keys are refused.
    field->moveCaret (5, false);
    setClipboard ("before");

    // Refused means that keyPressed reports the key as unused, so it is left for others to handle.
    // Moves are refused along with edits, which is why the caret must still be at 5 below.
    for (const auto& refused : { KeyPress ('x', 0, 'x'), backspaceKey, deleteKey, leftKey, homeKey, ctrl ('v'), ctrl ('x'), shift (KeyPress::insertKey),
                                 shift (KeyPress::deleteKey), returnKey })
        EXPECT_FALSE (press (refused)) << refused.getTextDescription();
    EXPECT_EQ (textOf(), "fixed");
    EXPECT_EQ (field->getCaretPosition(), 5);

    EXPECT_TRUE (press (ctrl ('a')));
    EXPECT_TRUE (press (ctrl ('c')));
    EXPECT_EQ (clipboard(), "fixed");
    // A different text goes in first; otherwise the copy by Ctrl+Insert could not be told from the
    // one before. The selection made by Ctrl+A is still in place.
    setClipboard ("again");
    EXPECT_TRUE (press (ctrl (KeyPress::insertKey)));
    EXPECT_EQ (clipboard(), "fixed");
    EXPECT_FALSE (field->isTextInputActive());
}

TEST_F (KilnTextEditorKeys, ReturnAndEscapeEmitAndReportTheConsumeFlag)
{
    focusField();
    int returns = 0, escapes = 0;
    field->returnPressed.connect ([&returns] { ++returns; });
    field->escapePressed.connect ([&escapes] { ++escapes; });

    // Calls the field directly instead of going through the peer, so the result is the field's own
    // answer.
    EXPECT_TRUE (field->keyPressed (KeyPress (KeyPress::returnKey, 0, '\r')));
    EXPECT_TRUE (field->keyPressed (escapeKey));
    // The flag changes only the returned value: both signals are still emitted with it off, so
    // each count reaches 2.
    field->setConsumesReturnAndEscape (false);
    EXPECT_FALSE (field->keyPressed (KeyPress (KeyPress::returnKey, 0, '\r')));
    EXPECT_FALSE (field->keyPressed (escapeKey));
    EXPECT_EQ (returns, 2);
    EXPECT_EQ (escapes, 2);

    // Return with Shift or Ctrl held is not the field's key: it is left unused and emits nothing,
    // so the count stays at 2.
    for (const int mods : { shiftMod, ctrlMod })
        EXPECT_FALSE (field->keyPressed (KeyPress (KeyPress::returnKey, ModifierKeys (mods), '\r')));
    // Key code 10 with the character U+000B: a control character must be neither used nor
    // inserted.
    EXPECT_FALSE (field->keyPressed (KeyPress ('\t' + 1, 0, '\x0b')));
    EXPECT_EQ (returns, 2);
    EXPECT_EQ (textOf(), "") << "characters below U+0020 are never inserted";
}
