#pragma once

// Synthetic JUCE mouse events on a component, from the main mouse source.
//
//   target.mouseDown (swivel_test::mouseEventOn (target, { 10, 5 }, juce::ModifierKeys::leftButtonModifier, 1000));
//   swivel_test::Mouse mouse { target, {} };
//   mouse.press ({ 10, 5 }, 1000);
//   mouse.dragTo ({ 20, 5 });

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

namespace swivel_test
{
/** An event on `target` at `position` (its own pixels) at a wall-clock time
    in ms, pressed at `pressedAt` at `pressedMs`. */
inline juce::MouseEvent mouseEventOn (juce::Component& target, juce::Point<float> position, juce::ModifierKeys modifiers,
                                      int64_t timeMs, juce::Point<float> pressedAt, int64_t pressedMs, int clicks = 1,
                                      bool dragged = false)
{
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             modifiers,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             0.0f,
             &target,
             &target,
             juce::Time (timeMs),
             pressedAt,
             juce::Time (pressedMs),
             clicks,
             dragged };
}

/** The pointer entering `target` at its top left. */
inline juce::MouseEvent pointerEntering (juce::Component& target)
{
    return mouseEventOn (target, {}, {}, 0, {}, 0, 0, false);
}

/** Synthetic mouse events on a component, with the press's position and time. */
struct Mouse
{
    juce::Component& target;
    juce::Point<float> pressedAt;
    int64_t pressedMs = 0;

    juce::MouseEvent event (juce::Point<float> position, int64_t timeMs, juce::ModifierKeys modifiers, bool dragged) const
    {
        return mouseEventOn (target, position, modifiers, timeMs, pressedAt, pressedMs, 1, dragged);
    }

    void press (juce::Point<float> position, int64_t timeMs, juce::ModifierKeys modifiers = {})
    {
        pressedAt = position;
        pressedMs = timeMs;
        target.mouseDown (event (position, timeMs, modifiers.withFlags (juce::ModifierKeys::leftButtonModifier), false));
    }

    void dragTo (juce::Point<float> position, juce::ModifierKeys modifiers = {})
    {
        target.mouseDrag (event (position, pressedMs + 10, modifiers.withFlags (juce::ModifierKeys::leftButtonModifier), true));
    }

    void release (juce::Point<float> position, bool dragged, juce::ModifierKeys modifiers = {})
    {
        target.mouseUp (event (position, pressedMs + 20, modifiers, dragged));
    }
};
} // namespace swivel_test
