// The editor's mouse input: which clicks reach it, what a click on it does,
// and which parameter the host may attribute to a component.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/controls/base/KilnControl.h"

namespace juce
{
void KilnAudioProcessorEditor::mouseDown (const MouseEvent&)
{
    if (getWantsKeyboardFocus() && isEnabled())
        grabKeyboardFocus();
    else if (auto* holder = Component::getCurrentlyFocusedComponent())
        holder->giveAwayKeyboardFocus();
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
