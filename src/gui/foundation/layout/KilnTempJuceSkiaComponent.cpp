/*
 * Forwards mouse-downs to the parent and ties click interception to the enabled state, which is
 * set before the signal so that listeners find it already applied.
 */
#include "gui/foundation/layout/KilnTempJuceSkiaComponent.h"

void KilnTempJuceSkiaComponent::mouseDown (const juce::MouseEvent& event)
{
    if (auto* parent = getParentComponent())
        parent->mouseDown (event.getEventRelativeTo (parent));
}

void KilnTempJuceSkiaComponent::enablementChanged()
{
    const bool enabled = isEnabled();
    setInterceptsMouseClicks (enabled, enabled);
    enablementSignal();
}

void KilnTempJuceSkiaComponent::resetHoverState()
{
}

bool KilnTempJuceSkiaComponent::needsRedraw (bool)
{
    return false;
}
