#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Whether the component and all its parents are visible and the top one is
    on the desktop. Unlike juce::Component::isShowing() it does not ask the
    window system whether the window is minimised, which costs a round trip to
    the X server per call: the editor's tick asks this many times.

    Message thread. */
inline bool kilnIsInVisibleWindow (const juce::Component& component)
{
    const juce::Component* level = &component;
    for (; level->getParentComponent() != nullptr; level = level->getParentComponent())
        if (! level->isVisible())
            return false;
    return level->isVisible() && level->isOnDesktop();
}
