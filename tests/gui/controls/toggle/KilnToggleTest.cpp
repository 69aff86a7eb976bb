// The toggle on the real parameters in an editor window: presses that flip
// on the press or on the release, the click that gave the focus, presses
// outside every option, dragging across the options, Return and the arrows
// as keyboard gestures, and the highlight kept for a value without an option.

#include "../base/InputFixture.h"
#include "gui/controls/toggle/KilnToggle.h"
#include "support/JuceGuiEnvironment.h"

#include <vector>

using namespace swivel_test;

namespace
{
// Level Pan On/Off's options (control pixels): Off {78, 16.5, 17, 17}, On {78, 3.5, 17, 17}.
const juce::Point<float> offOption { 86.0f, 30.0f };
// The two rectangles overlap from y 16.5 to 20.5, so the points stay clear of that band: 8 lies in
// On's 3.5 to 20.5 alone and 30 in Off's 16.5 to 33.5 alone.
const juce::Point<float> onOption { 86.0f, 8.0f };
// Only x puts this point outside: both options start at x 78, while y 20 falls in the rows of
// both.
const juce::Point<float> outsideOptions { 20.0f, 20.0f };

class ToggleInput : public InputFixture
{
protected:
    // The editor holds the toggle as a raw child pointer, so the returned reference is valid only
    // until `editor.deleteAllChildren()`.
    KilnToggle& addToggle (unsigned index, float plain, const std::vector<KilnRectF>* optionRects = nullptr)
    {
        parameter (index).setValue (parameterToNormalised (index, plain));
        auto* control = optionRects != nullptr ? new KilnToggle (&parameter (index), index, *optionRects)
                                               : new KilnToggle (&parameter (index), index);
        control->setClock (clock.inputClock());
        // Key state comes from the fixture's own set, so a test decides when a key counts as held
        // and the real keyboard plays no part.
        control->setKeyStateQuery ([this] (int keyCode) { return keysDown.contains (keyCode); });
        const auto& bounds = control->info.bounds;
        control->setBounds (0, 70 * editor.getNumChildComponents(), static_cast<int> (bounds.width), static_cast<int> (bounds.height));
        editor.addAndMakeVisible (control);
        control->refreshEnabledState();
        tick (*control);
        control->needsRedraw (true);
        // This comes last so that events from the setup above don't enter the begins and ends a
        // test counts.
        forgetHostEvents();
        return *control;
    }

    /** A press and a release at one point, `lastFocusMs` before the press
        being when a click last gave the focus; returns the value after the
        press. */
    float pressAndRelease (KilnToggle& toggle, juce::Point<float> at, int64_t lastFocusMs = 1000)
    {
        // The focus time is set back from the same clock that stamps the press, so only the
        // distance `lastFocusMs` matters, not the clock's absolute value.
        toggle.mouse.lastFocusByClickMs = clock.wallMs - lastFocusMs;
        const Pointer pointer { toggle };
        toggle.mouseDown (pointer.at (at, clock.wallMs, juce::ModifierKeys::leftButtonModifier));
        const float afterPress = plainOf (toggle.parameterIndex);
        // Only the event's time moves on by 80 ms; `clock.wallMs` stays. The caller reads the
        // value after the release with `plainOf`.
        toggle.mouseUp (pointer.at (at, clock.wallMs + 80));
        return afterPress;
    }
};
} // namespace

TEST_F (ToggleInput, TheUnselectedOptionFlipsOnThePressTheSelectedOnTheReleaseButNotOnTheFocusingClick)
{
    // Each row expects one gesture, even where the value never changes: a press opens it and the
    // release closes it whatever was hit. The focus rows bracket the guard: 20 ms after the
    // focusing click the release flips nothing, at 51 ms it flips again.
    const struct
    {
        const char* what;
        float from;
        juce::Point<float> at;
        int64_t lastFocusMs;
        float afterPress, afterRelease;
        int gestures;
    } cases[] = {
        { "the unselected option, on the press", 1, offOption, 1000, 0, 0, 1 },
        { "the selected option, on the release", 0, offOption, 1000, 0, 1, 1 },
        { "the selected On option, on the release", 1, onOption, 1000, 1, 0, 1 },
        { "the click that gave the focus", 0, offOption, 20, 0, 0, 1 },
        { "a click just after the guard", 0, offOption, 51, 0, 1, 1 },
        { "outside every option", 0, outsideOptions, 1000, 0, 0, 1 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& toggle = addToggle (KilnParam::LevelPanOnOff, c.from);
        EXPECT_EQ (pressAndRelease (toggle, c.at, c.lastFocusMs), c.afterPress);
        EXPECT_EQ (plainOf (KilnParam::LevelPanOnOff), c.afterRelease);
        EXPECT_EQ (host.begins[KilnParam::LevelPanOnOff], c.gestures);
        EXPECT_EQ (openGestures (KilnParam::LevelPanOnOff, mouse), 0);
        // This deletes the toggle, so `toggle` must not be used below. It also empties the editor
        // before the next row places its own control.
        editor.deleteAllChildren();
        forgetHostEvents();
    }
}

TEST_F (ToggleInput, DraggingAcrossTheLabelledOptionsSelectsTheOneUnderThePointer)
{
    // Level Pan Vol Comp: Off {18, 14.5, 43, 22}, On {67, 14.5, 43, 22}.
    auto& volComp = addToggle (KilnParam::LevelPanVolComp, 1);
    const Pointer pointer { volComp };
    // x 80 is inside On (67 to 110), which is already selected, so the press alone leaves the
    // value at 1.
    volComp.mouseDown (pointer.at ({ 80, 25 }, clock.wallMs, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (plainOf (KilnParam::LevelPanVolComp), 1.0f);
    // x 30 is inside Off (18 to 61), so the value changes during the drag, before any release.
    volComp.mouseDrag (mouseEventOn (volComp, { 30, 25 }, juce::ModifierKeys::leftButtonModifier, clock.wallMs + 10, { 80, 25 }, clock.wallMs, 1, true));
    EXPECT_EQ (plainOf (KilnParam::LevelPanVolComp), 0.0f);
    // x 64 falls in the gap between 61, where Off ends, and 67, where On starts.
    volComp.mouseDrag (mouseEventOn (volComp, { 64, 25 }, juce::ModifierKeys::leftButtonModifier, clock.wallMs + 20, { 80, 25 }, clock.wallMs, 1, true));
    EXPECT_EQ (plainOf (KilnParam::LevelPanVolComp), 0.0f) << "between the options nothing changes";
    // A release that ends a drag doesn't flip the value as a plain click on the selected option
    // would; the drag's last choice stands.
    volComp.mouseUp (mouseEventOn (volComp, { 64, 25 }, {}, clock.wallMs + 30, { 80, 25 }, clock.wallMs, 1, true));
    EXPECT_EQ (plainOf (KilnParam::LevelPanVolComp), 0.0f);
    EXPECT_EQ (host.begins[KilnParam::LevelPanVolComp], 1);
    EXPECT_EQ (host.ends[KilnParam::LevelPanVolComp], 1);
}

TEST_F (ToggleInput, ReturnAndTheArrowsToggleAsOneKeyboardGestureFromKeyDownToKeyUp)
{
    for (const int key : { static_cast<int> (juce::KeyPress::returnKey), static_cast<int> (juce::KeyPress::upKey),
                           static_cast<int> (juce::KeyPress::leftKey) })
    {
        SCOPED_TRACE (key);
        auto& toggle = addToggle (KilnParam::DelayPanOnOff, 1);
        toggle.grabKeyboardFocus();
        EXPECT_TRUE (press (toggle, juce::KeyPress (key)));
        EXPECT_EQ (plainOf (KilnParam::DelayPanOnOff), 0.0f) << "1 + 1 wraps to the minimum";
        EXPECT_EQ (openGestures (KilnParam::DelayPanOnOff, keyboard), 1);
        release (toggle, { key });
        EXPECT_EQ (openGestures (KilnParam::DelayPanOnOff, keyboard), 0);
        EXPECT_EQ (host.begins[KilnParam::DelayPanOnOff], 1);
        EXPECT_EQ (host.ends[KilnParam::DelayPanOnOff], 1);
        editor.deleteAllChildren();
        forgetHostEvents();
    }
}

TEST_F (ToggleInput, AValueWithoutAnOptionLeavesTheHighlightInPlace)
{
    const std::vector<KilnRectF> onlyOff { { 78, 96.5f, 17, 17 } }; // editor coordinates: the control sits at y 80
    // The 80 is not the position `addToggle` gives the control, since that is a multiple of 70.
    // The expected option is 96.5 - 80 = 16.5 in y, with x unchanged.
    auto& toggle = addToggle (KilnParam::LevelPanOnOff, 0, &onlyOff);
    ASSERT_EQ (toggle.geometry->options.size(), 1u);
    EXPECT_EQ (toggle.geometry->options[0], (KilnRectF { 78, 16.5f, 17, 17 })) << "made relative to the control";
    // The animation is brought to rest first, so `before` is the highlight's final place and not a
    // step on the way there.
    settleAnimations (*toggle.painter);
    toggle.needsRedraw (true);
    // For the option {78, 16.5, 17, 17} this gives 78 + 2.25 = 80.25, 16.5 + 2.25 = 18.75 and
    // sides of 17 - 4.5 = 12.5.
    const auto before = toggle.highlight;
    EXPECT_EQ (before, (KilnRectF { 80.25f, 18.75f, 12.5f, 12.5f })) << "the switch's knob: the option less 2.25 on every side";

    // Value 1 would need a second option, but the list holds one. The redraw must cope with that
    // without throwing or moving the highlight.
    parameter (KilnParam::LevelPanOnOff).setValue (1.0f);
    tick (toggle);
    EXPECT_NO_THROW (toggle.needsRedraw (true));
    EXPECT_EQ (toggle.highlight, before);
}
