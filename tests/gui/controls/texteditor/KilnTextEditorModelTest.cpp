// The text field's caret, selection and scroll rules over a line whose
// characters are each 10 pixels wide.

#include "gui/controls/texteditor/KilnTextEditorModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tests drive KilnTextEditorModel without a window or a font: MonospacedLine plays the
// laid-out text, so a caret position times 10 is its x and every expected number can be worked out
// by hand. The model and the line each hold their own text and do not know of one another. A test
// that scrolls or moves by words must therefore pass a line that fits the model's text, and call
// scroll after an edit or caret move before it reads the offset.
constexpr float glyphWidth = 10;

/** A laid-out line of equally wide characters; words are split at spaces. */
class MonospacedLine final : public KilnTextMetrics
{
public:
    explicit MonospacedLine (std::u32string shown) : text (std::move (shown)) {}

    bool isEmpty() const override { return text.empty(); }
    float textWidth() const override { return glyphWidth * static_cast<float> (text.size()); }
    // A range is cut to the text: in "abc", { 1, 50 } gives a box from x 10 to 30. An empty range,
    // or one starting at or past the end, has no box at all.
    std::optional<KilnTextBox> firstBox (KilnTextRange range) const override
    {
        if (range.isEmpty() || range.start >= text.size())
            return std::nullopt;
        return KilnTextBox { glyphWidth * static_cast<float> (range.start), 0, glyphWidth * static_cast<float> (std::min (range.end, text.size())), 17 };
    }
    // Adding a half rounds to the nearest gap between characters: x 14 gives 1.9 and so position
    // 1, x 15 gives 2. Negative x is raised to 0 before the cast, because converting a negative
    // float to an unsigned type is undefined.
    std::size_t positionAt (float x, float) const override
    {
        return std::min (text.size(), static_cast<std::size_t> (std::max (0.0f, x / glyphWidth + 0.5f)));
    }
    // A run of spaces counts as a word of its own: in "one two  three", position 7 gives { 7, 9 }.
    KilnTextRange wordAround (std::size_t position) const override
    {
        if (text.empty())
            return {};
        // The end of the text belongs to the last word. The subtraction cannot wrap, since empty
        // text has already returned.
        position = std::min (position, text.size() - 1);
        const bool space = text[position] == U' ';
        std::size_t start = position, end = position;
        while (start > 0 && (text[start - 1] == U' ') == space)
            --start;
        // The character at the position matches itself, so the result holds at least one
        // character.
        while (end < text.size() && (text[end] == U' ') == space)
            ++end;
        return { start, end };
    }

    std::u32string text;
};

// The text goes in first because the caret is clamped to it; a move without extending leaves no
// selection.
KilnTextEditorModel modelWith (const std::u32string& text, std::size_t caret)
{
    KilnTextEditorModel model;
    model.setText (text);
    model.moveCaret (caret, false);
    return model;
}
} // namespace

TEST (KilnTextEditorModel, PositionsAreClampedToTheText)
{
    auto model = modelWith (U"abc", 99);
    EXPECT_EQ (model.getCaret(), 3u);
    // The caret was held at 3, not 99, so 3 is the fixed end of this selection.
    model.moveCaret (1, true);
    EXPECT_EQ (model.getSelection(), (KilnTextRange { 1, 3 }));

    // The old selection ended at 3, past the new text, so the model must pull it back to length 1.
    model.setText (U"a");
    EXPECT_EQ (model.getCaret(), 1u);
    EXPECT_EQ (model.getSelection(), (KilnTextRange { 1, 1 }));
    EXPECT_EQ (model.textIn ({ 0, 50 }), U"a");
}

TEST (KilnTextEditorModel, ExtendingShrinksFromTheEndTheCaretStartedAtAndFlipsAcrossTheAnchor)
{
    struct Step
    {
        std::size_t to;
        KilnTextRange selection;
        // 0 without a drag, 1 when the start of the selection moves, 2 when its end does. It stays
        // 2 when the selection shrinks to nothing on the anchor.
        int direction;
    };
    // "abcdef": select 1..4 by moving right from 1, then walk left past the anchor and back.
    auto model = modelWith (U"abcdef", 1);
    const std::vector<Step> steps {
        { 4, { 1, 4 }, 2 }, // grows at the end
        { 3, { 1, 3 }, 2 }, // Shift+Left from the end shrinks it from the end
        { 1, { 1, 1 }, 2 },
        { 0, { 0, 1 }, 1 }, // crossing the anchor flips the direction
        { 2, { 1, 2 }, 2 }, // and back again
    };
    for (const auto& step : steps)
    {
        // Each step goes on from the state the one before it left, so the rows cannot be
        // reordered.
        model.moveCaret (step.to, true);
        EXPECT_EQ (model.getCaret(), step.to);
        EXPECT_EQ (model.getSelection(), step.selection) << "to " << step.to;
        EXPECT_EQ (model.getDragDirection(), step.direction) << "to " << step.to;
    }
    model.moveCaret (5, false);
    EXPECT_EQ (model.getDragDirection(), 0);
    EXPECT_FALSE (model.hasSelection());
}

TEST (KilnTextEditorModel, SelectAllLeavesTheCaretAtTheStart)
{
    auto selectAll = modelWith (U"hello", 2);
    selectAll.selectAll();
    EXPECT_EQ (selectAll.getCaret(), 0u);
    EXPECT_EQ (selectAll.getSelection(), (KilnTextRange { 0, 5 }));
    selectAll.moveCaret (1, true); // Shift+Right from the start shrinks from the start
    EXPECT_EQ (selectAll.getSelection(), (KilnTextRange { 1, 5 }));
}

TEST (KilnTextEditorModel, InsertingReplacesTheSelectionAndDeletingTakesOneCharacterAtTheEnds)
{
    auto model = modelWith (U"Preset 1", 8);
    // This selects the "1" backwards; inserting two characters at 7 then puts the caret at 9.
    model.moveCaret (7, true);
    model.insert (U"22");
    EXPECT_EQ (model.getText(), U"Preset 22");
    EXPECT_EQ (model.getCaret(), 9u);
    EXPECT_FALSE (model.hasSelection());

    model.deleteForward(); // at the end: nothing
    EXPECT_EQ (model.getText(), U"Preset 22");
    model.deleteBackward();
    EXPECT_EQ (model.getText(), U"Preset 2");

    model.moveCaret (0, false);
    model.deleteBackward(); // at the start: nothing
    model.deleteForward();
    EXPECT_EQ (model.getText(), U"reset 2");
    EXPECT_EQ (model.getCaret(), 0u);
}

TEST (KilnTextEditorModel, TypingStopsAtTheLimitKeepingTheLeadingPartWhileSetTextIsKeptWhole)
{
    const auto limit = KilnTextEditorModel::maxTypedLength;
    // The requested caret lies past the text and is clamped to its end, leaving room for exactly
    // three more characters.
    auto model = modelWith (std::u32string (limit - 3, U'x'), limit);
    model.insertTyped (U"abcdef");
    EXPECT_EQ (model.length(), limit);
    EXPECT_EQ (model.getText().substr (limit - 3), U"abc");
    EXPECT_EQ (model.getCaret(), limit);

    model.insertTyped (U"z");
    EXPECT_EQ (model.length(), limit) << "a full text takes nothing more";

    // Replacing two characters frees two places, so two of the three emoji fit; each is a single
    // char32_t and counts once.
    model.moveCaret (0, false);
    model.moveCaret (2, true);
    model.insertTyped (U"\U0001F600\U0001F600\U0001F600");
    EXPECT_EQ (model.length(), limit) << "a replaced selection makes room";
    EXPECT_EQ (model.getText().substr (0, 3), U"\U0001F600\U0001F600x");

    model.setText (std::u32string (limit * 3, U'y'));
    EXPECT_EQ (model.length(), limit * 3);
}

TEST (KilnTextEditorModel, ScrollKeepsTheCaretInsideAndScrollsBackWhenDeleting)
{
    // Field 100 wide: A = 100 - 2 x 2 - 7 = 89, the caret's right limit.
    constexpr float fieldWidth = 100;
    KilnTextEditorModel model;
    std::u32string typed;
    for (int i = 0; i < 12; ++i)
    {
        typed += U'm';
        // Inserting moves the caret along with the text, so it is at the end at each scroll.
        model.insert (U"m");
        model.scroll (MonospacedLine (typed), fieldWidth);
        const float caretOnScreen = model.getOffsetX() + model.caretX (MonospacedLine (typed));
        // Eight characters end at 7 + 80 = 87 and still fit; with nine the offset becomes 89 - 90
        // = -1.
        if (typed.size() * glyphWidth + 7 <= 89)
            EXPECT_EQ (model.getOffsetX(), 7) << typed.size();
        else
            EXPECT_EQ (caretOnScreen, 89) << "the caret stays 7 + 2 x margin inside the right edge";
    }
    EXPECT_EQ (model.getOffsetX(), 89 - 120);

    // Deleting back: the text's end stays at the right limit until all fits.
    model.deleteBackward();
    typed.pop_back();
    model.scroll (MonospacedLine (typed), fieldWidth);
    // With 11 characters the offset is -21. Had it stayed at -31, the text would end at 79 and
    // leave a gap on the right.
    EXPECT_EQ (model.getOffsetX() + 110, 89);
    while (typed.size() > 5)
    {
        model.deleteBackward();
        typed.pop_back();
        model.scroll (MonospacedLine (typed), fieldWidth);
    }
    EXPECT_EQ (model.getOffsetX(), 7) << "once it fits the start sits at the left inset";

    model.moveCaret (0, false);
    model.scroll (MonospacedLine (typed), fieldWidth);
    EXPECT_EQ (model.getOffsetX(), 7);
    // Only the line is empty here, the model still holds five characters.
    model.scroll (MonospacedLine (U""), fieldWidth);
    EXPECT_EQ (model.getOffsetX(), 7);
}

TEST (KilnTextEditorModel, ScrollingLeftBringsACaretBeforeTheLeftInsetBack)
{
    auto model = modelWith (std::u32string (30, U'w'), 30);
    const MonospacedLine line (model.getText());
    model.scroll (line, 100);
    EXPECT_EQ (model.getOffsetX(), 89 - 300);
    // At offset -211 this caret would be at -191. The offset rises only to -13, just enough to
    // show it, not back to 7.
    model.moveCaret (2, false);
    model.scroll (line, 100);
    EXPECT_EQ (model.getOffsetX() + 20, 7) << "the caret comes back to the left inset";
}

TEST (KilnTextEditorModel, WordMovesUseTheLayoutsWords)
{
    const std::u32string text = U"one two  three";
    const MonospacedLine line (text);
    struct Case
    {
        std::size_t caret, wordStart, wordEnd;
    };
    // The start is that of the word holding the character before the caret, the end that of the
    // word at the caret. At 3, on the first space, this gives 0 and 4; at 9, before "three", the
    // start is 7, where the two spaces begin.
    for (const auto& c : std::vector<Case> { { 0, 0, 3 }, { 2, 0, 3 }, { 3, 0, 4 }, { 5, 4, 7 }, { 9, 7, 14 }, { 14, 9, 14 } })
    {
        const auto model = modelWith (text, c.caret);
        EXPECT_EQ (model.wordStartBeforeCaret (line), c.wordStart) << c.caret;
        EXPECT_EQ (model.wordEndAtCaret (line), c.wordEnd) << c.caret;
    }
    // Nothing lies before position 0, so the start must stay there rather than wrap below zero.
    EXPECT_EQ (modelWith (U"", 0).wordStartBeforeCaret (MonospacedLine (U"")), 0u);
    EXPECT_EQ (modelWith (U"abc", 1).wordEndAtCaret (MonospacedLine (U"")), 3u) << "without a layout: the end";
}
