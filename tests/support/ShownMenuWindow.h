#pragma once
// The popup-menu window JUCE shows on the desktop.

#include <juce_gui_basics/juce_gui_basics.h>

namespace swivel_test
{
/** The showing menu window on the desktop (the newest one), or null. */
inline juce::Component* findShownMenuWindow()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i); window->getName() == "menu" && window->isShowing())
            return window;
    return nullptr;
}
} // namespace swivel_test
