// The editor's mouse input: which clicks reach it, what a click on it does,
// and which parameter the host may attribute to a component.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/controls/base/KilnControl.h"

namespace juce
{
namespace
{
/** Right button or Ctrl, and none of Shift, Alt and Command. JUCE's Command
    is Ctrl on Linux, so there only the right button opens the menu. */
bool opensContextMenu (ModifierKeys keys)
{
    return (keys.isRightButtonDown() || keys.isCtrlDown())
           && ! (keys.isShiftDown() || keys.isAltDown() || keys.isCommandDown());
}

bool belongsToGroup (const KilnParameterInfo& row)
{
    return row.controlGroups[0] != 0 || row.controlGroups[1] != 0 || row.controlGroups[2] != 0;
}

/** Whether `other` takes the group copy from `clicked` under the held keys. */
bool takesGroupCopy (const KilnParameterInfo& clicked, const KilnParameterInfo& other, ModifierKeys keys)
{
    if (! belongsToGroup (other) || other.momentary != 0 || other.index == clicked.index
        || other.controlGroups[0] != clicked.controlGroups[0])
        return false;
    const bool command = keys.isCommandDown(), shift = keys.isShiftDown();
    if (command && ! shift)
        return other.controlGroups[2] == clicked.controlGroups[2];
    if (! command && shift)
        return other.controlGroups[1] == clicked.controlGroups[1];
    return true;
}
} // namespace

void KilnAudioProcessorEditor::mouseDown (const MouseEvent& event)
{
    const auto relative = event.getEventRelativeTo (&rootLayer);
    if (opensContextMenu (event.mods))
    {
        menus.buildContextMenu (relative.position.toInt(), &rootLayer);
        return;
    }
    if (copyValueToGroup (event))
        return;
    if (getWantsKeyboardFocus() && isEnabled())
        grabKeyboardFocus();
    else if (auto* holder = Component::getCurrentlyFocusedComponent())
        holder->giveAwayKeyboardFocus();
}

bool KilnAudioProcessorEditor::copyValueToGroup (const MouseEvent& event)
{
    const auto keys = ModifierKeys::getCurrentModifiers();
    if (! (keys.isShiftDown() || keys.isCommandDown()))
        return false;
    // A control hands its clicks up with itself as the original component.
    const auto* clicked = dynamic_cast<const KilnControl*> (event.originalComponent);
    if (clicked == nullptr || ! belongsToGroup (clicked->info) || clicked->info.momentary != 0)
        return false;
    const auto value = processor.getKilnParameter (int (clicked->parameterIndex)).getValue();
    const auto& parameters = processor.getParameters();
    for (const auto& control : controlRoom.getControls())
    {
        if (control == nullptr || ! takesGroupCopy (clicked->info, control->info, keys)
            || control->parameterIndex >= parameters.size() || parameters[control->parameterIndex] == nullptr)
            continue;
        auto& parameter = *parameters[control->parameterIndex];
        parameter.beginGesture (0);
        parameter.setValue (value);
        parameter.sendValueChangedMessageToListeners (value);
        parameter.endGesture (0);
    }
    return true;
}

bool KilnAudioProcessorEditor::hitTest (int x, int y)
{
    return ! isMenuShowing() && Component::hitTest (x, y);
}

int KilnAudioProcessorEditor::getControlParameterIndex (Component& component)
{
    const auto keys = ModifierKeys::getCurrentModifiers().withoutMouseButtons();
    if (keys.getRawFlags() == ModifierKeys::altModifier)
        return -1;
    if (const auto* control = dynamic_cast<KilnControl*> (&component))
        return int (control->parameterIndex);
    return -1;
}
} // namespace juce
