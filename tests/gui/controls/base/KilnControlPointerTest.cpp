// Pointer input on controls bound to the parameter host, with synthetic
// mouse events: the double click, the popup-menu click, MIDI learn, modifier
// clicks, drags with a change of modifiers, reversed controls, the wheel,
// taps by click, and hover with the tooltip; values and the gestures the
// host hears per source.

#include "InputFixture.h"
#include "gui/controls/base/KilnTapTempo.h"
#include "product/KilnParameterIndex.h"
#include "support/JuceGuiEnvironment.h"

#include <vector>

namespace
{
using swivel_test::DragControl;
using swivel_test::Pointer;
using swivel_test::wheelNotch;
using Painter = KilnControl::Painter;
using Mods = juce::ModifierKeys;
using Events = std::vector<std::pair<char, int>>;

using swivel_test::keyboard;
using swivel_test::mouse;
// The point lies within Master Pan's inner rectangle, where the tooltip shows, whereas { 10, 10 }
// is on the control but outside that rectangle.
const juce::Point<float> insidePan { 100.0f, 40.0f };

// These hold keys only. A press or drag adds the left button through withFlags and a release
// passes the keys alone, so a press given without the button would not be the event a real mouse
// sends.
const Mods alt (Mods::altModifier), shift (Mods::shiftModifier), ctrl (Mods::ctrlModifier),
    shiftAlt (Mods::shiftModifier | Mods::altModifier), ctrlAlt (Mods::ctrlModifier | Mods::altModifier),
    left (Mods::leftButtonModifier);

// The tests call the mouse handlers directly with hand-made events, so the click count, the time
// stamp and whether the pointer moved are all inputs and nothing waits for a clock. Results are
// read on two sides: the parameter's plain value, and the host's record of gestures begun, values
// set and gestures ended.
class KilnControlPointerTest : public swivel_test::InputFixture
{
protected:
    /** One gesture with one value change, as the host hears it. */
    static Events oneGesture (unsigned index)
    {
        // Comparing the whole list also checks the order, so a value sent before the gesture
        // begins, a second value or an extra end all fail.
        const int i = static_cast<int> (index);
        return { { 'b', i }, { 'v', i }, { 'e', i } };
    }
};
} // namespace

TEST_F (KilnControlPointerTest, ADoubleClickResetsAContinuousControlToTheTablesDefaultInOneGesture)
{
    auto& pan = addControl (KilnParam::MasterPan, 30.0f);
    parameter (KilnParam::MasterPan).setResetValue (40.0f); // the user's default preset: not what a reset restores
    const Pointer pointer { pan };
    pointer.click (insidePan, 1000);
    EXPECT_TRUE (host.events.empty()) << "a single click changes nothing";

    // The reset happens on the second press, not on its release. Pan starts at 30 and must land on
    // the table's 0, not on the 40 set above as the user's reset value.
    pan.mouseDown (pointer.at (insidePan, 1200, left, 2));
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 0.0f);
    EXPECT_EQ (host.events, oneGesture (KilnParam::MasterPan));
    // The second press was used up by the reset and never registered as a held button, so its
    // release finds no gesture to end.
    pan.mouseUp (pointer.at (insidePan, 1210, {}, 2));
    EXPECT_EQ (host.events.size(), 3u) << "the release of a consumed press closes nothing";
    EXPECT_EQ (openGestures (KilnParam::MasterPan, mouse), 0);
}

TEST_F (KilnControlPointerTest, ADoubleClickLeavesDiscreteTappedAndLearningControlsAndTakesFocusForTyping)
{
    struct Row
    {
        const char* what;
        unsigned index;
        float plain;
        KilnControl::TapOptions taps;
        bool midiLearn;
        int focusMode;
        bool pressRegistered; ///< the second press counts as a normal press
        bool focused;
    };
    // The rows separate two outcomes. The discrete and tapped controls treat the second press as
    // an ordinary one, while MIDI learn and double click to type consume it. In none of them may
    // the value move or a gesture begin.
    const Row rows[] = {
        { "discrete", KilnParam::LevelPanLaw, 3.0f, {}, false, 0, true, false },
        { "taps by click", KilnParam::PanGlideTime, 700.0f, { true, true }, false, 0, true, false },
        { "MIDI learn", KilnParam::MasterPan, 30.0f, {}, true, 0, false, false },
        { "double click to type", KilnParam::MasterPan, 30.0f, {}, false, 1, false, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        auto& control = addControl (row.index, row.plain, {}, row.taps);
        control.midiLearnActive = row.midiLearn;
        control.keyboardFocusMode = row.focusMode;
        // The focus goes back to the editor first, so that a control found focused below has taken
        // the focus through its own press.
        editor.grabKeyboardFocus();

        const Pointer pointer { control };
        // The press arrives with a click count of 2 and no first click before it: the count in the
        // event is what marks a double click.
        control.mouseDown (pointer.at ({ 50.0f, 20.0f }, 5000, left, 2));
        EXPECT_EQ (plainOf (row.index), row.plain);
        EXPECT_TRUE (host.begins.empty());
        EXPECT_EQ (control.mouse.buttonDown, row.pressRegistered);
        EXPECT_EQ (control.hasKeyboardFocus (false), row.focused);
        control.mouseUp (pointer.at ({ 50.0f, 20.0f }, 5010, {}, 2));
    }
}

TEST_F (KilnControlPointerTest, MIDILearnBlocksPressesModifierClicksAndTheWheel)
{
    auto& pan = addControl<DragControl> (KilnParam::MasterPan, 30.0f);
    pan.midiLearnActive = true;
    // Scrolling is switched on so that MIDI learn is the only thing left to stop the wheel.
    // Likewise the Alt press would otherwise reset pan from 30 to 0, and the 40 pixel drag would
    // move it.
    pan.scrollEnabled = true;
    const Pointer pointer { pan };
    pan.mouseDown (pointer.at (insidePan, 1000, alt.withFlags (Mods::leftButtonModifier)));
    pan.mouseDrag (pointer.at (insidePan + juce::Point<float> (40.0f, 0.0f), 1010, left, 1, true));
    pan.mouseUp (pointer.at (insidePan, 1020));
    pan.mouseWheelMove (pointer.at (insidePan, 1100), wheelNotch());
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 30.0f);
    EXPECT_TRUE (host.events.empty());
}

TEST_F (KilnControlPointerTest, ARightClickGoesToTheParentAndChangesNothingWhileCtrlClickIsAPress)
{
    KilnControl::Options options;
    // With the gesture opened on the press, a right click mistaken for a normal press would show
    // up in the host's events at once, even though no value changes.
    options.gestureOnMouseDown = true;
    auto& pan = addControl<DragControl> (KilnParam::MasterPan, 30.0f, options);
    const Pointer pointer { pan };

    pan.mouseDown (pointer.at (insidePan, 1000, Mods (Mods::rightButtonModifier)));
    ASSERT_EQ (editor.presses.size(), 1u);
    // The parent receives the position in its own coordinates: the control's position plus the
    // point inside it.
    EXPECT_EQ (editor.presses[0], pan.getPosition() + insidePan.toInt());
    EXPECT_FALSE (pan.mouse.buttonDown);
    pan.mouseUp (pointer.at (insidePan, 1010));
    EXPECT_TRUE (host.events.empty());
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 30.0f);

    // Ctrl is the fine modifier here, never the popup click.
    pan.mouseDown (pointer.at (insidePan, 2000, ctrl.withFlags (Mods::leftButtonModifier)));
    EXPECT_EQ (editor.presses.size(), 1u);
    EXPECT_TRUE (pan.mouse.buttonDown);
    // The stored modifiers leave out the mouse button, so that comparing them with later ones
    // reacts to keys alone.
    EXPECT_EQ (pan.mouse.modifiersAtPress.get(), Mods::ctrlModifier) << "without the button";
    pan.mouseUp (pointer.at (insidePan, 2010, ctrl));
    EXPECT_EQ (host.begins[KilnParam::MasterPan], 1);
    EXPECT_EQ (host.ends[KilnParam::MasterPan], 1);
}

TEST_F (KilnControlPointerTest, AltResetsShiftAltNegatesABipolarValueInOneMouseGesture)
{
    struct Row
    {
        unsigned index;
        float plain;
        Mods modifiers;
        float expected;
    };
    // A bipolar control is negated by Shift+Alt, reset by Alt and left alone by Ctrl+Alt. Stereo
    // Width has no sign to turn, so all three combinations with Alt take it from 50 to its default
    // of 100. Shift alone changes nothing on a press, since it only sets the step size of a drag.
    const Row rows[] = {
        { KilnParam::MasterPan, 30.0f, shiftAlt, -30.0f },
        { KilnParam::MasterPan, 30.0f, alt, 0.0f },
        { KilnParam::MasterPan, 30.0f, ctrlAlt, 30.0f },
        { KilnParam::MasterPan, 30.0f, shift, 30.0f },
        { KilnParam::LeftTrim, -6.25f, shiftAlt, 6.25f },
        { KilnParam::StereoWidth, 50.0f, shiftAlt, 100.0f },
        { KilnParam::StereoWidth, 50.0f, ctrlAlt, 100.0f },
        { KilnParam::StereoWidth, 50.0f, alt, 100.0f },
        { KilnParam::StereoWidth, 50.0f, shift, 50.0f },
        { KilnParam::StereoWidth, 50.0f, {}, 50.0f },
    };
    for (const bool gestureOnPress : { false, true })
        for (const auto& row : rows)
        {
            SCOPED_TRACE (std::to_string (row.index) + " with modifiers " + std::to_string (row.modifiers.getRawFlags())
                          + (gestureOnPress ? ", gesture on press" : ""));
            KilnControl::Options options;
            // Both settings must give the same values and differ only in when the gesture opens.
            options.gestureOnMouseDown = gestureOnPress;
            auto& control = addControl<DragControl> (row.index, row.plain, options);
            const Pointer pointer { control };
            control.mouseDown (pointer.at ({ 60.0f, 20.0f }, 1000, row.modifiers.withFlags (Mods::leftButtonModifier)));
            control.mouseUp (pointer.at ({ 60.0f, 20.0f }, 1010, row.modifiers));

            EXPECT_EQ (plainOf (row.index), row.expected);
            const bool changed = row.expected != row.plain;
            // A gesture opened by the press is reused for the modifier's change, so the count is 1
            // and not 2. Without that option a gesture exists only if the value changes: Alt on
            // pan gives 1, Ctrl+Alt gives 0. The counts expect a host record that starts afresh
            // with each addControl.
            const int gestures = changed || gestureOnPress ? 1 : 0;
            EXPECT_EQ (host.begins[static_cast<int> (row.index)], gestures);
            EXPECT_EQ (host.ends[static_cast<int> (row.index)], gestures);
            EXPECT_EQ (openGestures (row.index, mouse), 0);
        }
}

TEST_F (KilnControlPointerTest, ADragIsOneGestureAndAChangeOfModifiersReanchorsWithoutAJump)
{
    KilnControl::Options options;
    options.gestureOnMouseDown = true;
    auto& pan = addControl<DragControl> (KilnParam::MasterPan, 0.0f, options);
    const Pointer pointer { pan };
    // A tick follows each drag event, as the editor's timer would supply it, so the values below
    // are read after both the event and the tick have been handled.
    const auto at = [&] (float x, int64_t time, Mods modifiers, bool moved = true) {
        pan.mouseDrag (pointer.at ({ x, 40.0f }, time, modifiers.withFlags (Mods::leftButtonModifier), 1, moved));
        tick (pan);
    };

    pan.mouseDown (pointer.at ({ 100.0f, 40.0f }, 1000, left));
    at (100.0f, 1005, {}, false); // not moved: ignored
    at (125.0f, 1010, {});        // 25 of 301 pixels for 200 %: 16.6, in steps of 1
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 17.0f);
    // Taken from the press, 40 pixels would give 26.6 and so set 27. The value must stay at 17
    // while Alt is down.
    at (140.0f, 1020, alt); // Alt alone: ignored
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 17.0f);

    // Shift (coarse steps of 10) from here on: taken from the press, this
    // event would set 20; re-anchored, it sets nothing.
    at (126.0f, 1030, shift);
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 17.0f) << "no jump";
    // The anchor moves to the event that brought the new modifiers. Its y is 0 although the
    // pointer is at 40, because pan is dragged sideways and only x counts.
    EXPECT_EQ (pan.mouse.dragAnchor.get(), juce::Point<int> (126, 0));
    // The new start is the value actually set, 17, and not the unrounded 16.6, so the next drag
    // continues from what the user sees.
    EXPECT_EQ (pan.mouse.dragStartValue.get(), parameterToNormalised (KilnParam::MasterPan, 17.0f));
    // Eight pixels from the new anchor are 8 * 200 / 301 = 5.3, which takes 17 to 22.3, and the
    // coarse step of 10 rounds that to 20.
    at (134.0f, 1040, shift); // 5.3 further, in coarse steps
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 20.0f);

    // The release ends the one gesture that spanned both step sizes and clears the anchor and the
    // stored modifiers, so the next press cannot start from old ones.
    pan.mouseUp (pointer.at ({ 134.0f, 40.0f }, 1050, shift, 1, true));
    EXPECT_EQ (host.begins[KilnParam::MasterPan], 1);
    EXPECT_EQ (host.ends[KilnParam::MasterPan], 1);
    EXPECT_EQ (host.events.front(), (std::pair<char, int> ('b', KilnParam::MasterPan)));
    EXPECT_EQ (host.events.back(), (std::pair<char, int> ('e', KilnParam::MasterPan)));
    EXPECT_EQ (openGestures (KilnParam::MasterPan, mouse), 0);
    EXPECT_FALSE (pan.mouse.dragAnchor.isValid());
    EXPECT_FALSE (pan.mouse.modifiersAtPress.isValid());

    EXPECT_TRUE (pan.trackDragModifiers (shift, true, { 1.0f, 1.0f })) << "no press";
}

TEST_F (KilnControlPointerTest, AReversedControlRunsTheOtherWayAndAZeroDragLeavesItsValue)
{
    auto table = KilnParameterTable::records();
    table[KilnParam::MasterPan].inverted = true;   // horizontal
    table[KilnParam::LevelPanAmt].inverted = true; // vertical
    for (const unsigned index : { KilnParam::MasterPan, KilnParam::LevelPanAmt })
        for (const float plain : { -100.0f, -37.0f, 0.0f, 3.0f, 63.0f, 100.0f })
        {
            // The list has negative values that a parameter with a higher minimum cannot hold, so
            // they are raised to that minimum before the control is added.
            const float start = std::max (plain, stepRecordFor (index).minValue);
            auto& control = addControl (index, start, {}, {}, table);
            // A drag of zero has to give back the value it started from, so the reversal applied
            // on the way in must be undone exactly on the way out. Doing it once only would turn
            // 30 % of the range into 70 %.
            const float set = control.applyDragDelta (KilnGranularity::standard, parameter (index).getValue(), {});
            EXPECT_FLOAT_EQ (set, parameterToNormalised (index, start)) << index << " at " << start;
            EXPECT_EQ (plainOf (index), start) << index;
        }

    auto& pan = addControl (KilnParam::MasterPan, 0.0f, {}, {}, table);
    // 30.1 pixels of 301 are a tenth of the 200 % range, so 20, and the reversal makes that -20.
    pan.applyDragDelta (KilnGranularity::standard, parameter (KilnParam::MasterPan).getValue(), { 30.1f, 0.0f });
    EXPECT_EQ (plainOf (KilnParam::MasterPan), -20.0f) << "right lowers a reversed horizontal control";
    auto& amount = addControl (KilnParam::LevelPanAmt, 50.0f, {}, {}, table);
    // Component coordinates grow downwards, so the negative y is a drag up. It would raise a
    // normal vertical control and here takes 50 down to 40.
    amount.applyDragDelta (KilnGranularity::standard, parameter (KilnParam::LevelPanAmt).getValue(), { 0.0f, -16.2f });
    EXPECT_EQ (plainOf (KilnParam::LevelPanAmt), 40.0f) << "up lowers a reversed vertical control";
    // The start value is handed in as 0.5 and not read from the parameter, so the 40 left by the
    // previous call plays no part.
    amount.applyDragDelta (KilnGranularity::standard, 0.5f, { 0.0f, 1000.0f });
    EXPECT_EQ (plainOf (KilnParam::LevelPanAmt), 100.0f) << "clamped at the end";
}

TEST_F (KilnControlPointerTest, EachWheelEventSetsInAGestureOfItsOwnByADragOrElseOneStep)
{
    struct Row
    {
        const char* what;
        unsigned index;
        float plain;
        bool down;
        Mods modifiers;
        bool invertWheel;
        float expected;
    };
    // A notch is 5 pixels of drag: 1.61 dB over a trim's 112 pixels, 0.1 of
    // a step over the pan law's 202 pixels (which then steps once).
    const Row rows[] = {
        { "notch up", KilnParam::LeftTrim, 0.0f, false, {}, false, 1.6f },
        { "notch down", KilnParam::LeftTrim, 0.0f, true, {}, false, -1.6f },
        { "inverted", KilnParam::LeftTrim, 0.0f, false, {}, true, -1.6f },
        { "fine", KilnParam::LeftTrim, 0.0f, false, ctrl, false, 0.4f },
        { "coarse", KilnParam::LeftTrim, 0.0f, false, shift, false, 2.0f },
        { "one step up", KilnParam::LevelPanLaw, 2.0f, false, {}, false, 3.0f },
        { "one step down", KilnParam::LevelPanLaw, 2.0f, true, {}, false, 1.0f },
        { "at the top", KilnParam::LevelPanLaw, 4.0f, false, {}, false, 4.0f },
    };
    // Each row adds a new control, so the last wheel time stamp of one row cannot suppress the
    // event of the next, though all of them use 1000.
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        KilnControl::Options options;
        options.invertWheel = row.invertWheel;
        auto& control = addControl (row.index, row.plain, options);
        control.scrollEnabled = true;
        control.mouseWheelMove (Pointer { control }.at ({ 50.0f, 20.0f }, 1000, row.modifiers), wheelNotch (row.down));
        // Fine gives 0.4, about a quarter of the standard 1.6. A tolerance is needed because
        // values such as 1.6 have no exact float. For the pan law, a tenth of a step would round
        // to no change, so one whole step is taken instead.
        EXPECT_NEAR (plainOf (row.index), row.expected, 1.0e-5f);
        // The row at the top shows that the gesture does not depend on a change: the value stays
        // at 4, yet one gesture opens and closes.
        EXPECT_EQ (host.begins[static_cast<int> (row.index)], 1);
        EXPECT_EQ (host.ends[static_cast<int> (row.index)], 1);
        EXPECT_EQ (openGestures (row.index, mouse), 0);
    }
}

TEST_F (KilnControlPointerTest, TheWheelIsIgnoredWhenOffDuringLearnAtTheSameTimeAndWhileAButtonIsHeld)
{
    // The blocks are lifted one at a time on the same control, so each wheel event that has no
    // effect can be put down to a single cause. The time stamps rise except where a repeat is the
    // case under test.
    auto& trim = addControl (KilnParam::LeftTrim, 0.0f);
    const Pointer pointer { trim };
    const auto wheelAt = [&] (int64_t time) { trim.mouseWheelMove (pointer.at ({ 50.0f, 20.0f }, time), wheelNotch()); };

    wheelAt (1000);
    EXPECT_TRUE (host.events.empty()) << "scrolling is off";
    trim.scrollEnabled = true;
    trim.midiLearnActive = true;
    wheelAt (1100);
    EXPECT_TRUE (host.events.empty()) << "MIDI learn";
    trim.midiLearnActive = false;

    wheelAt (1200);
    EXPECT_EQ (host.begins[KilnParam::LeftTrim], 1);
    EXPECT_TRUE (trim.hasKeyboardFocus (false)) << "the wheel takes the focus";
    // A second event with the time stamp 1200 is taken as a repeat of the one already handled, so
    // it adds neither a step nor a gesture.
    wheelAt (1200);
    EXPECT_EQ (host.begins[KilnParam::LeftTrim], 1) << "the same time stamp";

    // The press and release open no gesture of their own with the default options, so the count
    // would only rise through the wheel event between them.
    trim.mouseDown (pointer.at ({ 50.0f, 20.0f }, 1300, left));
    wheelAt (1310);
    trim.mouseUp (pointer.at ({ 50.0f, 20.0f }, 1320));
    EXPECT_EQ (host.begins[KilnParam::LeftTrim], 1) << "a button is held";
    wheelAt (1400);
    EXPECT_EQ (host.begins[KilnParam::LeftTrim], 2);
    // Two of the events counted, at 1200 and 1400, with 1.6 each.
    EXPECT_NEAR (plainOf (KilnParam::LeftTrim), 3.2f, 1.0e-5f);

    auto& other = addControl (KilnParam::RightTrim, 0.0f);
    other.scrollEnabled = true;
    // This flag stops only the change of focus. The wheel still sets the value, in one gesture as
    // before.
    other.setMouseClickGrabsKeyboardFocus (false);
    other.mouseWheelMove (Pointer { other }.at ({ 50.0f, 20.0f }, 2000), wheelNotch());
    EXPECT_FALSE (other.hasKeyboardFocus (false)) << "clicks do not take the focus in the double-click mode";
    EXPECT_EQ (host.begins[KilnParam::RightTrim], 1);
}

TEST_F (KilnControlPointerTest, ClicksOnTheGlideControlTapItsTimeAndNeverReset)
{
    auto& glide = addControl (KilnParam::PanGlideTime, 700.0f, {}, { true, true });
    const Pointer pointer { glide };
    const juce::Point<float> inside { 50.0f, 30.0f };
    struct Tap
    {
        int64_t timeMs;
        float expected;
        int gestures;
    };
    // The first tap starts a run; 0.5 s later 500 ms; a steady 0.5 s keeps
    // 500; 0.6 s is drawn towards it (531.4, set as 530); 4 s later a new run
    // starts and nothing changes.
    const Tap taps[] = { { 10000, 700.0f, 0 }, { 10500, 500.0f, 1 }, { 11000, 500.0f, 2 }, { 11600, 530.0f, 3 }, { 15600, 530.0f, 3 } };
    // The first tap has no interval to measure and so opens no gesture. Every later tap of the run
    // sends one, even the third, which sets the 500 that is already there. The last tap leaves the
    // count at 3 because it begins a new run.
    for (const auto& tap : taps)
    {
        pointer.click (inside, tap.timeMs);
        EXPECT_EQ (plainOf (KilnParam::PanGlideTime), tap.expected) << tap.timeMs;
        EXPECT_EQ (host.begins[KilnParam::PanGlideTime], tap.gestures);
        EXPECT_EQ (host.ends[KilnParam::PanGlideTime], tap.gestures);
    }
    // The count for the keyboard source must be back at zero: this is where a tap's gesture is
    // looked for, although the taps come from clicks.
    EXPECT_EQ (openGestures (KilnParam::PanGlideTime, keyboard), 0);
    EXPECT_TRUE (glide.painter->animations[Painter::tapPulse].active.load());

    // The second click of a double click taps as well: a run from 15.6 s.
    pointer.click (inside, 15800, {}, 2);
    EXPECT_EQ (plainOf (KilnParam::PanGlideTime), 200.0f);

    // Neither an Alt-click nor a dragged press taps; a key tap starts a run of its own.
    pointer.click (inside, 16000, alt);
    glide.mouseDown (pointer.at (inside, 16200, left));
    // The release is marked as moved, so it ends a drag and not a click, even though its position
    // and time match the press.
    glide.mouseUp (pointer.at (inside, 16200, {}, 1, true));
    EXPECT_EQ (plainOf (KilnParam::PanGlideTime), 200.0f);
    // Measured from the last counted tap at 15800, this one would give 600 ms. The source differs,
    // so it begins a run instead and leaves 200 in place.
    glide.tap (1, 16400.0);
    EXPECT_EQ (plainOf (KilnParam::PanGlideTime), 200.0f) << "another source";
    EXPECT_EQ (glide.tapTempo->source, 1);
}

TEST_F (KilnControlPointerTest, HoverShowsItsLookAndTheTooltipOverTheInnerArea)
{
    auto& pan = addControl (KilnParam::MasterPan, 0.0f);
    pan.tooltipsEnabled = true;
    const Pointer pointer { pan };
    // The animations are run out first, so that an active hover fade below can only have been
    // started by the pointer entering.
    swivel_test::settleAnimations (*pan.painter);

    // The hover look belongs to the whole control, so it starts even at this point outside the
    // inner rectangle. The tooltip depends on the position and is decided by the moves that
    // follow.
    pan.mouseEnter (pointer.at ({ 10.0f, 10.0f }, 1000));
    EXPECT_TRUE (pan.hovered);
    EXPECT_TRUE (pan.painter->data.staged().hover);
    EXPECT_TRUE (pan.painter->animations[Painter::hoverFade].active.load());
    EXPECT_TRUE (pan.needsRepaint.load());
    pan.mouseMove (pointer.at ({ 10.0f, 10.0f }, 1010)); // outside the inner rectangle
    EXPECT_EQ (pan.getTooltip(), juce::String());
    pan.mouseMove (pointer.at (insidePan, 1020));
    EXPECT_EQ (pan.getTooltip(), "Master Pan");
    pan.mouseMove (pointer.at ({ 10.0f, 10.0f }, 1030));
    EXPECT_EQ (pan.getTooltip(), juce::String());
    pan.mouseMove (pointer.at (insidePan, 1040));
    // A press ends the hover state as well as the tooltip. Moving alone does not bring them back
    // after the release: only a new mouseEnter does, so a tooltip cannot pop up over a value just
    // changed.
    pan.mouseDown (pointer.at (insidePan, 1050, left));
    EXPECT_EQ (pan.getTooltip(), juce::String()) << "a press hides it";
    EXPECT_FALSE (pan.hovered);
    pan.mouseUp (pointer.at (insidePan, 1060));
    pan.mouseMove (pointer.at (insidePan, 1070));
    EXPECT_EQ (pan.getTooltip(), juce::String()) << "until the pointer enters again";

    pan.mouseEnter (pointer.at (insidePan, 1080));
    pan.mouseMove (pointer.at (insidePan, 1090));
    EXPECT_EQ (pan.getTooltip(), "Master Pan");
    pan.mouseExit (pointer.at ({ 500.0f, 10.0f }, 1100));
    EXPECT_FALSE (pan.hovered);
    EXPECT_FALSE (pan.painter->data.staged().hover);
    EXPECT_EQ (pan.getTooltip(), juce::String());

    pan.tooltipsEnabled = false;
    pan.setLanguage ({ 0, 0 }, false); // hover markers off
    // The fade started by the earlier entries may still be active, so it is run out before the
    // check that this entry starts none.
    swivel_test::settleAnimations (*pan.painter);
    pan.mouseEnter (pointer.at (insidePan, 1200));
    pan.mouseMove (pointer.at (insidePan, 1210));
    EXPECT_FALSE (pan.painter->data.staged().hover);
    EXPECT_FALSE (pan.painter->animations[Painter::hoverFade].active.load());
    EXPECT_EQ (pan.getTooltip(), juce::String()) << "tooltips are off";
    // The control goes on tracking the pointer with markers and tooltips off. Only what is shown
    // is suppressed, so hovered and the staged hover differ here.
    EXPECT_TRUE (pan.hovered);
}
