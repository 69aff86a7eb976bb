#pragma once

#include "gui/controls/texteditor/KilnTextMetrics.h"

#include <cstddef>
#include <string>

/** The state of a single-line text field without its drawing: the text as
    code points, the caret, one selection with the direction it is being
    extended in, and the horizontal scroll of the line inside the field.

    Every position is a code point, clamped to the text. Moving the caret
    with `extend` grows or shrinks the selection from the end the caret
    started at: Shift+Left from the end of a selection shrinks it from its
    end, and crossing the other end flips the direction.

    Typing and pasting insert at most up to `maxTypedLength` code points of
    text in all (the leading part of what is inserted is kept); text the
    owner sets is kept whole.

    @code
    KilnTextEditorModel model;
    model.setText (U"Preset 1");
    model.moveCaret (8, false);
    model.moveCaret (7, true);            // selects "1"
    model.insert (U"2");                  // "Preset 2", caret at 8
    model.scroll (metrics, fieldWidth);   // after laying the text out
    @endcode

    Threads: one at a time (the field's message thread).
*/
class KilnTextEditorModel
{
public:
    /** The most code points typing and pasting make the text hold. Laying
        out a line this long and placing the caret stays well inside a frame
        of the editor's render loop. */
    static constexpr std::size_t maxTypedLength = 4096;

    static constexpr float leftInset = 7; ///< where an unscrolled line starts
    static constexpr float topInset = 3;  ///< the line's offset from the field's top
    static constexpr float margin = 2;    ///< between the widget's edge and the field's frame
    static constexpr float caretWidth = 2;

    //==============================================================================
    /** Replaces the whole text, unlimited; the caret and the selection are
        clamped to it. */
    void setText (std::u32string newText);
    const std::u32string& getText() const noexcept { return text; }
    std::size_t length() const noexcept { return text.size(); }

    std::size_t getCaret() const noexcept { return caret; }
    KilnTextRange getSelection() const noexcept { return selection; }
    bool hasSelection() const noexcept { return ! selection.isEmpty(); }
    std::u32string selectedText() const;
    std::u32string textIn (KilnTextRange range) const;

    /** 0 none, 1 the caret is at the selection's start, 2 at its end. */
    int getDragDirection() const noexcept { return dragDirection; }

    //==============================================================================
    /** Moves the caret; without `extend` the selection collapses to it, with
        it the selection runs from the end the caret left to the caret. */
    void moveCaret (std::size_t position, bool extend);

    /** Sets the caret without touching the selection (a click's release). */
    void placeCaret (std::size_t position);

    /** Replaces the selection with `inserted` (unlimited) and collapses the
        selection behind it. */
    void insert (const std::u32string& inserted);

    /** insert() of the leading part of `inserted` that keeps the text within
        maxTypedLength (nothing when the text is already that long; a
        selection is still replaced). */
    void insertTyped (const std::u32string& inserted);

    /** Removes the selection. */
    void deleteSelection();

    /** Removes the selection, or the character before the caret. */
    void deleteBackward();

    /** Removes the selection, or the character after the caret. */
    void deleteForward();

    /** Selects the whole text with the caret at its start. */
    void selectAll();

    /** Clears the drag direction and collapses the selection at the start. */
    void resetToStart();

    //==============================================================================
    /** The x of the right edge of the character before the caret in the
        laid-out line (0 at the start or without text). */
    float caretX (const KilnTextMetrics& metrics) const;

    /** Scrolls the line so the caret stays inside a field `fieldWidth`
        wide, leftInset + 2 x margin inside its right edge; a line that ends
        before that edge is moved back right until its end sits there or, when
        it fits, its start sits at leftInset. */
    void scroll (const KilnTextMetrics& metrics, float fieldWidth);

    float getOffsetX() const noexcept { return offsetX; }

    /** The start of the word that holds the character before the caret (0
        without text). */
    std::size_t wordStartBeforeCaret (const KilnTextMetrics& metrics) const;

    /** The end of the word at the caret (the text's end without a layout). */
    std::size_t wordEndAtCaret (const KilnTextMetrics& metrics) const;

private:
    std::size_t clamped (std::size_t position) const noexcept { return position < text.size() ? position : text.size(); }

    std::u32string text;
    std::size_t caret = 0;
    KilnTextRange selection;
    int dragDirection = 0;
    float offsetX = leftInset;
};
