#pragma once

// A mouse event on the sketch host as JUCE delivers it: from the main mouse
// source, with the host as event and original component, pressed at
// `pressedAt` (one click).

#include <juce_gui_basics/juce_gui_basics.h>

namespace swivel_test
{
inline juce::MouseEvent hostMouseEvent (juce::Component& host, juce::Point<float> at, juce::Point<float> pressedAt,
                                        juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
{
    return { juce::Desktop::getInstance().getMainMouseSource(),
             at,
             mods,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &host,
             &host,
             juce::Time (1000),
             pressedAt,
             juce::Time (900),
             1,
             false };
}
} // namespace swivel_test
