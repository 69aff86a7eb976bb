// Values a control sets on its parameter: snapped to the finest step and
// clamped, told to the host without a gesture, non-finite values refused;
// the step mode of the modifier keys; stepping up and down through the
// control, with refused values of discrete parameters skipped and a search
// that gives up when every value is refused.

#include "ControlFixture.h"
#include "gui/controls/base/KilnStepMode.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterIndex.h"
#include "support/NonFiniteFloats.h"
#include "support/TimeLimit.h"

#include <chrono>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
using G = KilnGranularity;

using swivel_test::inf;
using swivel_test::quietNaN;

// Most tests here follow one pattern: controlAt sets the parameter, builds the control and empties
// the host's record, showParameterValue copies the parameter's value into the control, and a set
// or step is then checked against both the plain value and the events the host received. Steps
// start from the shown value and not from the parameter, so the value has to be shown again
// between two steps.
class KilnControlValuesTest : public swivel_test::ControlFixture
{
protected:
    /** A control of parameter `index` showing the parameter's value after
        setting it to `plain`. */
    std::unique_ptr<swivel_test::RecordingControl> controlAt (unsigned index, float plain,
                                                              KilnControl::Options options = {})
    {
        parameter (index).setValue (parameterToNormalised (index, plain));
        auto control = makeControl (index, options);
        // Emptied last, so the events a test finds come from its own calls and not from setting
        // the start value.
        host.events.clear();
        return control;
    }

    /** Shows the parameter's current value, as the editor's tick does. */
    static void showParameterValue (KilnControl& control) { control.setDisplayedValue (control.parameter->getValue()); }

    float plainOf (unsigned index) { return parameter (index).getPlainValue(); }

    // The host's whole record is compared with this single entry, so a gesture begin or end, or a
    // second notification, makes the comparison fail.
    const std::vector<std::pair<char, int>> oneValueChange (unsigned index)
    {
        return { { 'v', static_cast<int> (index) } };
    }
};
} // namespace

TEST_F (KilnControlValuesTest, PlainValuesAreSnappedClampedAndToldWithoutAGesture)
{
    auto trim = controlAt (KilnParam::LeftTrim, 0.0f);
    // 3.14159 is snapped to 3.14 before it is stored. The returned value is the normalised form of
    // 3.14, not of the number passed in.
    const float normalised = trim->setPlainValue (false, 3.14159f);
    EXPECT_EQ (plainOf (KilnParam::LeftTrim), 3.14f);
    EXPECT_EQ (normalised, parameterToNormalised (KilnParam::LeftTrim, 3.14f));
    EXPECT_EQ (host.events, oneValueChange (KilnParam::LeftTrim)) << "set and told, no gesture";
    EXPECT_FALSE (trim->needsRepaint.load());

    // The first argument decides about the repaint: false above left needsRepaint down, true
    // raises it here.
    trim->setPlainValue (true, 5000.0f);
    EXPECT_EQ (plainOf (KilnParam::LeftTrim), 12.0f) << "clamped";
    EXPECT_TRUE (trim->needsRepaint.load());
    EXPECT_TRUE (trim->redrawRequested.load());
    EXPECT_TRUE (trim->painter->contentChanged.load());
}

TEST_F (KilnControlValuesTest, NonFiniteValuesAreRefused)
{
    auto gain = controlAt (KilnParam::PreprocessInputGain, 4.5f);
    const float before = parameter (KilnParam::PreprocessInputGain).getValue();
    // The call returns the parameter's current value, so a caller that uses the result still gets
    // a usable number after a refusal.
    for (const float value : { quietNaN, inf, -inf })
    {
        EXPECT_EQ (gain->setPlainValue (true, value), before);
        EXPECT_EQ (plainOf (KilnParam::PreprocessInputGain), 4.5f);
    }
    EXPECT_TRUE (host.events.empty()) << "nothing set or told";
    EXPECT_FALSE (gain->needsRepaint.load());
    EXPECT_EQ (gain->displayedValue.load(), before) << "the shown value stays";
}

TEST_F (KilnControlValuesTest, EveryValueSnappedFinelyIsStoredByItsParameterUnchanged)
{
    for (unsigned index = 0; index < KilnParam::count; ++index)
    {
        auto control = makeControl (index);
        const auto bounds = snapBoundsFor (index);
        for (int i = 0; i <= 1000; ++i)
        {
            // The uneven factor keeps most values off the grid. At i = 1000 it gives 1.003, so the
            // last three values lie just above the upper bound and test the clamping as well.
            const float value = bounds.lower + (bounds.upper - bounds.lower) * static_cast<float> (i) * 0.001003f;
            control->setPlainValue (false, value);
            // Equality is exact on purpose: the value goes through the normalised form and back,
            // and must return as the very same float.
            EXPECT_EQ (plainOf (index), snapPlainValue (index, G::fine, value)) << index << " at " << value;
        }
    }
}

TEST_F (KilnControlValuesTest, TheCurrentPlainValueIsTheShownValueSnapped)
{
    auto pan = makeControl (KilnParam::MasterPan);
    // The grid gets finer towards zero: 42.3 snaps to the whole number 42, while 4.23 keeps one
    // decimal and gives 4.2.
    pan->setDisplayedValue (parameterToNormalised (KilnParam::MasterPan, 42.3f));
    EXPECT_EQ (pan->currentPlainValue(), 42.0f);
    pan->setDisplayedValue (parameterToNormalised (KilnParam::MasterPan, 4.23f));
    EXPECT_EQ (pan->currentPlainValue(), 4.2f);
    pan->setDisplayedValue (quietNaN);
    EXPECT_TRUE (std::isnan (pan->currentPlainValue()));
}

TEST_F (KilnControlValuesTest, ModifierKeysChooseTheStepMode)
{
    using M = juce::ModifierKeys;
    struct Case
    {
        int modifiers;
        // The switch sets the mode used without modifiers, 0 for standard and 1 for coarse, and
        // Shift swaps the two. Command alone gives fine in both positions, and Shift with Command
        // gives coarse even where Shift alone would give standard.
        int granularity;
        G mode;
    };
    // clang-format off
    const Case cases[] = {
        { 0, 0, G::standard },                                       { 0, 1, G::coarse },
        { M::commandModifier, 0, G::fine },                          { M::commandModifier, 1, G::fine },
        { M::shiftModifier, 0, G::coarse },                          { M::shiftModifier, 1, G::standard },
        { M::shiftModifier | M::leftButtonModifier, 0, G::coarse },  { M::altModifier, 0, G::standard },
        { M::shiftModifier | M::commandModifier, 1, G::coarse },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (stepModeFor (M (c.modifiers), c.granularity), c.mode) << c.modifiers << " " << c.granularity;
}

TEST_F (KilnControlValuesTest, StepsMoveTheParameterOnTheModesGrid)
{
    auto pan = controlAt (KilnParam::MasterPan, 10.0f);
    showParameterValue (*pan);
    // Below 10 the standard step is 0.1, so one step down from 10 gives 9.9. The step back up
    // lands on 10 again, and the coarse step from there goes to 20.
    pan->stepDown (juce::ModifierKeys());
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 9.9f);
    EXPECT_EQ (host.events, oneValueChange (KilnParam::MasterPan)) << "set and told, no gesture";
    showParameterValue (*pan);
    pan->stepUp (juce::ModifierKeys());
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 10.0f);
    showParameterValue (*pan);
    pan->stepUp (juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 20.0f);
    showParameterValue (*pan);
    pan->granularity = 1;
    // Above 10 the standard step is 1, so 20 goes to 19. With the switch still at 0, Shift would
    // have asked for a coarse step.
    pan->stepDown (juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    EXPECT_EQ (plainOf (KilnParam::MasterPan), 19.0f) << "Shift with the coarse switch: standard";

    auto glide = controlAt (KilnParam::PanGlideTime, 975.0f);
    showParameterValue (*glide);
    const float set = glide->stepUp (juce::ModifierKeys());
    EXPECT_EQ (plainOf (KilnParam::PanGlideTime), 1000.0f);
    EXPECT_EQ (set, parameter (KilnParam::PanGlideTime).getValue());
}

TEST_F (KilnControlValuesTest, AStepCancelsTypedTextAndAStepFromNaNChangesNothing)
{
    KilnControl::Options numberEntry;
    numberEntry.textEntryKind = 1;
    auto width = controlAt (KilnParam::StereoWidth, 100.0f, numberEntry);
    showParameterValue (*width);
    width->typedText.set ("12");
    // The step starts from the shown 100 and gives 110; the unfinished 12 is thrown away and not
    // used as a starting point.
    width->stepUp (juce::ModifierKeys());
    EXPECT_TRUE (width->typedText.isEmpty());
    EXPECT_EQ (plainOf (KilnParam::StereoWidth), 110.0f);

    host.events.clear();
    // A NaN has no neighbouring grid value to step to, so both directions leave the parameter at
    // 110 and tell the host nothing.
    width->setDisplayedValue (quietNaN);
    width->stepUp (juce::ModifierKeys());
    width->stepDown (juce::ModifierKeys (juce::ModifierKeys::commandModifier));
    EXPECT_EQ (plainOf (KilnParam::StereoWidth), 110.0f);
    EXPECT_TRUE (host.events.empty());
}

TEST_F (KilnControlValuesTest, DiscreteStepsSkipRefusedValuesAndGiveUpAtAnEndWithoutWrapping)
{
    auto mult = controlAt (KilnParam::DelayPanMult, 2.0f);
    // Going up from 2, the search passes over the refused 3 and stops at 4. Going down from 4 it
    // passes over 3 again and returns to 2.
    parameter (KilnParam::DelayPanMult).addExcludedValue (3.0f);
    showParameterValue (*mult);
    mult->stepUp (juce::ModifierKeys());
    EXPECT_EQ (plainOf (KilnParam::DelayPanMult), 4.0f) << "3 is refused";
    showParameterValue (*mult);
    mult->stepDown (juce::ModifierKeys());
    EXPECT_EQ (plainOf (KilnParam::DelayPanMult), 2.0f);

    auto law = controlAt (KilnParam::LevelPanLaw, 3.0f);
    parameter (KilnParam::LevelPanLaw).addExcludedValue (4.0f);
    showParameterValue (*law);
    // From 3 the only value above is the refused 4, and without wrapping the search ends there.
    // The call returns the parameter's unchanged value.
    EXPECT_EQ (law->stepUp (juce::ModifierKeys()), parameter (KilnParam::LevelPanLaw).getValue());
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 3.0f) << "the top is refused: nothing is set";
    EXPECT_TRUE (host.events.empty());
}

TEST_F (KilnControlValuesTest, WrappingStepsGoRoundAndGiveUpWhenEveryValueIsRefused)
{
    KilnControl::Options wrapping;
    wrapping.wrapAround = true;
    auto law = controlAt (KilnParam::LevelPanLaw, 4.0f, wrapping);
    showParameterValue (*law);
    law->stepUp (juce::ModifierKeys());
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 0.0f) << "the top steps to the bottom";
    showParameterValue (*law);
    law->stepDown (juce::ModifierKeys());
    EXPECT_EQ (plainOf (KilnParam::LevelPanLaw), 4.0f);

    auto mult = controlAt (KilnParam::DelayPanMult, 2.0f, wrapping);
    // All six values are refused, the current 2 included. It was set before being excluded, and
    // excluding it does not move the parameter.
    for (int value = 0; value <= 5; ++value)
        parameter (KilnParam::DelayPanMult).addExcludedValue (static_cast<float> (value));
    showParameterValue (*mult);
    // Searching for an accepted value without a bound would step round for ever.
    testing_support::runWithinTimeLimit (std::chrono::seconds (30), "stepping with every value refused", [&] {
        // Both directions are tried, each with a different step mode, and each search has to stop
        // by itself after finding nothing.
        mult->stepUp (juce::ModifierKeys());
        mult->stepDown (juce::ModifierKeys (juce::ModifierKeys::shiftModifier));
    });
    EXPECT_EQ (plainOf (KilnParam::DelayPanMult), 2.0f);
    EXPECT_TRUE (host.events.empty());
}
