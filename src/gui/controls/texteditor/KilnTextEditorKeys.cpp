/*
 * Turns key presses into caret moves, clipboard commands, deletions and typed text. keyPressed()
 * tries its handlers in a fixed order, and the first that recognises the key ends the search:
 * movement, clipboard shortcuts, deletion, select all, Escape and Return, then plain characters.
 * The order is part of the behaviour, since some shortcuts share a key with a later step. A result
 * of false leaves the key unhandled by the field.
 */
#include "gui/controls/texteditor/KilnTextEditor.h"

#include "gui/controls/texteditor/KilnCodePoints.h"

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;

bool isEditorShortcut (const KeyPress& key, int keyCode, int modifiers)
{
    const int code = key.getKeyCode();
    // Codes below 256 are compared without regard to case, so 'C' (67) is lowered to 99 and
    // matches 'c'. Only the pressed key is lowered, so callers must pass letters in lower case.
    const bool sameKey = code == keyCode
                         || (code < 256 && keyCode < 256 && juce::CharacterFunctions::toLowerCase (static_cast<juce::juce_wchar> (code)) == static_cast<juce::juce_wchar> (keyCode));
    // The modifiers must match exactly: with Shift held as well, the command key and C are not a
    // copy.
    return sameKey && key.getModifiers().withoutMouseButtons().getRawFlags() == modifiers;
}

bool isCopyKey (const KeyPress& key)
{
    return isEditorShortcut (key, 'c', ModifierKeys::commandModifier) || isEditorShortcut (key, KeyPress::insertKey, ModifierKeys::ctrlModifier);
}

bool isCutKey (const KeyPress& key)
{
    return isEditorShortcut (key, 'x', ModifierKeys::commandModifier) || isEditorShortcut (key, KeyPress::deleteKey, ModifierKeys::shiftModifier);
}

bool isPasteKey (const KeyPress& key)
{
    return isEditorShortcut (key, 'v', ModifierKeys::commandModifier) || isEditorShortcut (key, KeyPress::insertKey, ModifierKeys::shiftModifier);
}

bool isSelectAllKey (const KeyPress& key)
{
    return isEditorShortcut (key, 'a', ModifierKeys::commandModifier);
}

int heldModifierCount (const ModifierKeys& mods)
{
    return (mods.isCtrlDown() ? 1 : 0) + (mods.isAltDown() ? 1 : 0) + (mods.isShiftDown() ? 1 : 0);
}
} // namespace

bool KilnTextEditor::keyPressed (const juce::KeyPress& key)
{
    // A read-only field leaves here for keys other than copy and select all, so arrow keys are not
    // handled either.
    if (readOnly && ! isCopyKey (key) && ! isSelectAllKey (key))
        return false;
    // Must run before the deletion step, which accepts one held modifier and would otherwise take
    // Shift+Delete, the cut shortcut, as a plain delete.
    if (moveByKey (key) || runShortcut (key))
        return true;

    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();
    if ((code == KeyPress::deleteKey || code == KeyPress::backspaceKey) && heldModifierCount (mods) <= 1)
    {
        if (! readOnly)
        {
            code == KeyPress::deleteKey ? model.deleteForward() : model.deleteBackward();
            edited();
        }
        return true;
    }
    if (isSelectAllKey (key))
    {
        selectAll();
        return true;
    }
    // Escape counts with modifiers held, Return only without them. The handlers run in either
    // case; consumesReturnAndEscape decides just whether the key is reported as used.
    if (code == KeyPress::escapeKey || (code == KeyPress::returnKey && ! mods.isAnyModifierKeyDown()))
    {
        code == KeyPress::escapeKey ? escapePressed() : returnPressed();
        updateCaret();
        markDirty();
        return consumesReturnAndEscape;
    }

    const auto character = key.getTextCharacter();
    // Keys without a text character give 0 and control characters lie below 32, so neither is
    // inserted.
    if (character < 32)
        return false;
    typeText (juce::String::charToString (character));
    return true;
}

bool KilnTextEditor::moveByKey (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();
    const auto mods = key.getModifiers();
    const bool shift = mods.isShiftDown();
    const bool ctrl = mods.isCtrlDown(), alt = mods.isAltDown();
    const auto end = static_cast<int> (model.length());

    if (ctrl && ! alt && (code == KeyPress::upKey || code == KeyPress::downKey))
    {
        moveCaret (code == KeyPress::upKey ? 0 : end, shift);
        return true;
    }
    // Left to the later steps of keyPressed(), so a character produced with Ctrl+Alt held can
    // still be typed.
    if (ctrl && alt)
        return false;

    const bool byWord = ctrl || alt;
    const auto caret = model.getCaret();
    const auto selection = model.getSelection();
    // Without Shift, Left and Right first collapse a selection to its near end: from 3 to 6, Left
    // goes to 3 and Right to 6, wherever the caret is. A move by word ignores this and starts at
    // the caret.
    const bool collapseSelection = model.hasSelection() && ! shift;
    // Positions are unsigned, so Left at 0 has to stay at 0; subtracting 1 would wrap to a huge
    // value that clamps to the text's end.
    std::size_t position = 0;
    if (code == KeyPress::leftKey)
        position = byWord ? model.wordStartBeforeCaret (*metrics) : collapseSelection ? selection.start
                                                                : caret > 0           ? caret - 1
                                                                                      : 0;
    else if (code == KeyPress::rightKey)
        position = byWord ? model.wordEndAtCaret (*metrics) : collapseSelection ? selection.end
                                                                                : caret + 1;
    else if (code == KeyPress::homeKey || (! byWord && (code == KeyPress::upKey || code == KeyPress::pageUpKey)))
        position = 0;
    else if (code == KeyPress::endKey || (! byWord && (code == KeyPress::downKey || code == KeyPress::pageDownKey)))
        position = model.length();
    else
        return false;

    moveCaret (static_cast<int> (position), shift);
    return true;
}

bool KilnTextEditor::runShortcut (const juce::KeyPress& key)
{
    if (isCopyKey (key))
        copy();
    else if (isCutKey (key))
        cut();
    else if (isPasteKey (key))
        paste();
    else
        return false;
    return true;
}
