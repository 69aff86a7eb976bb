/*
 * Checks one parameter from the sides that use it: the host, the editor, the audio thread and
 * linked parameters. A value enters in normalised form, is rounded and clamped in plain units, and
 * is then read back in either form or as text. The editor and the audio thread have separate
 * records of the value before the latest change, and taking one uses it up, so several tests first
 * clear what is pending. Host notifications are counted per parameter index, and gestures per
 * source. The last two tests cover allocation and concurrent access.
 */
#include "processor/parameters/KilnAudioParameter.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"

#include "support/AllocationCounter.h"
#include "support/NonFiniteFloats.h"
#include "support/ParameterHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <new>
#include <random>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

//==============================================================================
// Allocation counting (support/AllocationCounter.h replaces operator new here).
using swivel_test::allocationsCounted;
using swivel_test::countingAllocations;
using swivel_test::freesCounted;

namespace
{
using swivel_test::HostRecorder;
using swivel_test::ParameterHost;

using swivel_test::inf;
using swivel_test::quietNaN;

// Row numbers of the parameter table. The host's counters use the same numbers, so host.begins[17]
// belongs to leftTrim and host.changes[1] to masterPan.
constexpr uint32_t masterOnOff = 0, masterPan = 1, levelPanFlip = 4, leftTrim = 17, leftPolarity = 19,
                   glideTime = 24, inputGain = 26;

// Converts through the product's own conversion, so the cases can be written in plain units. The
// result may leave 0 to 1: 12.5 for leftTrim comes out above 1.
float normalised (uint32_t index, float plain)
{
    return parameterToNormalised (index, plain);
}

class KilnAudioParameterTest : public ::testing::Test
{
protected:
    // Must be declared before the reference below, which is bound to a member of this object.
    // GoogleTest builds a new fixture for each test, so counters and values do not carry over.
    ParameterHost processor;
    HostRecorder& host = processor.host;

    KilnAudioParameter& parameter (uint32_t index) { return processor.at (index); }

    /** Takes any pending editor update so that the next one can be observed. */
    void settle (KilnAudioParameter& p)
    {
        // The two values are thrown away; what matters is that taking them clears the editor's
        // flag.
        float current = 0.0f, previous = 0.0f;
        p.takeUIUpdate (current, previous);
    }
};
} // namespace

//==============================================================================
TEST_F (KilnAudioParameterTest, StartsFromTheTableRows)
{
    // The rows run from 0 to 27, which is why 28 serves as an unknown index elsewhere. A fatal
    // check, since the loop below looks parameters up by index.
    ASSERT_EQ (processor.getParameters().size(), 28);
    for (const auto& info : parameterInfoTable)
    {
        auto& p = parameter (static_cast<uint32_t> (info.index));
        EXPECT_EQ (p.getParameterID(), juce::String (info.index));
        EXPECT_EQ (p.getIndex(), static_cast<uint32_t> (info.index));
        EXPECT_EQ (p.getName (100), juce::String (info.name));
        // The plain value must equal the table's default exactly, while the normalised forms go
        // through a conversion and are compared with a tolerance.
        EXPECT_EQ (p.getPlainValue(), info.defaultValue);
        EXPECT_FLOAT_EQ (p.getValue(), normalised (p.getIndex(), info.defaultValue));
        EXPECT_FLOAT_EQ (p.getDefaultValue(), normalised (p.getIndex(), info.defaultValue));
        EXPECT_EQ (p.getNumSteps(), static_cast<int> (info.valueCount));
        EXPECT_EQ (p.isDiscrete(), info.valueKind == 1);
        EXPECT_TRUE (p.isAutomatable());
        EXPECT_FALSE (p.isMetaParameter());
        EXPECT_TRUE (p.isEnabled());
        EXPECT_FALSE (p.isHiddenByConfiguration());
    }
}

TEST (KilnAudioParameter, InitialValuesAreClampedAndRounded)
{
    // Start values replace the table defaults and go through the same rules as later ones: 5.56
    // rounds to 5.6, 40 is clamped to 12, and a NaN falls back to the default.
    ParameterHost processor ({ { masterPan, 5.56f }, { leftTrim, 40.0f }, { inputGain, quietNaN } });

    EXPECT_EQ (processor.at (masterPan).getPlainValue(), 5.6f);
    EXPECT_EQ (processor.at (leftTrim).getPlainValue(), 12.0f);
    // The reset value is in plain units and comes from the clamped start value, not from the 40
    // passed in. The default reported below is the same 12 in normalised form, the top of the
    // range.
    EXPECT_EQ (processor.at (leftTrim).getResetValue(), 12.0f);
    EXPECT_EQ (processor.at (leftTrim).getDefaultValue(), 1.0f);
    EXPECT_EQ (processor.at (inputGain).getPlainValue(), 0.0f); // the table default
}

TEST (KilnAudioParameter, IdentifiersNameATableRow)
{
    // An identifier may be the decimal row number or a row's name; both forms here lead to row 24.
    EXPECT_EQ (KilnAudioParameter (juce::ParameterID { "24", 1 }, "x", 100.0f).getIndex(), 24u);
    EXPECT_EQ (KilnAudioParameter (juce::ParameterID { "PanGlideTime", 1 }, "x", 100.0f).getIndex(), 24u);

    // 28 is one past the last row. The long run of zeros ending in 1 is refused as well, although
    // its number would be a valid row.
    for (const char* identifier : { "28", "-1", "", "x", "1.5", "00000000000000000001" })
        EXPECT_THROW (KilnAudioParameter (juce::ParameterID { identifier, 1 }, "x", 0.0f), std::out_of_range)
            << identifier;
}

//==============================================================================
TEST_F (KilnAudioParameterTest, SetValueRoundsToTheDisplayResolutionAndClamps)
{
    const struct
    {
        uint32_t index;
        float normalisedValue;
        // The expected value after rounding and clamping, compared exactly. For leftTrim, 1.2 lies
        // above the normalised range and ends at 12, and -0.5 lies below it and ends at -24.
        float plain;
    } cases[] = {
        { masterPan, normalised (masterPan, 5.56f), 5.6f },
        { masterPan, normalised (masterPan, 55.7f), 56.0f },
        { masterPan, normalised (masterPan, -0.04f), 0.0f },
        { leftTrim, 1.2f, 12.0f },
        { leftTrim, -0.5f, -24.0f },
        { leftTrim, 1.0e30f, 12.0f },
        { glideTime, 0.1f, 260.0f },
        { inputGain, normalised (inputGain, -0.04f), 0.0f },
        { levelPanFlip, 0.7f, 1.0f },
    };
    // The cases share the fixture's parameters and run in order, so the last case for an index
    // decides the value it keeps after the loop.
    for (const auto& c : cases)
    {
        parameter (c.index).setValue (c.normalisedValue);
        EXPECT_EQ (parameter (c.index).getPlainValue(), c.plain) << "index " << c.index;
        EXPECT_FLOAT_EQ (parameter (c.index).getValue(), normalised (c.index, c.plain)) << "index " << c.index;
    }

    // Both parameters were last given -0.04, which rounds to zero, so neither text may show a
    // minus sign.
    EXPECT_EQ (parameter (masterPan).getCurrentValueAsText(), "0 %");
    EXPECT_EQ (parameter (inputGain).getCurrentValueAsText(), "0.0");
}

TEST_F (KilnAudioParameterTest, NonFiniteValuesAreIgnored)
{
    auto& pan = parameter (masterPan);
    // Makes one known change and clears the editor's flag, so that a flag found after the loop
    // could only come from the ignored values.
    pan.setValue (normalised (masterPan, -3.2f));
    settle (pan);

    for (const float value : { quietNaN, inf, -inf })
    {
        pan.setValue (value);
        EXPECT_EQ (pan.getPlainValue(), -3.2f) << value;
    }

    float current = 0.0f, previous = 0.0f;
    EXPECT_FALSE (pan.takeUIUpdate (current, previous));
    EXPECT_EQ (pan.takePreviousValueForAudio(), 0.0f); // the change before, not a NaN
    // The first take brought the audio record up to the current value, so a second one returns
    // -3.2 and no longer the 0 before it.
    EXPECT_EQ (pan.takePreviousValueForAudio(), -3.2f);
}

TEST_F (KilnAudioParameterTest, HostTextsAndTextEntry)
{
    auto& trim = parameter (leftTrim);
    auto& pan = parameter (masterPan);
    auto& glide = parameter (glideTime);

    // The value is rounded to the display step before it is printed, so 5.56 shows as 5.6 and
    // -0.004 dB as 0.00 without a sign.
    EXPECT_EQ (pan.getText (normalised (masterPan, 5.56f), 2), "5.6 %");
    EXPECT_EQ (trim.getText (normalised (leftTrim, -0.004f), 0), "0.00 dB");
    EXPECT_EQ (glide.getText (normalised (glideTime, 1500.0f), 0), "1.500 s");
    EXPECT_EQ (glide.getText (0.0f, 0), "Min");
    EXPECT_EQ (parameter (leftPolarity).getText (1.0f, 0), "Inverted");

    // Reading a text does not clamp: 12.5 dB exceeds the maximum of 12 and yields a normalised
    // value above 1. Clamping happens when the value is set.
    EXPECT_FLOAT_EQ (trim.getValueForText ("12.5 dB"), normalised (leftTrim, 12.5f));
    EXPECT_GT (trim.getValueForText ("12.5 dB"), 1.0f);
    EXPECT_FLOAT_EQ (glide.getValueForText ("1.500 s"), normalised (glideTime, 1500.0f));
    EXPECT_FLOAT_EQ (glide.getValueForText ("995 ms"), normalised (glideTime, 995.0f));
    EXPECT_FLOAT_EQ (parameter (masterOnOff).getValueForText ("Off"), 0.0f);
    EXPECT_FLOAT_EQ (parameter (leftPolarity).getValueForText ("Inverted"), 1.0f);

    // Every text the host is shown reads back as the value it shows.
    for (const auto& info : parameterInfoTable)
    {
        auto& p = parameter (static_cast<uint32_t> (info.index));
        for (const float v : { 0.0f, 0.13f, 0.5f, 0.77f, 1.0f })
        {
            // Texts are compared, not values, because rounding for display loses the exact input;
            // what must hold is that text to value to text gives the same text.
            const auto text = p.getText (v, 0);
            EXPECT_EQ (p.getText (p.getValueForText (text), 0), text) << "index " << info.index << ", " << text;
        }
    }
}

TEST_F (KilnAudioParameterTest, NonFiniteTextsAndHostValuesKeepTheCurrentValue)
{
    auto& pan = parameter (masterPan);
    pan.setValue (normalised (masterPan, 42.0f));

    for (const char* text : { "nan", "NaN dB", "inf", "-inf %", "1e999" })
    {
        // The fallback is the current normalised value itself, so a host that passes the result
        // straight back, as the next line does, leaves 42 in place. 1e999 belongs here because it
        // overflows a double.
        EXPECT_EQ (pan.getValueForText (text), pan.getValue()) << text;
        pan.setValueNotifyingHost (pan.getValueForText (text));
        EXPECT_EQ (pan.getPlainValue(), 42.0f) << text;
    }

    // A value that is not finite has no text of its own, so the current value's text is shown.
    EXPECT_EQ (pan.getText (quietNaN, 0), "42 %");
    EXPECT_EQ (pan.getText (inf, 0), "42 %");
}

//==============================================================================
TEST_F (KilnAudioParameterTest, TheHostHearsEachChangeOnce)
{
    auto& pan = parameter (masterPan);

    pan.setValue (0.25f);
    EXPECT_TRUE (host.events.empty()); // setValue alone tells nobody

    pan.setValueNotifyingHost (0.75f);
    EXPECT_EQ (host.changes[1], 1);

    // A link change with notification is a complete gesture: begin, value, end. The first 'v' in
    // the list below comes from the call with 0.75 above; setting 0.25 left no event.
    pan.setValueFromLink (true, 0.5f);
    EXPECT_EQ (host.changes[1], 2);
    const std::vector<std::pair<char, int>> linked { { 'v', 1 }, { 'b', 1 }, { 'v', 1 }, { 'e', 1 } };
    EXPECT_EQ (host.events, linked);

    // Without notification the value is still stored and a gesture still opens and closes, but the
    // count of value changes stays at 2.
    pan.setValueFromLink (false, 0.6f);
    EXPECT_EQ (host.changes[1], 2);
    EXPECT_EQ (host.begins[1], 2);
    EXPECT_EQ (host.ends[1], 2);
    EXPECT_FLOAT_EQ (pan.getValue(), 0.6f);
}

TEST_F (KilnAudioParameterTest, OverlappingGesturesOfSeveralSourcesAreOneHostGesture)
{
    auto& trim = parameter (leftTrim);

    // Begins are counted per source, and the host hears the first one alone. Three are open after
    // these lines, one for the mouse and two for the keyboard, so it takes three matching ends
    // before the host hears an end.
    trim.beginGesture (KilnAudioParameter::mouseSource);
    trim.beginGesture (KilnAudioParameter::keyboardSource);
    trim.beginGesture (KilnAudioParameter::keyboardSource);
    EXPECT_EQ (host.begins[17], 1);
    EXPECT_EQ (trim.getOpenGestureCount (KilnAudioParameter::keyboardSource), 2);

    trim.endGesture (KilnAudioParameter::mouseSource);
    trim.endGesture (KilnAudioParameter::keyboardSource);
    EXPECT_EQ (host.ends[17], 0);
    trim.endGesture (KilnAudioParameter::keyboardSource);
    EXPECT_EQ (host.ends[17], 1);

    // An end with nothing open is ignored.
    trim.endGesture (KilnAudioParameter::keyboardSource);
    // Surplus ends must not push a count below zero, or a later begin would fail to open a gesture
    // at the host.
    trim.endGesture (KilnAudioParameter::programmaticSource);
    EXPECT_EQ (host.ends[17], 1);
    EXPECT_EQ (trim.getOpenGestureCount (KilnAudioParameter::keyboardSource), 0);
}

TEST_F (KilnAudioParameterTest, AnEndFromASourceWithNothingOpenDoesNotCloseAnotherSourcesGesture)
{
    auto& trim = parameter (leftTrim);

    trim.beginGesture (KilnAudioParameter::mouseSource);
    trim.endGesture (KilnAudioParameter::keyboardSource);
    EXPECT_EQ (host.ends[17], 0);
    EXPECT_EQ (trim.getOpenGestureCount (KilnAudioParameter::mouseSource), 1);

    {
        // Opens a gesture for source 7 and closes it at the end of the block. The mouse gesture is
        // still open then, so the host must hear no end.
        const KilnAudioParameter::ScopedGesture gesture (trim, 7); // a source of its own
        EXPECT_EQ (trim.getOpenGestureCount (7), 1);
    }
    EXPECT_EQ (host.ends[17], 0);

    trim.endGesture (KilnAudioParameter::mouseSource);
    EXPECT_EQ (host.begins[17], 1);
    EXPECT_EQ (host.ends[17], 1);
}

//==============================================================================
TEST_F (KilnAudioParameterTest, TheEditorSeesTheValueBeforeTheLatestChangeOnce)
{
    auto& gain = parameter (inputGain);
    settle (gain);

    // Two changes before the editor looks: it gets the value before the latest one, 3, and not the
    // value it last saw.
    gain.setValue (normalised (inputGain, 3.0f));
    gain.setValue (normalised (inputGain, 5.0f));

    float current = 0.0f, previous = 0.0f;
    ASSERT_TRUE (gain.takeUIUpdate (current, previous));
    EXPECT_FLOAT_EQ (previous, normalised (inputGain, 3.0f));
    EXPECT_FLOAT_EQ (current, normalised (inputGain, 5.0f));
    EXPECT_FALSE (gain.takeUIUpdate (current, previous));

    // Setting the stored value again flags the editor but keeps the previous value.
    gain.setValue (normalised (inputGain, 5.0f));
    // The earlier take moved the previous value up to 5, so both values are now 5 although nothing
    // changed.
    ASSERT_TRUE (gain.takeUIUpdate (current, previous));
    EXPECT_FLOAT_EQ (previous, normalised (inputGain, 5.0f));
    EXPECT_FLOAT_EQ (current, normalised (inputGain, 5.0f));
}

TEST_F (KilnAudioParameterTest, TheAudioThreadSeesTheValueBeforeTheLatestChangeOnce)
{
    auto& trim = parameter (leftTrim);
    trim.setValue (normalised (leftTrim, -1.5f));
    trim.setValue (normalised (leftTrim, 2.25f));
    trim.setValue (normalised (leftTrim, 2.25f)); // unchanged: the records stay

    // After -1.5 and then 2.25, the record holds -1.5. Setting 2.25 again must not overwrite it
    // with 2.25, or the value before the real change would be lost.
    EXPECT_EQ (trim.takePreviousValueForAudio(), -1.5f);
    EXPECT_EQ (trim.takePreviousValueForAudio(), 2.25f);
    EXPECT_EQ (trim.getValueForAudio(), 2.25f);
}

TEST_F (KilnAudioParameterTest, OnlyAChangedValueRaisesTheAudioFlagAndMarksItsIndex)
{
    // The set keeps one bit per parameter index in 32 bits, and several parameters may share it.
    KilnParameterChangeSet changes;
    auto& trim = parameter (leftTrim);
    auto& pan = parameter (masterPan);
    trim.setChangeSet (&changes);
    pan.setChangeSet (&changes);
    EXPECT_TRUE (trim.takeAudioChange()) << "a new parameter has a value the audio thread has not read";
    EXPECT_EQ (changes.takeChanged(), ~uint32_t { 0 }) << "as has a new set, under every index";
    EXPECT_EQ (changes.takeChanged(), 0u);

    // The value must differ from the stored one to count as a change for the audio side, unlike
    // for the editor, whose flag is raised even by an equal value.
    trim.setValue (trim.getValue()); // unchanged
    EXPECT_FALSE (trim.takeAudioChange());
    EXPECT_EQ (changes.takeChanged(), 0u);

    trim.setValue (normalised (leftTrim, -1.5f));
    trim.setValue (normalised (leftTrim, 2.25f));
    EXPECT_EQ (changes.takeChanged(), uint32_t { 1 } << leftTrim) << "two changes, one mark";
    EXPECT_EQ (changes.takeChanged(), 0u);
    // The parameter's own flag is separate from its bit in the set: taking the bits above did not
    // clear it.
    EXPECT_TRUE (trim.takeAudioChange());
    EXPECT_FALSE (trim.takeAudioChange()) << "taken once";

    pan.setValue (normalised (masterPan, 25.0f));
    trim.setValue (normalised (leftTrim, -3.0f));
    // Indices 17 and 1 give the bits 131072 and 2, and one take returns both together.
    EXPECT_EQ (changes.takeChanged(), (uint32_t { 1 } << leftTrim) | (uint32_t { 1 } << masterPan));
    // The set is local to this test and is destroyed before the fixture's parameters, so they must
    // let go of it first.
    trim.setChangeSet (nullptr);
    pan.setChangeSet (nullptr);
}

//==============================================================================
TEST_F (KilnAudioParameterTest, AFixedOrFollowingParameterIgnoresValues)
{
    auto& mode = parameter (5);
    mode.setValueNotifyingHost (0.0f);
    mode.setEnabled (false);
    // Taken after the reset to 0, which may itself have been reported, so that the check below
    // counts just the call from the link.
    const int changesBefore = host.changes[5];

    mode.setValue (1.0f);
    mode.setValueFromLink (true, 1.0f); // no gesture, the listeners still hear the call
    EXPECT_EQ (mode.getPlainValue(), 0.0f);
    EXPECT_EQ (host.begins[5], 0);
    EXPECT_EQ (host.changes[5], changesBefore + 1);

    mode.setEnabled (true);
    // A second, independent lock: even an enabled parameter ignores values while it does not
    // accept them.
    mode.setLinkAccept (false);
    mode.setValue (1.0f);
    EXPECT_EQ (mode.getPlainValue(), 0.0f);

    mode.setLinkAccept (true);
    mode.setValue (1.0f);
    EXPECT_EQ (mode.getPlainValue(), 1.0f);
}

TEST_F (KilnAudioParameterTest, ValuesOutsideTheRangeOrExcludedAreNotEnabled)
{
    auto& pan = parameter (masterPan);
    // Takes plain values, and both ends of the range belong to it. A NaN is refused.
    EXPECT_TRUE (pan.isValueEnabled (-100.0f));
    EXPECT_TRUE (pan.isValueEnabled (100.0f));
    EXPECT_FALSE (pan.isValueEnabled (100.5f));
    EXPECT_FALSE (pan.isValueEnabled (quietNaN));

    pan.addExcludedValue (0.0f);
    EXPECT_FALSE (pan.isValueEnabled (-0.0f)); // +0 and -0 are one value
    EXPECT_TRUE (pan.isValueEnabled (0.1f));
    pan.clearExcludedValues();
    EXPECT_TRUE (pan.isValueEnabled (0.0f));
}

TEST_F (KilnAudioParameterTest, TheDefaultFollowsTheResetValue)
{
    auto& glide = parameter (glideTime);
    // Given in plain units, while the default is reported in normalised form.
    glide.setResetValue (1000.0f);
    EXPECT_FLOAT_EQ (glide.getDefaultValue(), normalised (glideTime, 1000.0f));

    glide.setResetValue (quietNaN);
    // A NaN leaves the earlier reset value standing.
    EXPECT_EQ (glide.getResetValue(), 1000.0f);

    glide.setResetValue (9000.0f); // not clamped when stored, clamped when reported
    EXPECT_EQ (glide.getDefaultValue(), 1.0f);
}

TEST_F (KilnAudioParameterTest, AFollowerTakesItsSourceWhileTheSwitchIsOn)
{
    // Parameter 16 follows parameter 15 while the switch 13 is on.
    auto& switchParameter = parameter (13);
    auto& source = parameter (15);
    auto& follower = parameter (16);
    // The roles are set first, then the links are entered at both ends: the switch and the source
    // list the follower as a target, and the follower lists both as its sources.
    switchParameter.setLinkRole (KilnMetaParameter::LinkRole::switchParameter);
    source.setLinkRole (KilnMetaParameter::LinkRole::source);
    switchParameter.addLinkTarget (follower);
    source.addLinkTarget (follower);
    follower.addLinkSource (switchParameter);
    follower.addLinkSource (source);
    EXPECT_TRUE (source.isMetaParameter());

    switchParameter.setValue (0.0f);
    // The switch is off, so the source's new value does not reach the follower.
    source.setValue (1.0f);
    EXPECT_EQ (follower.getPlainValue(), 0.0f);

    switchParameter.setValue (1.0f);
    // Turning the switch on makes the follower take the source's present value at once, without
    // waiting for the source to change.
    EXPECT_EQ (follower.getPlainValue(), 1.0f);
    EXPECT_FALSE (follower.acceptsLinkedValues());
    follower.setValue (0.0f); // ignored while following
    EXPECT_EQ (follower.getPlainValue(), 1.0f);

    source.setValue (0.0f);
    EXPECT_EQ (follower.getPlainValue(), 0.0f);

    // Turning the switch off releases the follower, which then takes values set on it directly
    // again.
    switchParameter.setValue (0.0f);
    EXPECT_TRUE (follower.acceptsLinkedValues());
    follower.setValue (1.0f);
    EXPECT_EQ (follower.getPlainValue(), 1.0f);
}

//==============================================================================
TEST_F (KilnAudioParameterTest, ValueChangesAndAudioReadsAllocateNothing)
{
    auto& trim = parameter (leftTrim);
    float current = 0.0f, previous = 0.0f, sink = 0.0f;

    // Counting covers just the loop. The checks come after it is switched off, because the test
    // framework may allocate for itself.
    countingAllocations = true;
    for (int i = 0; i < 100; ++i)
    {
        // Steps through the whole normalised range, from 0 at i = 0 to 1 at i = 99. The NaN that
        // follows takes the path for ignored values.
        trim.setValue (static_cast<float> (i) / 99.0f);
        trim.setValue (quietNaN);
        sink += trim.getValue() + trim.getValueForAudio() + trim.takePreviousValueForAudio();
        sink += trim.isValueEnabled (static_cast<float> (i)) ? 1.0f : 0.0f;
        trim.takeUIUpdate (current, previous);
        trim.markMidiChangePending();
    }
    countingAllocations = false;

    EXPECT_EQ (allocationsCounted, 0);
    EXPECT_EQ (freesCounted, 0);
    // The sum includes reads made right after a NaN was set, so a stored NaN would show up here.
    EXPECT_TRUE (std::isfinite (sink));
}

TEST_F (KilnAudioParameterTest, ConcurrentWritersAndReadersOnlySeeRoundedValuesInRange)
{
    auto& gain = parameter (inputGain);
    std::atomic<bool> writing { true };

    std::thread audio ([&] {
        // A fixed seed gives the same values on each run. They reach from -0.2 to 1.2, so some
        // need clamping at either end.
        std::minstd_rand random (7);
        std::uniform_real_distribution<float> values (-0.2f, 1.2f);
        for (int i = 0; i < 200000; ++i)
        {
            gain.setValue (values (random));
            gain.takePreviousValueForAudio();
        }
        // Cleared after the last write, which ends the reading loop below.
        writing = false;
    });

    int misses = 0;
    float current = 0.0f, previous = 0.0f;
    while (writing)
    {
        // Read once into a local, so that all checks apply to the same value while the other
        // thread goes on writing.
        const float plain = gain.getPlainValue();
        // Rounding a stored value again must not alter it, so a value that was not rounded, or a
        // mixture of two writes, would be likely to show here.
        if (plain != KilnAudioParameter::snapToDisplayResolution (inputGain, plain) || plain < -30.0f || plain > 30.0f)
            ++misses;
        if (gain.takeUIUpdate (current, previous) && (current < 0.0f || current > 1.0f || previous < 0.0f || previous > 1.0f))
            ++misses;
    }
    // The thread uses locals of this test by reference, so it must finish before they go out of
    // scope.
    audio.join();

    EXPECT_EQ (misses, 0);
}
