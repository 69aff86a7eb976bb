/*
 * Finds the next focus target by walking a fixed member list in a circle. Forward and backward
 * moves share one search that differs just in the sign of its step. The list holds shared
 * pointers, so its members stay alive as long as the traverser does.
 */
#include "gui/controls/form/GenericFormFocusTraverser.h"

#include <algorithm>

KilnGenericForm::GenericFormFocusTraverser::GenericFormFocusTraverser (std::vector<std::shared_ptr<juce::Component>> members) : componentList (std::move (members))
{
}

juce::Component* KilnGenericForm::GenericFormFocusTraverser::getDefaultComponent (juce::Component*)
{
    return nullptr;
}

juce::Component* KilnGenericForm::GenericFormFocusTraverser::getNextComponent (juce::Component* current)
{
    return search (current, 1);
}

juce::Component* KilnGenericForm::GenericFormFocusTraverser::getPreviousComponent (juce::Component* current)
{
    return search (current, -1);
}

juce::Component* KilnGenericForm::GenericFormFocusTraverser::search (juce::Component* current, int step) const
{
    const int count = static_cast<int> (componentList.size());
    // Also keeps the modulo below from dividing by zero.
    if (count == 0)
        return nullptr;

    const auto found = current == nullptr ? componentList.end()
                                          : std::find_if (componentList.begin(), componentList.end(), [current] (const auto& member) { return member.get() == current; });
    // From outside the list the walk starts just before the first entry (or after the last).
    int index = found != componentList.end() ? static_cast<int> (found - componentList.begin()) : (step > 0 ? count - 1 : 0);
    // The last of the count tries is the starting entry itself, so a sole focusable member gets
    // the focus back.
    for (int tried = 0; tried < count; ++tried)
    {
        // Adding count keeps the sum from going negative: from index 0 with step -1 and 5 members,
        // it gives 4.
        index = (index + step + count) % count;
        auto* candidate = componentList[static_cast<std::size_t> (index)].get();
        if (candidate != nullptr && candidate->getWantsKeyboardFocus() && candidate->isEnabled())
            return candidate;
    }
    return nullptr;
}
