/*
 * Keeps text, caret, selection and scroll consistent through each edit. Deletions and typing all
 * end in insert(), which replaces the selection, so a deletion is an insertion of nothing over a
 * range chosen first. Layout is not stored here: the scroll and word functions take metrics, which
 * must describe the current text for their results to fit it.
 */
#include "gui/controls/texteditor/KilnTextEditorModel.h"

#include <algorithm>

namespace
{
KilnTextRange orderedRange (std::size_t a, std::size_t b)
{
    return { std::min (a, b), std::max (a, b) };
}

std::size_t distanceBetween (std::size_t a, std::size_t b)
{
    return a > b ? a - b : b - a;
}
} // namespace

void KilnTextEditorModel::setText (std::u32string newText)
{
    text = std::move (newText);
    // Clamping measures the new text, so the text has to be replaced first.
    caret = clamped (caret);
    selection = { clamped (selection.start), clamped (selection.end) };
}

std::u32string KilnTextEditorModel::selectedText() const
{
    return textIn (selection);
}

std::u32string KilnTextEditorModel::textIn (KilnTextRange range) const
{
    const auto start = clamped (range.start);
    const auto end = clamped (range.end);
    return start < end ? text.substr (start, end - start) : std::u32string();
}

void KilnTextEditorModel::moveCaret (std::size_t position, bool extend)
{
    caret = clamped (position);
    if (! extend)
    {
        dragDirection = 0;
        selection = { caret, caret };
        return;
    }

    // A fresh extension starts from an empty selection, so the distances tie and 2 is chosen; the
    // step below corrects it for a move left. From 8 to 7, the caret lies before the start, the
    // direction becomes 1 and the selection 7 to 8.
    if (dragDirection == 0)
        dragDirection = distanceBetween (caret, selection.start) < distanceBetween (caret, selection.end) ? 1 : 2;

    if (dragDirection == 1)
    {
        // The selection's other end is the anchor. With 5 to 8 held at 8, moving the caret to 10
        // flips the direction and selects 8 to 10.
        if (caret >= selection.end)
            dragDirection = 2;
        selection = orderedRange (caret, selection.end);
    }
    else
    {
        if (caret < selection.start)
            dragDirection = 1;
        selection = orderedRange (caret, selection.start);
    }
}

void KilnTextEditorModel::placeCaret (std::size_t position)
{
    caret = clamped (position);
}

void KilnTextEditorModel::insert (const std::u32string& inserted)
{
    // The insertion point is the selection, not the caret, and the two can differ after
    // placeCaret().
    const auto start = clamped (selection.start);
    const auto end = std::max (start, clamped (selection.end));
    text.replace (start, end - start, inserted);
    dragDirection = 0;
    caret = start + inserted.size();
    selection = { caret, caret };
}

void KilnTextEditorModel::insertTyped (const std::u32string& inserted)
{
    // The selected part is about to go, so it frees room: 4090 code points with 10 selected keep
    // 4080 and leave room for 16.
    const auto kept = text.size() - selection.length();
    const auto room = kept < maxTypedLength ? maxTypedLength - kept : 0;
    insert (inserted.size() <= room ? inserted : inserted.substr (0, room));
}

void KilnTextEditorModel::deleteSelection()
{
    caret = selection.end;
    insert ({});
}

void KilnTextEditorModel::deleteBackward()
{
    if (selection.isEmpty() && caret > 0)
        selection = { caret - 1, caret };
    deleteSelection();
}

void KilnTextEditorModel::deleteForward()
{
    if (selection.isEmpty() && caret < text.size())
        selection = { caret, caret + 1 };
    deleteSelection();
}

void KilnTextEditorModel::selectAll()
{
    // Starting at the end makes it the anchor, so extending to 0 leaves the caret at the start.
    moveCaret (text.size(), false);
    moveCaret (0, true);
}

void KilnTextEditorModel::resetToStart()
{
    moveCaret (0, false);
}

float KilnTextEditorModel::caretX (const KilnTextMetrics& metrics) const
{
    if (caret == 0 || metrics.isEmpty())
        return 0;
    const auto box = metrics.firstBox ({ caret - 1, caret });
    return box.has_value() ? box->right : 0.0f;
}

void KilnTextEditorModel::scroll (const KilnTextMetrics& metrics, float fieldWidth)
{
    if (metrics.isEmpty())
    {
        offsetX = leftInset;
        return;
    }

    const float c = caretX (metrics);
    const float w = metrics.textWidth();
    const float a = fieldWidth - 2 * margin - leftInset;
    if (offsetX + c > a)
        offsetX = a - c;
    else if (offsetX + c < leftInset)
        offsetX = leftInset - c;
    else if (offsetX + w < a)
        offsetX = w > a - leftInset ? a - w : leftInset;
}

std::size_t KilnTextEditorModel::wordStartBeforeCaret (const KilnTextMetrics& metrics) const
{
    if (text.empty() || caret == 0 || metrics.isEmpty())
        return 0;
    // Looking at the character before the caret lets a repeated jump leave the word it has just
    // reached the start of.
    return metrics.wordAround (caret - 1).start;
}

std::size_t KilnTextEditorModel::wordEndAtCaret (const KilnTextMetrics& metrics) const
{
    if (metrics.isEmpty())
        return text.size();
    return std::max (caret, metrics.wordAround (caret).end);
}
