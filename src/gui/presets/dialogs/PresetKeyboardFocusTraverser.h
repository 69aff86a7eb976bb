#pragma once

#include "gui/presets/dialogs/KilnPresetModal.h"

/** Tab order of a preset dialog (KilnPresetModal::PresetKeyboardFocusTraverser):
    the dialog's focus list as it is at each call, in order, wrapping at both
    ends, nothing skipped. A current component outside the list gives the
    first (or, going back, the last) element; an empty list gives none. The
    first element is the default.

    Threads: message thread; must not outlive the dialog's list.
*/
class KilnPresetModal::PresetKeyboardFocusTraverser : public juce::KeyboardFocusTraverser
{
public:
    explicit PresetKeyboardFocusTraverser (const Components& dialogFocusOrder);

    juce::Component* getDefaultComponent (juce::Component* parentComponent) override;
    juce::Component* getNextComponent (juce::Component* current) override;
    juce::Component* getPreviousComponent (juce::Component* current) override;
    std::vector<juce::Component*> getAllComponents (juce::Component* parentComponent) override;

private:
    juce::Component* step (juce::Component* current, int direction) const;

    const Components* focusOrder;
};
