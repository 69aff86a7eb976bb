/*
 * Passes mouse-downs up the component tree and ties click interception to enablement, switching
 * interception before listeners hear of the change.
 */
#include "gui/foundation/components/KilnComponent.h"

bool KilnComponent::needsRedraw (bool)
{
    return false;
}

void KilnComponent::mouseDown (const juce::MouseEvent& event)
{
    if (auto* parent = getParentComponent())
        parent->mouseDown (event.getEventRelativeTo (parent));
}

void KilnComponent::enablementChanged()
{
    const bool enabled = isEnabled();
    setInterceptsMouseClicks (enabled, enabled);
    enablementSignal();
}
