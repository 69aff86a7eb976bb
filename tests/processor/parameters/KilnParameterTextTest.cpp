/*
 * Checks how a plain value becomes display text and how typed text becomes a value again. Rounding
 * to the display step comes first and also fixes the number of decimals; the text functions then
 * choose a number or a label, a unit and the space between them. Reading goes the other way,
 * taking the typed text together with the number already parsed from it, and returns a normalised
 * value. The functions are called with a table index and keep no state between calls here, so the
 * cases do not depend on their order.
 */
#include "processor/parameters/KilnDisplayResolution.h"
#include "processor/parameters/KilnParameterText.h"
#include "product/KilnParameterConversions.h"
#include "support/NonFiniteFloats.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace
{
using KilnLanguage::Language;

using swivel_test::inf;
using swivel_test::quietNaN;

constexpr uint32_t masterOnOff = 0, masterPan = 1, levelPanFlip = 4, levelPanMode = 5, levelPanAmount = 3,
                   delayPanMult = 9, phasePanMult = 16, leftTrim = 17, rightTrim = 18, leftPolarity = 19,
                   flipLR = 21, panLaw = 22, volComp = 23, glideTime = 24, stereoWidth = 25, inputGain = 26,
                   outputGain = 27;

// The plain value of a table row and the text expected for it. Which function makes the text
// depends on the test using the case.
struct TextCase
{
    uint32_t index;
    float plain;
    const char* text;
};

// Casts without a range check, so that tests can also pass ids outside the list, such as -1 and
// 13.
Language languageWithId (int id)
{
    return static_cast<Language> (id);
}
} // namespace

//==============================================================================
TEST (KilnDisplayResolution, RoundsToTheStepOfTheRangeAndClamps)
{
    const struct
    {
        uint32_t index;
        float plain;
        // Rounding comes before clamping in effect: 12.004 rounds to 12, and 3 on the glide time
        // is raised to the minimum of 10. The glide time moves in steps of 5: 252.4 is 50.48 steps
        // and becomes 50 steps, or 250, while 253 is 50.6 steps and becomes 51, or 255.
        float snapped;
    } cases[] = {
        { masterPan, 5.56f, 5.6f },  // a tenth below magnitude 10
        { masterPan, 55.7f, 56.0f }, // whole numbers from 10 on
        { masterPan, -9.96f, -10.0f },
        { masterPan, 150.0f, 100.0f },
        { masterPan, -1.0e30f, -100.0f },
        { leftTrim, -0.004f, 0.0f },
        { leftTrim, -6.666f, -6.67f },
        { leftTrim, 12.004f, 12.0f },
        { glideTime, 252.4f, 250.0f },
        { glideTime, 253.0f, 255.0f },
        { glideTime, 3.0f, 10.0f },
        { inputGain, 2.44f, 2.4f },
        { delayPanMult, 2.5f, 3.0f }, // halves away from zero
        { masterOnOff, 0.49f, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_EQ (kilnSnapToDisplayResolution (c.index, c.plain), c.snapped) << "index " << c.index << ", " << c.plain;

    // Rounding a small negative value to zero gives +0, so no text shows "-0".
    EXPECT_EQ (std::bit_cast<uint32_t> (kilnSnapToDisplayResolution (masterPan, -0.04f)), 0u);
}

TEST (KilnDisplayResolution, NonFiniteValuesEndAtABoundAndUnknownIndicesGiveZero)
{
    // A NaN ends at the lower bound, so the result is finite and within range; the infinities go
    // to the bound on their own side.
    EXPECT_EQ (kilnSnapToDisplayResolution (masterPan, quietNaN), -100.0f);
    EXPECT_EQ (kilnSnapToDisplayResolution (masterPan, inf), 100.0f);
    EXPECT_EQ (kilnSnapToDisplayResolution (masterPan, -inf), -100.0f);
    EXPECT_EQ (kilnSnapToDisplayResolution (glideTime, quietNaN), 10.0f);
    // 28 is one past the last row. Here it gives 0, whereas the text functions throw for it.
    EXPECT_EQ (kilnSnapToDisplayResolution (28, 5.0f), 0.0f);
}

TEST (KilnDisplayResolution, DecimalsFollowTheStep)
{
    EXPECT_EQ (kilnDisplayDecimals (masterPan, 5.0f), 1);
    // The magnitude is compared as given: -9.99 is still below 10 and gets one decimal, although
    // rounding would turn it into -10.
    EXPECT_EQ (kilnDisplayDecimals (masterPan, -9.99f), 1);
    EXPECT_EQ (kilnDisplayDecimals (masterPan, 10.0f), 0);
    EXPECT_EQ (kilnDisplayDecimals (masterPan, -50.0f), 0);
    EXPECT_EQ (kilnDisplayDecimals (leftTrim, 0.0f), 2);
    EXPECT_EQ (kilnDisplayDecimals (inputGain, 3.0f), 1);
    EXPECT_EQ (kilnDisplayDecimals (glideTime, 500.0f), 0);
    EXPECT_EQ (kilnDisplayDecimals (masterOnOff, 1.0f), 0);
    EXPECT_EQ (kilnDisplayDecimals (28, 1.0f), 0);
}

//==============================================================================
TEST (KilnParameterText, HostTextsOfEveryKindOfParameter)
{
    // The gains show a plus sign above zero and no unit. The glide time is a label at its minimum,
    // counts in milliseconds up to 995 and in seconds with three decimals from 1000 on, so a step
    // of 5 ms stays visible: 2495 becomes 2.495 s.
    const TextCase cases[] = {
        { masterPan, 5.6f, "5.6 %" },
        { masterPan, 56.0f, "56 %" },
        { masterPan, 0.0f, "0 %" },
        { masterPan, -0.0f, "0 %" },
        { masterPan, -3.2f, "-3.2 %" },
        { masterPan, 9.9f, "9.9 %" },
        { masterPan, -10.0f, "-10 %" },
        { masterPan, -100.0f, "-100 %" },
        { masterPan, 100.0f, "100 %" },
        { leftTrim, 0.0f, "0.00 dB" },
        { leftTrim, -0.0f, "0.00 dB" },
        { leftTrim, -6.5f, "-6.50 dB" },
        { leftTrim, -24.0f, "-24.00 dB" },
        { rightTrim, 0.01f, "0.01 dB" },
        { rightTrim, 12.0f, "12.00 dB" },
        { inputGain, 0.0f, "0.0" },
        { inputGain, -0.0f, "0.0" },
        { inputGain, 2.5f, "+2.5" },
        { inputGain, -2.5f, "-2.5" },
        { outputGain, 30.0f, "+30.0" },
        { outputGain, -30.0f, "-30.0" },
        { glideTime, 10.0f, "Min" },
        { glideTime, 15.0f, "15 ms" },
        { glideTime, 250.0f, "250 ms" },
        { glideTime, 995.0f, "995 ms" },
        { glideTime, 1000.0f, "1.000 s" },
        { glideTime, 1500.0f, "1.500 s" },
        { glideTime, 2495.0f, "2.495 s" },
        { glideTime, 2500.0f, "2.500 s" },
        { levelPanAmount, 0.0f, "0 %" },
        { levelPanAmount, 100.0f, "100 %" },
        { stereoWidth, 200.0f, "200 %" },
        { masterOnOff, 0.0f, "Off" },
        { masterOnOff, 1.0f, "On" },
        { levelPanFlip, 1.0f, "R | L" },
        { levelPanMode, 1.0f, "Dual Mono" },
        { delayPanMult, 0.0f, "1x" },
        { delayPanMult, 5.0f, "32x" },
        { phasePanMult, 1.0f, "2x" },
        { leftPolarity, 1.0f, "Inverted" },
        { flipLR, 0.0f, "Left | Right" },
        { panLaw, 0.0f, "Stereo Balancer" },
        { panLaw, 3.0f, "-4.5 dB" },
        { volComp, 1.0f, "On" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (KilnParameterText::hostText (c.index, c.plain), c.text) << "index " << c.index << ", " << c.plain;
}

// The separating space stays even when the unit is empty, as in "Min " and "On ", where the host
// text has none. In "-6.0 dB " the dB is part of the value's label, so the space comes after it.
TEST (KilnParameterText, TextsWithUnitAlwaysHaveTheSpace)
{
    // clang-format off
    const TextCase cases[] = {
        { inputGain, 0.0f, "0.0 " },   { inputGain, 2.5f, "+2.5 " },     { masterPan, 5.6f, "5.6 %" },
        { masterPan, -0.0f, "0 %" },   { leftTrim, -0.0f, "0.00 dB" },   { glideTime, 10.0f, "Min " },
        { glideTime, 995.0f, "995 ms" }, { glideTime, 1500.0f, "1.500 s" }, { masterOnOff, 1.0f, "On " },
        { panLaw, 4.0f, "-6.0 dB " },
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ (KilnParameterText::textWithUnit (c.index, Language::English, c.plain), c.text)
            << "index " << c.index << ", " << c.plain;
}

// The ids run from -1 up to and including numLanguages, one step outside the list at either end.
// The texts come without a unit, so -3.2 has no percent sign here.
TEST (KilnParameterText, EveryLanguageShowsTheTableTexts)
{
    // The product's table has no translated value lists: every language,
    // including ids beyond the list, shows the same texts.
    // clang-format off
    const TextCase cases[] = {
        { masterOnOff, 1.0f, "On" }, { leftPolarity, 0.0f, "Normal" }, { panLaw, 1.0f, "-2.5 dB" },
        { masterPan, -3.2f, "-3.2" }, { leftTrim, 1.25f, "1.25" },     { glideTime, 10.0f, "Min" },
        { glideTime, 1500.0f, "1.500" }, { outputGain, 0.5f, "+0.5" },
    };
    // clang-format on
    for (int id = -1; id <= KilnLanguage::numLanguages; ++id)
        for (const auto& c : cases)
            EXPECT_EQ (KilnParameterText::valueToText (c.index, false, languageWithId (id), true, c.plain).text, c.text)
                << "language " << id << ", index " << c.index << ", " << c.plain;
}

TEST (KilnParameterText, OnlyPerValueLabelsAreLabels)
{
    using KilnParameterText::ValueText;
    // The flag marks a label that stands in for a number at one particular value. Positions of a
    // switch, such as "Off" below, are ordinary texts and do not set it.
    EXPECT_EQ (KilnParameterText::valueToText (glideTime, false, Language::English, true, 10.0f), (ValueText { "Min", true }));
    // The label also covers values very close to its own, so a small conversion error does not
    // turn "Min" into a number.
    EXPECT_EQ (KilnParameterText::valueToText (glideTime, false, Language::English, true, 10.005f), (ValueText { "Min", true }));
    EXPECT_EQ (KilnParameterText::valueToText (glideTime, false, Language::English, true, 15.0f), (ValueText { "15", false }));
    EXPECT_EQ (KilnParameterText::valueToText (masterOnOff, true, Language::English, true, 0.0f), (ValueText { "Off", false }));
}

TEST (KilnParameterText, UnitsDependOnTheValue)
{
    // At the minimum the text is a label, so no unit may follow it. The change from ms to s at
    // 1000 has to agree with the number's change from milliseconds to seconds.
    EXPECT_EQ (KilnParameterText::unitForValue (glideTime, false, 10.0f), "");
    EXPECT_EQ (KilnParameterText::unitForValue (glideTime, false, 995.0f), "ms");
    EXPECT_EQ (KilnParameterText::unitForValue (glideTime, false, 1000.0f), "s");
    EXPECT_EQ (KilnParameterText::unitForValue (masterPan, false, 0.0f), "%");
    EXPECT_EQ (KilnParameterText::unitForValue (leftTrim, true, -3.0f), "dB");
    EXPECT_EQ (KilnParameterText::unitForValue (inputGain, false, 1.0f), "");
    EXPECT_EQ (KilnParameterText::unitForValue (masterOnOff, false, 1.0f), "");
}

TEST (KilnParameterText, PositionsBeyondTheValueTextsAndUnknownIndicesThrow)
{
    // The switch has texts at positions 0 and 1, so 2 is the first position without one. Negative
    // positions and NaN are refused too, instead of being used to pick a text.
    EXPECT_THROW (KilnParameterText::valueToText (masterOnOff, false, Language::English, true, 2.0f), std::out_of_range);
    EXPECT_THROW (KilnParameterText::valueToText (delayPanMult, false, Language::English, true, -1.0f), std::out_of_range);
    EXPECT_THROW (KilnParameterText::valueToText (masterOnOff, false, Language::English, true, quietNaN), std::out_of_range);
    EXPECT_THROW (KilnParameterText::valueToText (28, false, Language::English, true, 0.0f), std::out_of_range);
    EXPECT_THROW (KilnParameterText::unitForValue (28, false, 0.0f), std::out_of_range);
}

TEST (KilnParameterText, TranslationCodes)
{
    // The position in this list is the language id. The loop below reads one entry per language,
    // so the list needs at least numLanguages entries.
    const char* codes[] = { "en", "ko", "ja", "pt", "fr", "it", "es", "ar", "zh-Hans", "zh-Hant", "zxx", "he", "none" };
    for (int id = 0; id < KilnLanguage::numLanguages; ++id)
        EXPECT_EQ (KilnParameterText::translationCode (languageWithId (id)), codes[id]) << id;
    // Ids past either end of the list give an empty code and do not throw.
    EXPECT_EQ (KilnParameterText::translationCode (languageWithId (13)), "");
    EXPECT_EQ (KilnParameterText::translationCode (languageWithId (-1)), "");
}

//==============================================================================
TEST (KilnParameterText, HostTextsReadBackAsTheirValues)
{
    // (text, the number the host-text parser reads from it) -> plain value
    const struct
    {
        uint32_t index;
        const char* text;
        // Passed in beside the text because both are needed. For "1.500 s" the number is 1.5 and
        // the unit turns it into 1500; for "-4.5 dB" on panLaw the text matches a label and gives
        // position 3, so the number is not used as a value.
        double parsed;
        // Converted to normalised form before comparing. Labels match without regard to case or
        // surrounding spaces, as "off" and " Inverted " show, and a text without a number, such as
        // "abc", counts as 0 and does not keep the current 0.25.
        float plain;
    } cases[] = {
        { leftTrim, "12.5 dB", 12.5, 12.5f }, // beyond the range: not clamped
        { leftTrim, "-3", -3.0, -3.0f },
        { masterPan, "-3.2 %", -3.2, -3.2f },
        { masterPan, "abc", 0.0, 0.0f },
        { inputGain, "+2.5", 2.5, 2.5f },
        { glideTime, "995 ms", 995.0, 995.0f },
        { glideTime, "1.500 s", 1.5, 1500.0f },
        { glideTime, " 2s ", 2.0, 2000.0f },
        { glideTime, "Min", 0.0, 10.0f },
        { glideTime, "40", 40.0, 40.0f },
        { masterOnOff, "On", 0.0, 1.0f },
        { masterOnOff, "off", 0.0, 0.0f },
        { masterOnOff, "1", 1.0, 1.0f },
        { leftPolarity, " Inverted ", 0.0, 1.0f },
        { levelPanFlip, "R | L", 0.0, 1.0f },
        { delayPanMult, "32x", 32.0, 5.0f },
        { panLaw, "-4.5 dB", -4.5, 3.0f },
        { panLaw, "Stereo Balancer", 0.0, 0.0f },
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (KilnParameterText::normalisedForHostText (c.index, c.text, c.parsed, 0.25f),
                         parameterToNormalised (c.index, c.plain))
            << "index " << c.index << ", \"" << c.text << "\"";
}

// The last argument, 0.3, is the current normalised value and must come back unchanged. The check
// has to cover the number after its unit is applied: 3e38 fits a float, but as seconds it becomes
// 3e41 milliseconds, which does not.
TEST (KilnParameterText, NonFiniteTextsKeepTheCurrentValue)
{
    // 1e300 is a finite double but too large for a float, so it is handled like an infinity.
    const double hugeValues[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), 1.0e300 };
    for (const double parsed : hugeValues)
        EXPECT_EQ (KilnParameterText::normalisedForHostText (masterPan, "x", parsed, 0.3f), 0.3f) << parsed;

    // Finite as typed, beyond the float range once counted in thousands.
    EXPECT_EQ (KilnParameterText::normalisedForHostText (glideTime, "3e38 s", 3.0e38, 0.3f), 0.3f);
}
