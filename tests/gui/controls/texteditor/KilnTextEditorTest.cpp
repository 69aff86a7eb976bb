// The text field's pointer, focus, context menu, input-method target,
// placeholder and masked layout, and its scrolling, on a field in a
// desktop window.

#include "TextEditorFixture.h"

#include "gui/controls/texteditor/KilnParagraphMetrics.h"
#include "support/RasterCanvas.h"

#include <vector>

using namespace swivel_test;

namespace
{
using TextEditorTest = TextEditorFixture;

/** The laid-out line's width, 0 without text. */
float shownWidth (const KilnTextEditor& field)
{
    // Both the laid-out text and its paragraph may be missing; either case counts as width 0, so
    // that tests can compare widths directly.
    const auto text = field.getLaidOutText();
    return text != nullptr && text->getParagraph() != nullptr ? text->getParagraph()->getLongestLine() : 0.0f;
}

// A plain copy of what a menu item shows. The defaulted comparison lets whole menus be compared as
// vectors, order included.
struct MenuEntry
{
    int id;
    std::string text;
    bool enabled;
    bool operator== (const MenuEntry&) const = default;
};

// Separators become { 0, "-", false }, whatever their own id, so expected lists can write them the
// same way. The iterator does not enter submenus.
std::vector<MenuEntry> entriesOf (const juce::PopupMenu& menu)
{
    std::vector<MenuEntry> entries;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (item.isSeparator)
            entries.push_back ({ 0, "-", false });
        else
            entries.push_back ({ item.itemID, item.text.toStdString(), item.isEnabled });
    }
    return entries;
}

// GoogleTest finds this by argument lookup, so it must stay in the namespace of MenuEntry; a
// failed comparison then prints readable entries instead of bytes.
void PrintTo (const MenuEntry& entry, std::ostream* os)
{
    *os << entry.id << " " << entry.text << (entry.enabled ? "" : " (disabled)");
}
} // namespace

TEST_F (TextEditorTest, ThePlaceholderShowsOnlyWhileTheEmptyFieldIsUnfocused)
{
    field->setPlaceholder ("Name", 0xffff0000);
    EXPECT_GT (shownWidth (*field), 10);

    focusField();
    EXPECT_EQ (shownWidth (*field), 0) << "focus hides it";

    // Focus really moves to another component in the window, so the field hears of the loss
    // through JUCE and not through a direct call.
    sink.grabKeyboardFocus();
    EXPECT_GT (shownWidth (*field), 10) << "losing focus shows it again";

    RasterCanvas canvas (200, 30);
    field->getPainter().paint (canvas.canvas());
    // Glyph edges are blended with what is behind them, so a single nearly opaque and clearly red
    // pixel is enough.
    bool red = false;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 200; ++x)
            red = red || (canvas.alpha (x, y) > 200 && canvas.red (x, y) > 200 && canvas.green (x, y) < 60);
    EXPECT_TRUE (red) << "drawn in the placeholder colour";
}

TEST_F (TextEditorTest, MaskedTextShowsOneBulletPerCodePoint)
{
    field->setMasked (true);
    field->setText ("ab");
    const float twoBullets = shownWidth (*field);
    // This is two code points but five bytes in UTF-8 and three units in UTF-16; counting either
    // of those would give too many bullets.
    field->setText (juce::String::fromUTF8 ("a\xf0\x9f\x98\x80"));
    EXPECT_FLOAT_EQ (shownWidth (*field), twoBullets) << "a character outside the BMP gives one bullet";
    // A third character must widen the line, otherwise the equality above would also hold for a
    // width that never changes.
    field->setText ("abc");
    EXPECT_GT (shownWidth (*field), twoBullets);
}

TEST_F (TextEditorTest, DoubleClickSelectsTheWordAndTripleClickEverything)
{
    focusField();
    field->setText ("alpha beta gamma");
    // The box of "e" in "beta" lies well inside the word, so the click does not depend on how
    // positions round at its edges.
    clickAt (middleOf (7, 8), 2);
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (6, 10));
    EXPECT_EQ (field->getCaretPosition(), 6);

    clickAt (middleOf (1, 2), 3);
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 16));

    // Without text there is no box to aim at, hence the fixed point; a double click must cope with
    // finding no word.
    field->setText ("");
    clickAt ({ 50, 15 }, 2);
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 0));
}

TEST_F (TextEditorTest, ClicksPlaceTheCaretShiftClicksAndDragsSelect)
{
    focusField();
    field->setText ("alpha beta");
    // Six pixels right of the middle of "p" is near its right edge. Which side of the character
    // wins depends on the font, so both 2 and 3 are accepted and the result is kept as the anchor
    // for the Shift click.
    clickAt (middleOf (2, 3) + juce::Point<float> (6, 0));
    const int clicked = field->getCaretPosition();
    EXPECT_GE (clicked, 2);
    EXPECT_LE (clicked, 3);

    clickAt (middleOf (8, 9) + juce::Point<float> (6, 0), 1, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (field->getHighlightedRegion().getStart(), clicked);
    EXPECT_GE (field->getHighlightedRegion().getEnd(), 8);

    // The drag starts left of the middle of the first character and ends right of the middle of
    // the fifth, so the ends round outwards to 0 and 5.
    const auto from = middleOf (0, 1) - juce::Point<float> (4, 0), to = middleOf (4, 5) + juce::Point<float> (6, 0);
    // Press, drag and release carry the same press point and time, as the events of one gesture
    // do.
    field->mouseDown (mouseEventOn (*field, from, juce::ModifierKeys::leftButtonModifier, 2000, from, 2000));
    field->mouseDrag (mouseEventOn (*field, to, juce::ModifierKeys::leftButtonModifier, 2050, from, 2000, 1, true));
    field->mouseUp (mouseEventOn (*field, to, {}, 2100, from, 2000, 1, true));
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 5));
}

TEST_F (TextEditorTest, SelectAllOnFocusSelectsWithTheCaretAtTheEndAndIgnoresThePointer)
{
    field->setText ("preset");
    // This must be set before the field is focused, because gaining the focus is what selects the
    // text.
    field->setSelectAllOnFocus (true);
    focusField();
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 6));
    EXPECT_EQ (field->getCaretPosition(), 6);

    // Neither a single nor a double click may move the caret or narrow the selection in this mode.
    clickAt (middleOf (2, 3));
    clickAt (middleOf (2, 3), 2);
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 6));
    EXPECT_EQ (field->getCaretPosition(), 6);

    sink.grabKeyboardFocus();
    EXPECT_EQ (field->getCaretPosition(), 0) << "losing focus puts the caret at the start";
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 0));
}

TEST_F (TextEditorTest, TheContextMenuFollowsTheModes)
{
    using M = MenuEntry;
    // Has to equal what entriesOf writes for a separator.
    const M separator { 0, "-", false };
    struct Case
    {
        const char* what;
        bool masked, readOnly, selected;
        std::vector<MenuEntry> entries;
    };
    // In the plain rows the selection changes only whether Copy is enabled. Masking removes Cut
    // and Copy altogether, so the hidden text cannot reach the clipboard through the menu, while
    // read-only keeps the editing items but disables them.
    const std::vector<Case> cases {
        { "plain, nothing selected", false, false, false, { M { 4099, "Cut", true }, M { 4100, "Copy", false }, M { 4101, "Paste", true }, M { 4098, "Delete", true }, separator, M { 4102, "Select All", true } } },
        { "plain, selected", false, false, true, { M { 4099, "Cut", true }, M { 4100, "Copy", true }, M { 4101, "Paste", true }, M { 4098, "Delete", true }, separator, M { 4102, "Select All", true } } },
        { "masked", true, false, true, { M { 4101, "Paste", true }, M { 4098, "Delete", true }, separator, M { 4102, "Select All", true } } },
        { "read-only", false, true, true, { M { 4099, "Cut", false }, M { 4100, "Copy", true }, M { 4101, "Paste", false }, M { 4098, "Delete", false }, separator, M { 4102, "Select All", true } } },
    };
    for (const auto& c : cases)
    {
        // A new editor for each case keeps the modes of one row out of the next.
        KilnTextEditor editor;
        editor.setText ("words");
        editor.setMasked (c.masked);
        editor.setReadOnly (c.readOnly);
        if (c.selected)
            editor.selectAll();
        EXPECT_EQ (entriesOf (editor.makeContextMenu()), c.entries) << c.what;
    }
}

TEST_F (TextEditorTest, MenuResultsRunTheirActions)
{
    struct Case
    {
        int item;
        std::string text, clipboard;
    };
    // The last row is the result JUCE gives for a menu closed without a choice, which must change
    // neither the text nor the clipboard.
    for (const auto& c : std::vector<Case> { { KilnTextEditor::copyItem, "one two", "two" },
                                             { KilnTextEditor::cutItem, "one ", "two" },
                                             { KilnTextEditor::pasteItem, "one pasted", "pasted" },
                                             { KilnTextEditor::deleteItem, "one ", "pasted" },
                                             { 0, "one two", "pasted" } })
    {
        // Copy and Cut overwrite the clipboard, and most items change the text, so both are set
        // again for each case.
        setClipboard ("pasted");
        field->setText ("one two");
        // Moving from 7 back to 4 selects "two" with the caret at its start.
        field->moveCaret (7, false);
        field->moveCaret (4, true);
        field->performMenuItem (c.item);
        EXPECT_EQ (textOf(), c.text) << c.item;
        EXPECT_EQ (clipboard(), c.clipboard) << c.item;
    }
    // The last case left "one two" untouched, so everything is 0 to 7.
    field->performMenuItem (KilnTextEditor::selectAllItem);
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, 7));
}

TEST_F (TextEditorTest, TheInputMethodTargetWorksInCodePoints)
{
    focusField();
    // The literal is split because a hex escape takes in all the hex digits that follow, and b and
    // c are such digits.
    field->setText (juce::String::fromUTF8 ("a\xf0\x9f\x98\x80"
                                            "bc"));
    EXPECT_EQ (field->getTotalNumChars(), 4);
    field->setHighlightedRegion ({ 1, 3 });
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (1, 3));
    EXPECT_EQ (field->getTextInRange ({ 1, 3 }), juce::String::fromUTF8 ("\xf0\x9f\x98\x80"
                                                                         "b"));

    // The insertion replaces the selected emoji and "b" with one character, so the caret goes from
    // 1 to 2.
    field->insertTextAtCaret (juce::String::fromUTF8 ("\xc3\xbc"));
    EXPECT_EQ (textOf(), "a\xc3\xbc"
                         "c");
    EXPECT_EQ (field->getCaretPosition(), 2);

    EXPECT_TRUE (field->getPainter().data.staged().underline.isEmpty());
    field->setTemporaryUnderlining ({ juce::Range<int> (0, 2) });
    const auto underline = field->getPainter().data.staged().underline.getBounds();
    // Text boxes are in whole pixels and the underline is not, hence the tolerance of 1.
    const auto box = field->getTextBounds ({ 0, 2 }).getBounds();
    EXPECT_NEAR (underline.left(), static_cast<float> (box.getX()), 1);
    EXPECT_NEAR (underline.bottom(), static_cast<float> (box.getBottom()), 1);
    EXPECT_NEAR (underline.height(), 2, 0.01);

    // The index passed is 0 but the caret is at 2: the field answers with the rectangle of its
    // current caret, whose centre therefore maps back to 2.
    const auto caret = field->getCaretRectangleForCharIndex (0);
    EXPECT_EQ (caret.getWidth(), 2);
    EXPECT_EQ (caret.getHeight(), 30 - 2 * 2 - 6);
    EXPECT_EQ (field->getCharIndexForPoint (caret.getCentre()), 2);
    EXPECT_TRUE (field->getTextBounds ({ 3, 3 }).isEmpty());

    sink.grabKeyboardFocus();
    EXPECT_TRUE (field->getPainter().data.staged().underline.isEmpty()) << "focus loss clears the underlining";
}

TEST_F (TextEditorTest, HebrewAndMixedTextGiveBoxesInVisualOrder)
{
    focusField();
    field->setText (juce::String::fromUTF8 ("ab \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d cd"));
    EXPECT_EQ (field->getTotalNumChars(), 10);
    // Positions are in logical order: "ab" is 0 to 2, the Hebrew letters 3 to 7 and "cd" 8 to 10.
    // On screen the Hebrew run goes right to left, so its last letter comes next to the Latin
    // start.
    const auto latin = field->getTextBounds ({ 0, 2 }).getBounds();
    const auto first = field->getTextBounds ({ 3, 4 }).getBounds();
    const auto last = field->getTextBounds ({ 6, 7 }).getBounds();
    const auto tail = field->getTextBounds ({ 8, 10 }).getBounds();
    ASSERT_FALSE (first.isEmpty());
    EXPECT_LT (latin.getRight(), last.getX() + 1);
    EXPECT_GT (first.getX(), last.getX()) << "the first Hebrew letter sits right of the last";
    EXPECT_GT (tail.getX(), first.getX());

    // The whole Hebrew word is selected; while a selection exists the staged record shows no
    // caret.
    field->setHighlightedRegion ({ 3, 7 });
    const auto& record = field->getPainter().data.staged();
    EXPECT_FALSE (record.selection.isEmpty());
    EXPECT_FALSE (record.caretVisible);
    // Position 10, after the last character, is a valid caret place too. Each plain move drops the
    // selection and brings the caret back.
    for (int position = 0; position <= 10; ++position)
    {
        field->moveCaret (position, false);
        EXPECT_EQ (field->getCaretPosition(), position);
        EXPECT_TRUE (field->getPainter().data.staged().caretVisible);
    }
}

TEST_F (TextEditorTest, TypingPastTheRightEdgeScrollsAndDeletingScrollsBack)
{
    focusField();
    // Field 200 wide: the caret's right limit is 200 - 2 x 2 - 7 = 189.
    for (int i = 0; i < 40; ++i)
        press (juce::KeyPress ('m', 0, 'm'));
    // The argument does not choose a character: this is the current caret, after all 40 letters.
    EXPECT_EQ (field->getCaretRectangleForCharIndex (0).getX(), 189);
    EXPECT_LT (field->getPainter().data.staged().offsetX, 0);

    while (field->getTotalNumChars() > 3)
    {
        press (backspaceKey);
        // The record is fetched again after each key, so the offset and the width belong to the
        // same text.
        const auto& record = field->getPainter().data.staged();
        const float end = record.offsetX + shownWidth (*field);
        // The text starts at 7 and may reach 189, so up to 182 pixels fit without scrolling.
        if (shownWidth (*field) > 189 - 7)
            ASSERT_NEAR (end, 189, 0.01) << "the text's end stays at the right limit";
        else
            ASSERT_EQ (record.offsetX, 7) << "once all fits, its start sits at the left inset";
    }
}

TEST_F (TextEditorTest, ReadOnlyPublishesNoCaret)
{
    focusField();
    field->setText ("view");
    EXPECT_TRUE (field->getPainter().data.staged().caretVisible);
    // The staged record changes with the call itself; no frame has to be painted first.
    field->setReadOnly (true);
    EXPECT_FALSE (field->getPainter().data.staged().caretVisible);
}
