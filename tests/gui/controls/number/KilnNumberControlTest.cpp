// The number box's input: a drag anywhere moves the value from where it was
// (a press never jumps it) across the whole range over the drag length, fine
// mode ignores a one-pixel jitter and takes whole finest steps, clicks on Pan
// Glide Time tap its time, and the cursors follow the box's axis.

#include "NumberFixture.h"

#include "gui/controls/stepping/KilnNextValue.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "support/JuceGuiEnvironment.h"

#include <cmath>

using namespace swivel_test;

namespace
{
// The input tests build a box through the fixture's makeNumber, which sets the parameter before
// the box shows it, drive it with a Mouse, and read the result back from the parameter. Expected
// distances come from the box's own size, drag length and step functions, so one test body serves
// wide and tall boxes alike. The remaining tests read the cursor, the ring data and the staged
// text after changing a flag or the scheme. This constant is the modifier for fine mode, and it
// goes with the drags as well as the press.
const juce::ModifierKeys fine (juce::ModifierKeys::ctrlModifier);

/** A point `pixels` along the box's axis from `from` (right, or up). */
juce::Point<float> along (const KilnNumberControl& control, juce::Point<float> from, float pixels)
{
    // Screen y grows downwards, so moving up subtracts from it. A negative distance therefore goes
    // left or down, which lowers the value on either axis.
    return control.info.dragHorizontal ? from.translated (pixels, 0) : from.translated (0, -pixels);
}

// The empty subclass gives these tests their own suite name. GoogleTest builds a new fixture for
// each test, so host and clock start afresh, but boxes made within one test share them.
class NumberControl : public NumberFixture
{
};
} // namespace

TEST_F (NumberControl, ADragAnywhereSpansTheRangeOverTheDragLengthAndAPressNeverJumps)
{
    for (const unsigned index : numberBoxes)
    {
        SCOPED_TRACE (index);
        // Starting at the bottom of the range makes the fraction of the length dragged equal to
        // the normalised value expected.
        const float minimum = parameterFromNormalised (index, 0.0f);
        auto control = makeNumber (index, minimum);
        const float length = control->getDragLength();
        // The length is the longer side of the box but at least 124, so a box of 112 by 29 still
        // takes 124 pixels for its whole range.
        EXPECT_EQ (length, std::max ({ control->box.width, control->box.height, 124.0f }));

        // Pressed far from where the value would sit: nothing moves.
        Mouse mouse { *control, {} };
        const juce::Point<float> start { control->box.right() - 2, control->box.bottom() - 2 };
        mouse.press (start, 1000);
        EXPECT_EQ (parameter (index).getValue(), 0.0f);

        mouse.dragTo (along (*control, start, length / 2));
        EXPECT_NEAR (parameter (index).getValue(), 0.5f, 0.01f) << "half the length, half the range";
        mouse.dragTo (along (*control, start, length));
        EXPECT_EQ (parameter (index).getValue(), 1.0f) << "the whole length, the whole range";
        // A quarter length behind the press point would be 0 - 0.25 = -0.25, which has to end at
        // 0.
        mouse.dragTo (along (*control, start, -length / 4));
        EXPECT_EQ (parameter (index).getValue(), 0.0f) << "clamped at the bottom";
        mouse.release (start, true);
    }
}

TEST_F (NumberControl, AnInvertedDescriptorIsNotHonoured)
{
    // This is a copy, so the shared records stay as they are for other tests. It is declared
    // before the control and so outlives it.
    auto table = KilnParameterTable::records();
    table[KilnParam::LeftTrim].inverted = true;
    auto control = makeNumber (KilnParam::LeftTrim, 0.0f, table);
    Mouse mouse { *control, {} };
    mouse.press ({ 40, 20 }, 1000);
    mouse.dragTo ({ 50, 20 });
    EXPECT_GT (parameter (KilnParam::LeftTrim).getPlainValue(), 0.0f) << "right still raises";
}

TEST_F (NumberControl, FineModeIgnoresAJitterAndTakesWholeFinestSteps)
{
    for (const unsigned index : numberBoxes)
    {
        SCOPED_TRACE (index);
        // The start is snapped to the fine grid, so that one finest step from it is a well-defined
        // target. Snapping may move it off 0.5, which is why the normalised start is read back
        // below.
        const float middle = snapPlainValue (index, KilnGranularity::fine, parameterFromNormalised (index, 0.5f));
        auto control = makeNumber (index, middle);
        const float start = parameter (index).getValue();
        const float step = std::abs (fineStepFrom (index, KilnStepDirection::up, middle).step);
        // The pixels that one finest step takes in an ordinary drag.
        const float span = control->getDragLength() * (parameterToNormalised (index, middle + step) - start);
        // Fine mode needs three times that distance, and never less than 3 pixels per step. With a
        // length of 124, a step of 1/62 of the range spans 2 pixels, so perStep is 6 and the first
        // step comes at 3 pixels; a step of 1/1000 spans 0.124, so perStep is 3 and the first step
        // comes at 2.
        const float perStep = span > 1.0f ? 3.0f * span : 3.0f;
        // n = round(offset / perStep) first reaches 1 at half of perStep.
        const int first = std::max (2, static_cast<int> (std::ceil (perStep / 2.0f)));

        Mouse mouse { *control, {} };
        const juce::Point<float> at { control->box.x + 5, control->box.y + 5 };
        mouse.press (at, 1000, fine);
        // With perStep at least 3, one pixel is at most a third of a step and rounds to none in
        // either direction.
        mouse.dragTo (along (*control, at, 1), fine);
        mouse.dragTo (along (*control, at, -1), fine);
        EXPECT_EQ (parameter (index).getValue(), start) << "a one-pixel jitter";

        // Walking pixel by pixel also catches a value that creeps up in parts of a step before the
        // threshold.
        for (int offset = 1; offset < first; ++offset)
            mouse.dragTo (along (*control, at, static_cast<float> (offset)), fine);
        EXPECT_EQ (parameter (index).getValue(), start) << "before " << first << " pixels";
        mouse.dragTo (along (*control, at, static_cast<float> (first)), fine);
        // The tolerance scales with the step, so landing on the start or on the second step fails
        // whatever the parameter's range.
        EXPECT_NEAR (parameter (index).getPlainValue(), middle + step, step * 1e-3f) << "one finest step at " << first;
        mouse.release (at, true);
    }
}

TEST_F (NumberControl, ClicksOnPanGlideTimeSetItFromTheTapInterval)
{
    // The start of 100 differs from the expected 400, so the check cannot pass on an untouched
    // value.
    auto control = makeNumber (KilnParam::PanGlideTime, 100.0f);
    Mouse mouse { *control, {} };
    // The times are passed in with the presses, so nothing waits. Both intervals are 400 ms, and
    // the result does not depend on how several intervals are combined.
    for (const int64_t ms : { 10000, 10400, 10800 })
    {
        mouse.press ({ 30, 20 }, ms);
        mouse.release ({ 30, 20 }, false);
    }
    EXPECT_NEAR (parameter (KilnParam::PanGlideTime).getPlainValue(), 400.0f, 1.0f);

    auto trim = makeNumber (KilnParam::LeftTrim, 0.0f);
    Mouse trimMouse { *trim, {} };
    for (const int64_t ms : { 10000, 10400 })
    {
        trimMouse.press ({ 30, 20 }, ms);
        trimMouse.release ({ 30, 20 }, false);
    }
    EXPECT_EQ (parameter (KilnParam::LeftTrim).getPlainValue(), 0.0f) << "a trim takes no taps";
}

TEST_F (NumberControl, TheCursorFollowsTheAxisAndIsTheParentsDuringMidiLearn)
{
    auto trim = makeNumber (KilnParam::LeftTrim, 0.0f);
    auto gain = makeNumber (KilnParam::PreprocessInputGain, 0.0f);
    EXPECT_EQ (trim->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::LeftRightResizeCursor));
    EXPECT_EQ (gain->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownResizeCursor));
    // The flag is set directly, so the test has to ask for the cursor update itself before reading
    // it.
    trim->midiLearnActive = true;
    trim->updateMouseCursor();
    EXPECT_EQ (trim->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::ParentCursor));
}

TEST_F (NumberControl, TheFocusRingSitsOnTheBoxInTheParameterColour)
{
    auto trim = makeNumber (KilnParam::LeftTrim, 0.0f);
    auto gain = makeNumber (KilnParam::PreprocessInputGain, 0.0f);
    // The ring is copied out, so the checks do not depend on how long the loaded object lives.
    const auto ring = *trim->getRingData()->load();
    EXPECT_EQ (ring.x, trim->box.x);
    EXPECT_EQ (ring.width, trim->box.width);
    EXPECT_EQ (ring.cornerRadius, trim->info.cornerRadius);
    EXPECT_EQ (ring.colour[3], 1.0f);
    EXPECT_EQ (gain->getRingData()->load()->outset, 2.0f) << "style 9";
}

TEST_F (NumberControl, TheValueTextTakesTheSchemesColourOnTheNextTick)
{
    auto control = makeNumber (KilnParam::StereoWidth, 100.0f);
    // Reads the staged data anew at each call, so it sees the text left by the latest redraw.
    const auto colourShown = [&] { return control->painter->data.staged().text->lines[0].runs[0].style.colour; };
    EXPECT_EQ (colourShown(), control->painter->parameterColour (0));
    control->setLanguage ({ 0, 1 }, true);
    control->needsRedraw (true); // the editor's tick (the box is in no window here)
    EXPECT_EQ (colourShown(), control->painter->parameterColour (1));
}

TEST_F (NumberControl, ADragAfterAModifierClickMovesNothing)
{
    // A value other than zero is needed, since negating 0 would show no change.
    auto control = makeNumber (KilnParam::LeftTrim, 3.0f);
    const juce::ModifierKeys negate (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::altModifier);
    Mouse mouse { *control, {} };
    mouse.press ({ 40, 20 }, 1000, negate);
    const float negated = parameter (KilnParam::LeftTrim).getPlainValue();
    EXPECT_EQ (negated, -3.0f);
    // The press was used up by the negation, so this drag has no gesture to continue. It must
    // neither throw nor move the value by its 20 pixels.
    EXPECT_NO_THROW (mouse.dragTo ({ 60, 20 }, negate));
    EXPECT_EQ (parameter (KilnParam::LeftTrim).getPlainValue(), negated);
    mouse.release ({ 60, 20 }, true, negate);
}
