// Key input on focused controls bound to the parameter host, with synthetic
// key presses and the key state answered by the test: arrows held with
// repeats, arrows released together, typed values committed by Return, Tab
// and the pause after a choice's digits, refused and over-long text,
// Backspace, Escape, the backquote and taps by "t"; values and the gestures
// the host hears per source. Also that the typed-value parser reads numbers
// as JUCE's strings do.

#include "InputFixture.h"
#include "gui/controls/base/KilnTapTempo.h"
#include "gui/controls/base/KilnTextNumbers.h"
#include "product/KilnParameterIndex.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>

namespace
{
using namespace std::chrono_literals;
using Painter = KilnControl::Painter;
using K = KilnTextEntry::Kind;

using swivel_test::keyboard;

const juce::KeyPress up (juce::KeyPress::upKey), down (juce::KeyPress::downKey), right (juce::KeyPress::rightKey),
    returnKey (juce::KeyPress::returnKey), escape (juce::KeyPress::escapeKey), backspace (juce::KeyPress::backspaceKey),
    tab (juce::KeyPress::tabKey), shiftTab (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier, 0),
    functionKey (juce::KeyPress::F1Key);

// Puts a control in the editor and gives it the keyboard focus, without which its key handling
// refuses keys. A pressed key stays held until the case releases it.
class KilnControlKeysTest : public swivel_test::InputFixture
{
protected:
    /** A focused control of parameter `index` at `plain`, typing values of `kind`. */
    KilnControl& focusedControl (unsigned index, float plain, int32_t kind = K::none, KilnControl::TapOptions taps = {})
    {
        KilnControl::Options options;
        options.textEntryKind = kind;
        auto& control = addControl (index, plain, options, taps);
        control.grabKeyboardFocus();
        EXPECT_TRUE (control.hasKeyboardFocus (false));
        // addControl cleared the record before the focus moved; clearing again makes the counts
        // start at zero with the control already focused.
        forgetHostEvents();
        return control;
    }
};
} // namespace

TEST_F (KilnControlKeysTest, AnArrowHeldWithItsRepeatsIsOneKeyboardGesture)
{
    auto& amount = focusedControl (KilnParam::LevelPanAmt, 50.0f);
    // The step is taken from the shown value, so each press needs the tick to show the last
    // result: 50, 51, 52, 53. The key is not released in between, which makes the later presses
    // repeats of the first.
    for (int repeat = 0; repeat < 3; ++repeat)
    {
        EXPECT_TRUE (press (amount, up));
        tick (amount);
    }
    EXPECT_EQ (plainOf (KilnParam::LevelPanAmt), 53.0f);
    EXPECT_EQ (host.begins[KilnParam::LevelPanAmt], 1);
    EXPECT_EQ (host.ends[KilnParam::LevelPanAmt], 0);
    EXPECT_EQ (openGestures (KilnParam::LevelPanAmt, keyboard), 1) << "repeats open nothing";

    EXPECT_TRUE (release (amount, { juce::KeyPress::upKey }));
    EXPECT_EQ (host.ends[KilnParam::LevelPanAmt], 1);
    EXPECT_EQ (openGestures (KilnParam::LevelPanAmt, keyboard), 0);
    EXPECT_TRUE (amount.getHeldKeys().empty());
}

TEST_F (KilnControlKeysTest, TwoArrowsReleasedTogetherEachEndTheirGesture)
{
    auto& amount = focusedControl (KilnParam::LevelPanAmt, 50.0f);
    press (amount, up);
    tick (amount);
    press (amount, right);
    tick (amount);
    EXPECT_EQ (plainOf (KilnParam::LevelPanAmt), 52.0f);
    // Each held arrow has its own open gesture, while the host hears a start only for the first
    // and an end only after the last.
    EXPECT_EQ (openGestures (KilnParam::LevelPanAmt, keyboard), 2);
    EXPECT_EQ (host.begins[KilnParam::LevelPanAmt], 1) << "the host hears one gesture";

    // One key-state change covers both keys, so the control has to look at every held key and not
    // stop at the first that went up.
    EXPECT_TRUE (release (amount, { juce::KeyPress::upKey, juce::KeyPress::rightKey }));
    EXPECT_EQ (openGestures (KilnParam::LevelPanAmt, keyboard), 0);
    EXPECT_EQ (host.ends[KilnParam::LevelPanAmt], 1);

    // Ending a keyboard gesture that is not open does nothing.
    EXPECT_TRUE (amount.handleKeyUp ({ down, 0, 0, false, &amount }));
    EXPECT_EQ (host.ends[KilnParam::LevelPanAmt], 1);
    EXPECT_EQ (openGestures (KilnParam::LevelPanAmt, keyboard), 0);
}

TEST_F (KilnControlKeysTest, KeysActOnlyWhileTheControlHasTheFocus)
{
    auto& amount = addControl (KilnParam::LevelPanAmt, 50.0f);
    // The key press is handed straight to the control, so the refusal comes from the control's own
    // focus check and not from JUCE's routing.
    editor.grabKeyboardFocus();
    EXPECT_FALSE (press (amount, up));
    EXPECT_EQ (plainOf (KilnParam::LevelPanAmt), 50.0f);
    EXPECT_TRUE (host.events.empty());
}

TEST_F (KilnControlKeysTest, ReturnSetsTheTypedValueInOneGestureOrNothingForTextThatIsNoValue)
{
    struct Row
    {
        const char* what;
        unsigned index;
        float plain;
        int32_t kind;
        std::optional<double> tempo;
        juce::String typed;
        std::optional<float> expected; ///< nothing: unchanged, no gesture
    };
    // At 120 beats a minute a quarter note lasts 500 ms and an eighth 250. The triplet is 250 x 2
    // / 3 = 166.67, which snaps to 165; the dotted eighth is 250 x 1.5 = 375. Without a tempo 1/4
    // is the plain number 0.25, raised to the minimum of 10. C#4 is about 277.18 Hz, snapped to
    // 275. 5000 is clamped to the upper limit of 12, but a ten-digit number is no value at all and
    // is not clamped.
    const Row rows[] = {
        { "clamped", KilnParam::LeftTrim, 0.0f, K::number, {}, "5000", 12.0f },
        { "snapped", KilnParam::LeftTrim, 0.0f, K::number, {}, "-3.14159", -3.14f },
        { "thousands", KilnParam::PanGlideTime, 250.0f, K::number, {}, "2.5k", 2500.0f },
        { "triplet", KilnParam::PanGlideTime, 250.0f, K::number, 120.0, "1/8T", 165.0f },
        { "dotted", KilnParam::PanGlideTime, 250.0f, K::number, 120.0, "1/8d", 375.0f },
        { "no tempo", KilnParam::PanGlideTime, 250.0f, K::number, {}, "1/4", 10.0f },
        { "note", KilnParam::PanGlideTime, 250.0f, K::numberOrNote, {}, "C#4", 275.0f },
        { "ratio", KilnParam::StereoWidth, 100.0f, K::ratio, {}, "3/2", 2.0f },
        { "a lone minus sign", KilnParam::LeftTrim, 1.0f, K::number, {}, "-", std::nullopt },
        { "zero divisor", KilnParam::PanGlideTime, 250.0f, K::number, 120.0, "1/0", std::nullopt },
        { "zero over zero", KilnParam::PanGlideTime, 250.0f, K::number, {}, "0/0", std::nullopt },
        { "ten digits", KilnParam::StereoWidth, 100.0f, K::number, {}, "1234567890", std::nullopt },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.what);
        // Each row gets a new control and puts the parameter back to the row's start, so a value
        // set by an earlier row does not carry over.
        auto& control = focusedControl (row.index, row.plain, row.kind);
        if (row.tempo)
            control.hostTempo.set (*row.tempo);
        EXPECT_TRUE (typeText (control, row.typed));
        EXPECT_EQ (control.typedText.get(), row.typed);
        EXPECT_TRUE (host.events.empty()) << "typing sets nothing";

        EXPECT_TRUE (press (control, returnKey));
        // The text is cleared whether or not it was a value, so refused text does not stay in the
        // field.
        EXPECT_TRUE (control.typedText.isEmpty());
        EXPECT_FLOAT_EQ (plainOf (row.index), row.expected.value_or (row.plain));
        const int gestures = row.expected ? 1 : 0;
        EXPECT_EQ (host.begins[static_cast<int> (row.index)], gestures);
        EXPECT_EQ (host.ends[static_cast<int> (row.index)], gestures);
        EXPECT_EQ (openGestures (row.index, keyboard), 0);
        // keysDown is shared by the controls of all rows, so keys left in it would still count as
        // held in the next row.
        releaseAll (control);

        EXPECT_FALSE (press (control, returnKey)) << "nothing typed: not taken";
    }
}

TEST_F (KilnControlKeysTest, RefusedAndOverlongTextIsConsumedWhileTypingButNotBefore)
{
    auto& width = focusedControl (KilnParam::StereoWidth, 100.0f, K::number);
    EXPECT_FALSE (type (width, 'x')) << "refused on empty text: not taken";
    EXPECT_FALSE (type (width, ' '));
    EXPECT_FALSE (press (width, functionKey)) << "a key without a character";
    // From here there is text, and the same keys that were passed on above are swallowed, so they
    // do not go on to other handlers.
    EXPECT_TRUE (type (width, '1'));
    EXPECT_TRUE (type (width, 'x')) << "refused while typing: consumed";
    EXPECT_TRUE (type (width, '.'));
    EXPECT_TRUE (type (width, '.'));
    EXPECT_TRUE (press (width, functionKey));
    EXPECT_EQ (width.typedText.get(), "1.");

    width.cancelTextEntry();
    // 70 exceeds the limit, so the last presses are refused, yet each still returns true because
    // text is present.
    for (int i = 0; i < 70; ++i)
        EXPECT_TRUE (type (width, '9'));
    EXPECT_EQ (width.typedText.get().length(), static_cast<int> (KilnTextEntry::maxLength)) << "characters beyond the limit are refused";
    press (width, returnKey);
    EXPECT_EQ (plainOf (KilnParam::StereoWidth), 100.0f);
    EXPECT_TRUE (host.events.empty());

    KilnControl::Options options;
    options.textEntryKind = K::choiceByDigits;
    auto& amount = addControl (KilnParam::LevelPanAmt, 0.0f, options);
    amount.grabKeyboardFocus();
    // The clock stands still, so the pause that would commit the digits never passes and the text
    // grows to the limit.
    for (int i = 0; i < 70; ++i)
        EXPECT_TRUE (type (amount, '0'));
    EXPECT_EQ (amount.typedText.get().length(), static_cast<int> (KilnTextEntry::maxLength));
}

TEST_F (KilnControlKeysTest, BackspaceErasesEscapeCancelsAndBothKeepTheValue)
{
    auto& trim = focusedControl (KilnParam::LeftTrim, 1.0f, K::number);
    type (trim, '5');
    // Set to values that Backspace has to change, so that the caret restart and the repaint
    // request show.
    trim.caretPhase = 0.7f;
    trim.needsRepaint = false;
    EXPECT_TRUE (press (trim, backspace));
    EXPECT_TRUE (trim.typedText.isEmpty());
    EXPECT_EQ (trim.caretPhase.load(), 0.0f);
    EXPECT_TRUE (trim.needsRepaint.load());
    EXPECT_FALSE (press (trim, backspace)) << "nothing to erase: not taken";

    typeText (trim, "12");
    EXPECT_TRUE (press (trim, escape));
    EXPECT_TRUE (trim.typedText.isEmpty());
    EXPECT_TRUE (editor.hasKeyboardFocus (false)) << "Escape hands the focus back to the editor";
    EXPECT_EQ (plainOf (KilnParam::LeftTrim), 1.0f);

    trim.grabKeyboardFocus();
    typeText (trim, "3");
    press (trim, up); // an arrow cancels the typing and steps from the shown value
    EXPECT_TRUE (trim.typedText.isEmpty());
    // 1.0 plus one step of 0.1; the typed 3 is not used.
    EXPECT_FLOAT_EQ (plainOf (KilnParam::LeftTrim), 1.1f);
    EXPECT_TRUE (host.events.size() >= 2);
}

TEST_F (KilnControlKeysTest, ReturnInTheDoubleClickModeHandsTheFocusBack)
{
    auto& trim = focusedControl (KilnParam::LeftTrim, 0.0f, K::number);
    // In this mode Return also ends the keyboard entry: it is taken with or without text, and the
    // focus goes to the editor.
    trim.keyboardFocusMode = 1;
    EXPECT_TRUE (press (trim, returnKey)) << "taken, even with nothing typed";
    EXPECT_TRUE (editor.hasKeyboardFocus (false));

    trim.grabKeyboardFocus();
    typeText (trim, "2");
    press (trim, returnKey);
    EXPECT_EQ (plainOf (KilnParam::LeftTrim), 2.0f);
    EXPECT_TRUE (editor.hasKeyboardFocus (false));

    editor.setWantsKeyboardFocus (false); // then the focus is simply given away
    trim.grabKeyboardFocus();
    press (trim, returnKey);
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);
}

TEST_F (KilnControlKeysTest, TabCommitsAndMovesOnAndTheBackquoteMovesBack)
{
    auto& trim = focusedControl (KilnParam::LeftTrim, 0.0f, K::number);
    // Added second and placed below the trim control, so it follows in the focus order.
    auto& width = addControl (KilnParam::StereoWidth, 100.0f);
    trim.grabKeyboardFocus();

    typeText (trim, "3");
    EXPECT_TRUE (press (trim, tab));
    EXPECT_EQ (plainOf (KilnParam::LeftTrim), 3.0f);
    EXPECT_TRUE (width.hasKeyboardFocus (false));
    EXPECT_TRUE (press (width, shiftTab));
    EXPECT_TRUE (trim.hasKeyboardFocus (false));

    width.grabKeyboardFocus();
    EXPECT_TRUE (type (width, '`'));
    EXPECT_TRUE (trim.hasKeyboardFocus (false)) << "the backquote on empty text moves back";
    typeText (trim, "4");
    EXPECT_TRUE (type (trim, '`')) << "while typing: a refused character, consumed";
    EXPECT_EQ (trim.typedText.get(), "4");
    EXPECT_TRUE (trim.hasKeyboardFocus (false));
}

TEST_F (KilnControlKeysTest, TOnTheGlideControlWithEmptyTextTapsAndOtherwiseTypes)
{
    auto& glide = focusedControl (KilnParam::PanGlideTime, 700.0f, K::number, { true, true });
    // The first tap only starts the timing and sets nothing; the second, 500 ms later, sets the
    // interval. That is why the host hears one gesture for two taps.
    EXPECT_TRUE (type (glide, 't'));
    releaseAll (glide);
    clock.advance (500ms);
    EXPECT_TRUE (type (glide, 'T'));
    releaseAll (glide);
    EXPECT_EQ (plainOf (KilnParam::PanGlideTime), 500.0f);
    EXPECT_EQ (glide.tapTempo->source, 1);
    EXPECT_EQ (host.begins[KilnParam::PanGlideTime], 1);
    EXPECT_EQ (host.ends[KilnParam::PanGlideTime], 1);
    EXPECT_TRUE (glide.typedText.isEmpty());

    // Text has been started, so t is kept as a character: values such as 1/8T need it.
    typeText (glide, "1");
    EXPECT_TRUE (type (glide, 't'));
    EXPECT_EQ (glide.typedText.get(), "1t") << "typing: a character";

    auto& trim = focusedControl (KilnParam::LeftTrim, 0.0f, K::number);
    EXPECT_FALSE (type (trim, 't')) << "no tap record: refused on empty text";
}

TEST_F (KilnControlKeysTest, AChoiceDigitAppliesAtOnceUnlessItCanBeginALongerNumber)
{
    auto& mult = focusedControl (KilnParam::DelayPanMult, 0.0f, K::choiceByDigits); // six values
    // A flash still running from before would hide the one checked below, so animations are
    // brought to an end first.
    swivel_test::settleAnimations (*mult.painter);
    // Digits count the values from 1, so 3 selects the third, 2.0. With six values no longer
    // number can start with 3, which lets it apply without a pause.
    EXPECT_TRUE (type (mult, '3'));
    EXPECT_EQ (plainOf (KilnParam::DelayPanMult), 2.0f);
    EXPECT_TRUE (mult.typedText.isEmpty());
    EXPECT_EQ (host.begins[KilnParam::DelayPanMult], 1);
    EXPECT_EQ (host.ends[KilnParam::DelayPanMult], 1);
    EXPECT_TRUE (mult.painter->animations[Painter::stepFlash].active.load());
    EXPECT_FALSE (mult.digitEntryPending);

    parameter (KilnParam::DelayPanMult).addExcludedValue (4.0f);
    // 5 stands for the value 4.0, which is now excluded; 3.0 and 5.0 are equally near.
    type (mult, '5');
    EXPECT_EQ (plainOf (KilnParam::DelayPanMult), 5.0f) << "the nearest value taken, the upper one on a tie";

    auto& amount = focusedControl (KilnParam::LevelPanAmt, 0.0f, K::choiceByDigits); // 0 to 100: more digits may follow
    type (amount, '1');
    clock.advance (100ms);
    type (amount, '2');
    EXPECT_TRUE (amount.digitEntryPending);
    EXPECT_EQ (amount.typedText.get(), "12");
    // The pause runs from the last digit: 350 ms have passed since the 1 but 250 since the 2, and
    // it must be more than 250. One millisecond later 12 commits as the twelfth value, 11.0.
    clock.advance (250ms);
    EXPECT_FALSE (amount.commitDigitsAfterPause()) << "250 ms after the last digit: still waiting";
    EXPECT_TRUE (host.events.empty());
    clock.advance (1ms);
    EXPECT_TRUE (amount.commitDigitsAfterPause());
    EXPECT_EQ (plainOf (KilnParam::LevelPanAmt), 11.0f);
    EXPECT_FALSE (amount.digitEntryPending);
    EXPECT_EQ (host.begins[KilnParam::LevelPanAmt], 1);
    EXPECT_FALSE (amount.commitDigitsAfterPause());

    type (amount, '4');
    // Return commits the 4 as the fourth value, 3.0, and ends the wait, so the pause check that
    // follows has nothing to set.
    press (amount, returnKey);
    EXPECT_EQ (plainOf (KilnParam::LevelPanAmt), 3.0f) << "Return does not wait";
    EXPECT_FALSE (amount.commitDigitsAfterPause());
    EXPECT_EQ (host.begins[KilnParam::LevelPanAmt], 2);
    EXPECT_EQ (host.ends[KilnParam::LevelPanAmt], 2);
}

TEST (TextNumbers, ReadNumbersAsJuceStringsDo)
{
    const char* texts[] = { "", "  12.5abc", "\t7", "-", "+", "-.5", "0.000", "00012", "1e3", "1E-2", "1e", "1e+", "1e-",
                            "nan", "-inf", "NaNx", "Infinity", "inx", "12345678901234567890123", "0.12345678901234567890",
                            "123456789012345678901.5", "1.5e-320", "1e310", "-1e400", "--5", "+-5", "3/4", "2.5k",
                            "\xd9\xa3", "5.5.5", ".", "0x1A", "1e0000000000000000000005" };
    for (const auto* text : texts)
    {
        const double ours = kilnLeadingNumber (text);
        // JUCE's own result is the expected value, so its treatment of signs, exponents, NaN and
        // overflow is the rule to match. fromUTF8 is needed for the entry that is not ASCII.
        const double juces = juce::String::fromUTF8 (text).getDoubleValue();
        // NaN is unequal to itself, so it cannot go through EXPECT_EQ.
        if (std::isnan (juces))
            EXPECT_TRUE (std::isnan (ours)) << text;
        else
            EXPECT_EQ (ours, juces) << "\"" << text << "\"";
    }

    for (const auto* text : { "C4", "C-1", "abc", "12", "-12", "x-0", "5-", "", "-", "B10", "E-12", "a1b22" })
        EXPECT_EQ (kilnTrailingInteger (text), juce::String (text).getTrailingIntValue()) << text;

    for (const auto* text : { "1/4", "1/", "/", "/4", "", "a\"/\"b/c", "1//2", "\"/", "1/8T" })
    {
        juce::StringArray tokens;
        // The last argument names the quote mark: a slash inside a quoted part does not split, so
        // a"/"b/c gives two tokens.
        tokens.addTokens (text, "/", "\"");
        const auto ours = kilnSplitTokens (text, '/', '"');
        // The loop indexes ours by the count of JUCE's tokens, so a different size must stop here.
        ASSERT_EQ (static_cast<int> (ours.size()), tokens.size()) << text;
        for (int i = 0; i < tokens.size(); ++i)
            EXPECT_EQ (juce::String (std::string (ours[static_cast<std::size_t> (i)])), tokens[i]) << text;
    }
}
