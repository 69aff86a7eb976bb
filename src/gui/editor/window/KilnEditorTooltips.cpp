/*
 * Builds a tooltip window when the pointer enters the editor and drops it from a deferred check,
 * with the component under the mouse deciding both the request and the outcome.
 */
#include "gui/editor/window/KilnEditorTooltips.h"

KilnEditorTooltips::KilnEditorTooltips (juce::Component& editor) : watched (editor)
{
    watched.addMouseListener (this, true);
}

KilnEditorTooltips::~KilnEditorTooltips()
{
    // JUCE expects no update to be pending when an AsyncUpdater is destroyed.
    cancelPendingUpdate();
    watched.removeMouseListener (this);
}

void KilnEditorTooltips::mouseEnter (const juce::MouseEvent&)
{
    if (window == nullptr)
        window = std::make_unique<KilnTooltipWindow>();
}

void KilnEditorTooltips::mouseExit (const juce::MouseEvent& event)
{
    // JUCE names the component the pointer goes to before it sends the exit.
    if (event.source.getComponentUnderMouse() == nullptr)
        triggerAsyncUpdate();
}

void KilnEditorTooltips::handleAsyncUpdate()
{
    if (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() == nullptr)
        window.reset();
}
