/*
 * Answers the text-input questions a JUCE host asks of the field (selection, caret, text in a
 * range, hit tests and bounds) by converting between JUCE's int ranges and the model's unsigned
 * code point positions. Reads go straight to the model or the laid-out boxes, while changes go
 * through moveCaret() and typeText(), the paths that keys use too.
 */
#include "gui/controls/texteditor/KilnTextEditor.h"

#include "gui/controls/texteditor/KilnCodePoints.h"

int KilnTextEditor::getTotalNumChars() const
{
    return static_cast<int> (model.length());
}

int KilnTextEditor::getCaretPosition() const
{
    return static_cast<int> (model.getCaret());
}

bool KilnTextEditor::isTextInputActive() const
{
    return ! readOnly && isEnabled();
}

juce::Range<int> KilnTextEditor::getHighlightedRegion() const
{
    const auto selection = model.getSelection();
    return { static_cast<int> (selection.start), static_cast<int> (selection.end) };
}

void KilnTextEditor::setHighlightedRegion (const juce::Range<int>& newRange)
{
    // The order matters: the first move collapses the selection at the start and the second
    // extends from there. Setting 2 to 5 therefore leaves the caret at 5.
    moveCaret (newRange.getStart(), false);
    moveCaret (newRange.getEnd(), true);
}

void KilnTextEditor::setTemporaryUnderlining (const juce::Array<juce::Range<int>>& ranges)
{
    underlined = ranges;
    updateCaret();
    markDirty();
}

juce::String KilnTextEditor::getTextInRange (const juce::Range<int>& range) const
{
    return fromCodePoints (model.textIn (toTextRange (range)));
}

void KilnTextEditor::insertTextAtCaret (const juce::String& textToInsert)
{
    typeText (textToInsert);
}

juce::Rectangle<int> KilnTextEditor::getCaretRectangleForCharIndex (int) const
{
    const auto caret = caretBox();
    return juce::Rectangle<float>::leftTopRightBottom (caret.left, caret.top, caret.right, caret.bottom).toNearestInt();
}

int KilnTextEditor::getCharIndexForPoint (juce::Point<int> point) const
{
    return static_cast<int> (positionAt (point.toFloat()));
}

juce::RectangleList<int> KilnTextEditor::getTextBounds (juce::Range<int> textRange) const
{
    // A range without a visible box gives an empty list, not a list holding an empty rectangle.
    const auto box = shiftedBox (toTextRange (textRange));
    if (box.isEmpty())
        return {};
    return juce::RectangleList<int> (juce::Rectangle<float>::leftTopRightBottom (box.left, box.top, box.right, box.bottom).toNearestInt());
}
