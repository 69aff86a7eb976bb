/*
 * Returns keyboard focus to the enclosing plug-in editor; without a willing, enabled one, focus is
 * dropped wherever it is, even outside `component`.
 */
#include "gui/controls/keys/KilnEditorFocus.h"

#include <juce_audio_processors/juce_audio_processors.h>

void handKeyboardFocusToEditor (juce::Component& component)
{
    auto* editor = component.findParentComponentOfClass<juce::AudioProcessorEditor>();
    if (editor != nullptr && editor->getWantsKeyboardFocus() && editor->isEnabled())
        editor->grabKeyboardFocus();
    else if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        focused->giveAwayKeyboardFocus();
}
