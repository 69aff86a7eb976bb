/*
 * Maps mouse input to caret moves, selections and the context menu. A press places the caret,
 * dragging extends the selection from there, and a release without a drag settles the caret. A
 * press that opens the menu sets popupClick, which keeps the rest of that gesture from touching
 * the selection. While selectAllOnFocus is set, the four mouse handlers do nothing.
 */
#include "gui/controls/texteditor/KilnTextEditor.h"

namespace
{
constexpr int contextMenuItemHeight = 22;

void textEditorMenuFinished (int result, KilnTextEditor* editor)
{
    // The result is 0 when the menu closes without a choice, and the editor is null if it was
    // deleted while the menu was open.
    if (editor != nullptr && result != 0)
        editor->performMenuItem (result);
}
} // namespace

std::size_t KilnTextEditor::positionAt (juce::Point<float> point) const
{
    const float m = KilnTextEditorModel::margin;
    // Undoes the drawing offsets to get layout coordinates: with offset 7 and margin 2, a point at
    // x 29 is 20 into the line.
    return metrics->positionAt (point.x - (model.getOffsetX() + m), point.y - (KilnTextEditorModel::topInset + m));
}

void KilnTextEditor::mouseDown (const juce::MouseEvent& event)
{
    if (selectAllOnFocus)
        return;
    popupClick = event.mods.isPopupMenu();
    if (popupClick)
    {
        showContextMenu();
        return;
    }
    moveCaret (static_cast<int> (positionAt (event.position)), event.mods.isShiftDown());
}

void KilnTextEditor::mouseDrag (const juce::MouseEvent& event)
{
    if (selectAllOnFocus || popupClick)
        return;
    moveCaret (static_cast<int> (positionAt (event.position)), true);
}

void KilnTextEditor::mouseUp (const juce::MouseEvent& event)
{
    if (selectAllOnFocus || popupClick || event.mouseWasDraggedSinceMouseDown())
        return;
    // Sets the caret alone, so a range selected by a Shift+click survives the release.
    model.placeCaret (positionAt (event.position));
    resetBlink();
    updateText();
}

void KilnTextEditor::mouseDoubleClick (const juce::MouseEvent& event)
{
    if (selectAllOnFocus)
        return;
    if (event.getNumberOfClicks() >= 3 || model.length() == 0)
    {
        selectAll();
        return;
    }
    const auto word = metrics->wordAround (positionAt (event.position));
    // Going to the word's end first anchors the selection there and leaves the caret at the word's
    // start, as selectAll() does for the whole text.
    moveCaret (static_cast<int> (word.end), false);
    moveCaret (static_cast<int> (word.start), true);
}

//==============================================================================
juce::PopupMenu KilnTextEditor::makeContextMenu() const
{
    juce::PopupMenu menu;
    // A masked field offers neither Cut nor Copy, the two items that would put its text on the
    // clipboard.
    if (! masked)
    {
        menu.addItem (cutItem, "Cut", ! readOnly);
        menu.addItem (copyItem, "Copy", model.hasSelection());
    }
    menu.addItem (pasteItem, "Paste", ! readOnly);
    menu.addItem (deleteItem, "Delete", ! readOnly);
    menu.addSeparator();
    menu.addItem (selectAllItem, "Select All", true);
    return menu;
}

void KilnTextEditor::performMenuItem (int itemId)
{
    switch (itemId)
    {
        case deleteItem: deleteSelection(); break;
        case cutItem: cut(); break;
        case copyItem: copy(); break;
        case pasteItem: paste(); break;
        case selectAllItem: selectAll(); break;
        default: break;
    }
}

void KilnTextEditor::showContextMenu()
{
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withMousePosition()
                             .withMaximumNumColumns (1)
                             .withStandardItemHeight (contextMenuItemHeight);
    // Returns at once; the choice arrives later in textEditorMenuFinished().
    makeContextMenu().showMenuAsync (options, juce::ModalCallbackFunction::forComponent (textEditorMenuFinished, this));
}
