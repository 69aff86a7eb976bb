#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

class KilnControl;

/** The Tab order over the editor's parameter controls: by each parameter's
    focus row, wrapping at both ends, skipping the rows whose control
    cannot take the focus now (the advanced pane's while it is closed,
    disabled, hidden or dimmed controls). From anything that is not a
    control, Tab goes to the first row and Shift+Tab to the last, when
    that row can take the focus. No row found: no component.

    Message thread. */
class KilnKeyboardFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    /** Walks `controls` (parameter i's control at position i, null where
        there is none), which must outlive this; `root` is the default
        component while it wants the focus and is enabled. */
    KilnKeyboardFocusTraverser (juce::Component& root, const std::vector<std::shared_ptr<KilnControl>>& controls, bool advancedPaneOpen);

    juce::Component* getDefaultComponent (juce::Component* parent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;

    /** Whether the control of focus row `row` may take the focus now. */
    bool isFocusableRow (unsigned row) const;

private:
    juce::Component* stepFrom (juce::Component* current, int direction) const;
    juce::Component* controlOfRow (unsigned row) const;

    juce::Component* root;
    const std::vector<std::shared_ptr<KilnControl>>* controls;
    bool advancedPaneOpen;
};
