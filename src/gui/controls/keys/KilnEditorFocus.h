#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Hands the keyboard focus from `component` back to its editor: the first
    enclosing juce::AudioProcessorEditor takes it when it wants the focus and
    is enabled; otherwise whatever holds the focus gives it away.

    Threads: message thread. */
void handKeyboardFocusToEditor (juce::Component& component);
