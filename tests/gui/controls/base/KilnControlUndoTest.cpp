// On the plug-in's own processor, wired with its parameter manager and preset
// controller as the plug-in wires them, each input gesture of a control,
// alone, makes exactly one undo step, which undo and redo walk.

#include "InputFixture.h"
#include "product/KilnParameterIndex.h"
#include "support/WiredPresetInstance.h"

#include <chrono>
#include <functional>

namespace
{
using namespace std::chrono_literals;
using swivel_test::DragControl;
using swivel_test::Pointer;
using Mods = juce::ModifierKeys;
using K = KilnTextEntry::Kind;

/** One control of a wired processor in an editor in a desktop window, with
    the key state and clock answered by the test. */
struct WiredControl
{
    // The start value is set before the control exists, so the control is built showing it. The
    // keyboard focus is taken last because a component has to be showing in a window on the
    // desktop before it can hold the focus.
    WiredControl (unsigned index, float plain, KilnControl::Options options, KilnControl::TapOptions taps)
        : parameter (instance.processor.getKilnParameter (static_cast<int> (index)))
    {
        parameter.setValue (parameterToNormalised (index, plain));
        control = std::make_unique<DragControl> (&parameter, index, options, taps);
        control->setClock (clock.inputClock());
        // The lambda holds this, so the object must stay where it was built for as long as the
        // control lives.
        control->setKeyStateQuery ([this] (int keyCode) { return keysDown.contains (keyCode); });
        control->setBounds (0, 0, static_cast<int> (control->info.bounds.width), static_cast<int> (control->info.bounds.height));
        control->scrollEnabled = true;
        editor.addAndMakeVisible (*control);
        window.setBounds (40, 40, 700, 300);
        window.addAndMakeVisible (editor);
        window.addToDesktop (0);
        window.setVisible (true);
        control->grabKeyboardFocus();
    }

    // The control is detached while the editor and the window still exist; the window then leaves
    // the desktop before the members are destroyed.
    ~WiredControl()
    {
        editor.removeChildComponent (control.get());
        window.removeFromDesktop();
    }

    // The key is marked as down before the handler runs, so a control that asks for the key state
    // during the press gets the right answer. The control names itself as the origin because it
    // refuses keys from other components.
    bool press (const juce::KeyPress& key)
    {
        keysDown.insert (key.getKeyCode());
        return static_cast<KilnKeyHandler&> (*control).keyPressed (key, control.get());
    }

    // The set is emptied first: the control learns of a release by asking for the state of its
    // keys when keyStateChanged is called.
    void releaseKeys()
    {
        keysDown.clear();
        static_cast<KilnKeyHandler&> (*control).keyStateChanged (false, control.get());
    }

    // Stands in for the editor's refresh. Steps start from the shown value, so without it each
    // repeat of a held arrow would start from the same place.
    void tick() { control->setDisplayedValue (parameter.getValue()); }

    // The order of the members matters: the parameter is a reference into this instance, and the
    // editor is built from its processor. Destruction runs backwards, so the control goes first.
    swivel_test::WiredPresetInstance instance { nullptr };
    KilnAudioParameter& parameter;
    swivel_test::ManualClock clock;
    std::set<int> keysDown;
    juce::Component window;
    swivel_test::FocusEditor editor { instance.processor };
    std::unique_ptr<DragControl> control;
};

struct Action
{
    const char* what;
    unsigned index;
    float start;
    // The plain value expected after the gesture and again after redo; undo has to lead back to
    // start.
    float end;
    KilnControl::Options options;
    KilnControl::TapOptions taps;
    std::function<void (WiredControl&, Pointer)> act;
};

KilnControl::Options withOptions (int32_t textEntryKind, bool gestureOnMouseDown = false)
{
    KilnControl::Options options;
    options.textEntryKind = textEntryKind;
    options.gestureOnMouseDown = gestureOnMouseDown;
    return options;
}

const juce::Point<float> inside { 100.0f, 20.0f };
const Mods leftButton (Mods::leftButtonModifier);

void doubleClick (WiredControl&, Pointer pointer)
{
    pointer.click (inside, 1000);
    // The second click carries the count 2. The first one must not leave an undo step of its own,
    // or the total would be two.
    pointer.click (inside, 1200, {}, 2);
}

void altClick (WiredControl&, Pointer pointer)
{
    pointer.click ({ 30.0f, 20.0f }, 1000, Mods (Mods::altModifier));
}

void shiftAltClick (WiredControl&, Pointer pointer)
{
    pointer.click (inside, 1000, Mods (Mods::altModifier | Mods::shiftModifier));
}

void dragRight (WiredControl& wired, Pointer pointer)
{
    wired.control->mouseDown (pointer.at (inside, 1000, leftButton));
    // The pointer moves 40 pixels in three parts between one press and one release, so several
    // changes of value have to end up in one undo step.
    for (const float x : { 110.0f, 125.0f, 140.0f })
    {
        wired.control->mouseDrag (pointer.at ({ x, 20.0f }, 1010, leftButton, 1, true));
        wired.tick();
    }
    wired.control->mouseUp (pointer.at ({ 140.0f, 20.0f }, 1050, {}, 1, true));
}

void holdArrow (WiredControl& wired, Pointer)
{
    // Three presses with no release between them act as key repeat. Each moves the value by 1,
    // from 50 to 53, and the release afterwards ends the gesture.
    for (int repeat = 0; repeat < 3; ++repeat)
    {
        wired.press (juce::KeyPress (juce::KeyPress::upKey));
        wired.tick();
    }
    wired.releaseKeys();
}

void typeAndReturn (WiredControl& wired, Pointer)
{
    // 5000 is far above the range of Left Trim, so Return stores the upper limit, 12. The digits
    // alone must not make steps.
    for (const char c : std::string ("5000"))
        wired.press (juce::KeyPress (c, {}, static_cast<juce::juce_wchar> (c)));
    wired.press (juce::KeyPress (juce::KeyPress::returnKey));
    wired.releaseKeys();
}

void typeDigit (WiredControl& wired, Pointer)
{
    // The digit 3 selects the value 2, since digits count from 1 and the values from 0. It takes
    // effect at once, without Return.
    wired.press (juce::KeyPress ('3', {}, '3'));
}

void turnWheel (WiredControl& wired, Pointer pointer)
{
    wired.control->mouseWheelMove (pointer.at (inside, 1000), swivel_test::wheelNotch());
}

void tapTwice (WiredControl& wired, Pointer)
{
    for (int tap = 0; tap < 2; ++tap)
    {
        // The second tap comes 500 ms after the first, which gives the glide time of 500. The
        // first tap has nothing to measure from, so only the second changes the value. Releasing
        // the key in between keeps the second press from being a repeat.
        wired.clock.advance (500ms);
        wired.press (juce::KeyPress ('t', {}, 't'));
        wired.releaseKeys();
    }
}
} // namespace

TEST (KilnControlUndo, EachGestureOfAControlAloneMakesOneUndoStep)
{
    const Action actions[] = {
        { "double click", KilnParam::MasterPan, 30.0f, 0.0f, {}, {}, doubleClick },
        { "Alt-click", KilnParam::StereoWidth, 50.0f, 100.0f, {}, {}, altClick },
        { "Shift+Alt-click, gesture on the press", KilnParam::MasterPan, 30.0f, -30.0f, withOptions (K::none, true), {}, shiftAltClick },
        { "drag", KilnParam::MasterPan, 0.0f, 27.0f, withOptions (K::none, true), {}, dragRight },
        { "arrow held with repeats", KilnParam::LevelPanAmt, 50.0f, 53.0f, {}, {}, holdArrow },
        { "typed value and Return", KilnParam::LeftTrim, 0.0f, 12.0f, withOptions (K::number), {}, typeAndReturn },
        { "choice digit", KilnParam::DelayPanMult, 0.0f, 2.0f, withOptions (K::choiceByDigits), {}, typeDigit },
        { "wheel notch", KilnParam::LeftTrim, 0.0f, 1.6f, {}, {}, turnWheel },
        { "taps by key", KilnParam::PanGlideTime, 700.0f, 500.0f, withOptions (K::number), { true, true }, tapTwice },
    };

    for (const auto& action : actions)
    {
        SCOPED_TRACE (action.what);
        // A new processor and control for each action keep the gestures apart, so no undo history
        // is carried over.
        WiredControl wired (action.index, action.start, action.options, action.taps);
        ASSERT_TRUE (wired.control->hasKeyboardFocus (false));
        auto& undoManager = wired.instance.processor.getUndoManager();
        // Counted after the set-up, so anything the set-up itself recorded does not matter.
        const auto stepsBefore = undoManager.getNumSteps();

        action.act (wired, Pointer { *wired.control });
        EXPECT_NEAR (wired.parameter.getPlainValue(), action.end, 1.0e-5f);
        EXPECT_EQ (undoManager.getNumSteps(), stepsBefore + 1);
        // An action still pending here would mean the gesture was not closed, and later changes
        // could join its step.
        EXPECT_FALSE (wired.instance.manager.isActionPending());

        ASSERT_TRUE (undoManager.undo());
        EXPECT_NEAR (wired.parameter.getPlainValue(), action.start, 1.0e-5f);
        ASSERT_TRUE (undoManager.redo());
        EXPECT_NEAR (wired.parameter.getPlainValue(), action.end, 1.0e-5f);
    }
}
