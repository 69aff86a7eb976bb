/*
 * Answers JUCE's focus queries from the dialog's own list instead of from the layout of
 * components. The list is read through a stored pointer on each call, so later changes to it take
 * effect at once, and both directions share one wrapping step.
 */
#include "gui/presets/dialogs/PresetKeyboardFocusTraverser.h"

#include <algorithm>

KilnPresetModal::PresetKeyboardFocusTraverser::PresetKeyboardFocusTraverser (const Components& dialogFocusOrder)
    : focusOrder (&dialogFocusOrder)
{
}

juce::Component* KilnPresetModal::PresetKeyboardFocusTraverser::getDefaultComponent (juce::Component*)
{
    return focusOrder->empty() ? nullptr : focusOrder->front().get();
}

juce::Component* KilnPresetModal::PresetKeyboardFocusTraverser::getNextComponent (juce::Component* current)
{
    return step (current, 1);
}

juce::Component* KilnPresetModal::PresetKeyboardFocusTraverser::getPreviousComponent (juce::Component* current)
{
    return step (current, -1);
}

std::vector<juce::Component*> KilnPresetModal::PresetKeyboardFocusTraverser::getAllComponents (juce::Component*)
{
    std::vector<juce::Component*> all;
    for (const auto& element : *focusOrder)
        all.push_back (element.get());
    return all;
}

juce::Component* KilnPresetModal::PresetKeyboardFocusTraverser::step (juce::Component* current, int direction) const
{
    const auto& list = *focusOrder;
    const int count = static_cast<int> (list.size());
    if (count == 0)
        return nullptr;

    const auto found = std::find_if (list.begin(), list.end(), [current] (const auto& element) { return element.get() == current; });
    if (found == list.end())
        return (direction > 0 ? list.front() : list.back()).get();
    const int index = static_cast<int> (found - list.begin());
    // Adding count before the remainder keeps the value from going negative when stepping back
    // from the first element: with 3 elements, (0 - 1 + 3) % 3 gives 2, the last one.
    return list[static_cast<std::size_t> ((index + direction + count) % count)].get();
}
