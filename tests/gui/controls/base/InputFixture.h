#pragma once

// The input suites' fixture: controls on the parameter host inside an editor
// in a desktop window (so that keyboard focus is real), synthetic mouse
// events and key presses with the key state answered by the test, and a
// minimal control kind that drags as a slider does.

#include "ControlFixture.h"
#include "gui/controls/base/KilnBlankControl.h"
#include "gui/controls/base/KilnStepMode.h"
#include "gui/controls/base/KilnTextEntryRules.h"
#include "product/KilnParameterConversions.h"
#include "support/SyntheticMouse.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace swivel_test
{
/** The sources of a change, as the parameters count their gestures. */
inline constexpr int mouse = KilnAudioParameter::mouseSource;
inline constexpr int keyboard = KilnAudioParameter::keyboardSource;

/** A minimal kind over the base: a press goes to the base and then to the
    modifier clicks, and a drag moves the value from the press (or from where
    the drag was re-anchored) by the pointer's distance in the event's step
    mode, as a slider does. */
class DragControl : public KilnControl
{
public:
    using KilnControl::KilnControl;

    void mouseDown (const juce::MouseEvent& event) override
    {
        if (handleMouseDown (event) || handleModifierClick (event.mods))
            return;
        mouse.dragAnchor.set (event.getPosition());
        mouse.dragStartValue.set (displayedValue.load());
    }

    void mouseDrag (const juce::MouseEvent& event) override
    {
        if (trackDragModifiers (event.mods, event.mouseWasDraggedSinceMouseDown(), event.position)
            || ! mouse.dragAnchor.isValid())
            return;
        const auto delta = event.position - mouse.dragAnchor.get().toFloat();
        applyDragDelta (stepModeFor (event.mods, granularity.load()), mouse.dragStartValue.get(), delta);
    }
};

/** The editor the controls sit in: it takes the keyboard focus handed back
    to it and records the mouse-downs handed to it. */
class FocusEditor : public juce::AudioProcessorEditor
{
public:
    explicit FocusEditor (juce::AudioProcessor& processor) : juce::AudioProcessorEditor (processor)
    {
        setWantsKeyboardFocus (true);
        setBounds (0, 0, 700, 300);
    }

    void mouseDown (const juce::MouseEvent& event) override { presses.push_back (event.getPosition()); }

    std::vector<juce::Point<int>> presses;
};

/** Synthetic mouse events on a control, at wall-clock times in ms. */
struct Pointer
{
    juce::Component& target;

    juce::MouseEvent at (juce::Point<float> position, int64_t timeMs, juce::ModifierKeys modifiers = {}, int clicks = 1,
                         bool dragged = false) const
    {
        return mouseEventOn (target, position, modifiers, timeMs, position, timeMs, clicks, dragged);
    }

    /** A press and its release at one point. */
    void click (juce::Point<float> position, int64_t timeMs, juce::ModifierKeys modifiers = {}, int clicks = 1) const
    {
        const auto pressed = modifiers.withFlags (juce::ModifierKeys::leftButtonModifier);
        target.mouseDown (at (position, timeMs, pressed, clicks));
        target.mouseUp (at (position, timeMs, modifiers, clicks));
    }
};

/** One notch of JUCE's X11 wheel, downwards when `down`. */
inline juce::MouseWheelDetails wheelNotch (bool down = false)
{
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = (down ? -50.0f : 50.0f) / 256.0f;
    return wheel;
}

class InputFixture : public ControlFixture
{
protected:
    InputFixture()
    {
        window.setBounds (40, 40, 700, 300);
        window.addAndMakeVisible (editor);
        window.addToDesktop (0);
        window.setVisible (true);
    }

    ~InputFixture() override
    {
        editor.deleteAllChildren();
        window.removeFromDesktop();
    }

    /** A control of kind `Kind` for parameter `index` set to `plain`, shown,
        in the editor, answering key state from `keysDown`; the host's
        record starts empty. */
    template <typename Kind = KilnBlankControl>
    Kind& addControl (unsigned index, float plain, KilnControl::Options options = {}, KilnControl::TapOptions tapOptions = {},
                      const KilnParameterTable::Records& table = KilnParameterTable::records())
    {
        parameter (index).setValue (parameterToNormalised (index, plain));
        auto* control = new Kind (&parameter (index), index, options, tapOptions, table);
        control->setClock (clock.inputClock());
        control->setKeyStateQuery ([this] (int keyCode) { return keysDown.contains (keyCode); });
        const auto& bounds = control->info.bounds;
        control->setBounds (0, 40 * editor.getNumChildComponents(), static_cast<int> (bounds.width), static_cast<int> (bounds.height));
        editor.addAndMakeVisible (control);
        control->refreshEnabledState();
        forgetHostEvents();
        return *control;
    }

    void forgetHostEvents()
    {
        host.changes.clear();
        host.begins.clear();
        host.ends.clear();
        host.events.clear();
    }

    /** Shows the parameter's current value, as the editor's tick does. */
    static void tick (KilnControl& control) { control.setDisplayedValue (control.parameter->getValue()); }

    float plainOf (unsigned index) { return parameter (index).getPlainValue(); }

    /** The key goes down (and stays down until released). */
    bool press (KilnControl& control, const juce::KeyPress& key)
    {
        keysDown.insert (key.getKeyCode());
        return static_cast<KilnKeyHandler&> (control).keyPressed (key, &control);
    }

    /** A key that types a character. */
    bool type (KilnControl& control, juce::juce_wchar character)
    {
        return press (control, juce::KeyPress (static_cast<int> (character), {}, character));
    }

    bool typeText (KilnControl& control, const juce::String& text)
    {
        bool all = true;
        for (const auto character : text)
            all = type (control, character) && all;
        return all;
    }

    /** The keys go up together, as one change of key state. */
    bool release (KilnControl& control, std::initializer_list<int> keyCodes)
    {
        for (const auto keyCode : keyCodes)
            keysDown.erase (keyCode);
        return static_cast<KilnKeyHandler&> (control).keyStateChanged (false, &control);
    }

    /** Every key pressed so far goes up. */
    bool releaseAll (KilnControl& control)
    {
        keysDown.clear();
        return static_cast<KilnKeyHandler&> (control).keyStateChanged (false, &control);
    }

    int openGestures (unsigned index, int32_t source) { return parameter (index).getOpenGestureCount (source); }

    juce::Component window;
    FocusEditor editor { processor };
    std::set<int> keysDown;
};
} // namespace swivel_test
