#pragma once

#include "gui/controls/form/KilnGenericForm.h"

/** Tab order over a form's member list (KilnGenericForm::GenericFormFocusTraverser):
    the next (or previous) member after the current one that wants the
    keyboard focus and is enabled, wrapping at the ends; a current component
    outside the list starts from the list's first (or last) member. Null
    members are skipped; after one full turn without a match there is none.
    No member gets the focus by default.

    Threads: message thread.
*/
class KilnGenericForm::GenericFormFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    explicit GenericFormFocusTraverser (std::vector<std::shared_ptr<juce::Component>> members);

    juce::Component* getDefaultComponent (juce::Component* parentComponent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;

private:
    juce::Component* search (juce::Component* current, int step) const;

    std::vector<std::shared_ptr<juce::Component>> componentList;
};
