// Reading typed values: one table over (text, kind, parameter, tempo) with
// the value read and the value a control then sets (snapped and clamped), or
// nothing; the choice by typed position with refused values; which texts may
// be typed, up to the length limit; and when a choice waits for more digits.

#include "gui/controls/base/KilnTextEntryRules.h"
#include "gui/controls/base/KilnTypedValueParser.h"
#include "gui/controls/stepping/KilnSnapping.h"
#include "product/KilnParameterIndex.h"
#include "product/KilnParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace
{
using K = KilnTextEntry::Kind;

constexpr auto noValue = std::nullopt;
constexpr double quietNaN = std::numeric_limits<double>::quiet_NaN();

const KilnParameterInfo& rowOf (unsigned index)
{
    return parameterInfoTable.at (index);
}

/** Stereo Width's row with another display kind. */
KilnParameterInfo widthAsKind (KilnDisplayKind displayKind)
{
    auto descriptor = rowOf (KilnParam::StereoWidth);
    descriptor.displayKind = displayKind;
    return descriptor;
}

/** Stereo Width's row listing the plain values of its steps. */
KilnParameterInfo widthWithValueList (std::vector<float> values)
{
    auto descriptor = rowOf (KilnParam::StereoWidth);
    descriptor.textEntryValues = std::move (values);
    return descriptor;
}

LYRChecked<double> tempoOf (std::optional<double> bpm)
{
    return bpm ? LYRChecked<double> (*bpm) : LYRChecked<double>();
}

std::string repeated (char c, std::size_t count, std::string tail = {})
{
    return std::string (count, c) + tail;
}

struct ParseRow
{
    std::string text;
    int32_t kind;
    const KilnParameterInfo& descriptor;
    std::optional<double> tempo;
    std::optional<double> parsed; ///< nothing: no usable value, nothing is set
    float set = 0.0f;             ///< the value the control sets (snapped in the fine mode)
};
} // namespace

TEST (TypedValueParser, ReadsEveryKindAndRefusesWhatIsNoUsableValue)
{
    const auto& glide = rowOf (KilnParam::PanGlideTime); // 10 to 2500 ms in 5 ms steps, tempo-syncable
    const auto& trim = rowOf (KilnParam::LeftTrim);      // -24 to 12 dB in 0.01 dB steps
    const auto& width = rowOf (KilnParam::StereoWidth);  // 0 to 200 %
    const auto ratio = widthAsKind (KilnDisplayKind::ratio);
    const auto hertz = widthAsKind (KilnDisplayKind::frequency);
    const auto listed = widthWithValueList ({ 10.0f, 20.0f, 40.0f });

    // clang-format off
    const ParseRow rows[] = {
        // Tempo fractions on the glide control: 120 BPM, none, 0 and not a number.
        { "1/4",    K::number, glide, 120.0,   500.0,         500.0f },
        { "1/8T",   K::number, glide, 120.0,   500.0 / 3.0,   165.0f },
        { "1/8t",   K::number, glide, 120.0,   500.0 / 3.0,   165.0f },
        { "1/8d",   K::number, glide, 120.0,   375.0,         375.0f },
        { "1/4",    K::number, glide, {},      0.25,          10.0f },
        { "1/4",    K::number, glide, 0.0,     0.25,          10.0f },
        { "1/8T",   K::number, glide, {},      0.125,         10.0f },
        { "1/4",    K::number, glide, quietNaN, noValue,      0.0f },
        { "-1/4",   K::number, glide, 120.0,   -500.0,        10.0f },
        { "3/4/2",  K::number, glide, 120.0,   3.0,           10.0f },   // not two parts: the leading number
        { "8T",     K::number, glide, 120.0,   8.0,           10.0f },
        { "0/4",    K::number, glide, 120.0,   0.0,           10.0f },   // a zero dividend is a value
        // Ratios missing a side, or whose divisor is zero or negative.
        { "/4",     K::number, glide, 120.0,   noValue,       0.0f },
        { "/4",     K::number, glide, {},      noValue,       0.0f },
        { "/8T",    K::number, glide, 120.0,   noValue,       0.0f },
        { " /4",    K::number, glide, 120.0,   noValue,       0.0f },
        { "1/",     K::number, glide, 120.0,   noValue,       0.0f },
        { "1/",     K::number, glide, {},      noValue,       0.0f },
        { "1/T",    K::number, glide, 120.0,   noValue,       0.0f },
        { "1/0",    K::number, glide, 120.0,   noValue,       0.0f },
        { "1/0T",   K::number, glide, 120.0,   noValue,       0.0f },
        { "0/0",    K::number, glide, {},      noValue,       0.0f },
        { "1/-4",   K::number, glide, 120.0,   noValue,       0.0f },
        { "1/-4",   K::number, glide, {},      noValue,       0.0f },
        { "/",      K::number, glide, {},      noValue,       0.0f },
        // Other kinds: a ratio entry, a frequency from a note length, no tempo where not tempo-syncable.
        { "3/2",    K::ratio,  ratio, {},      1.5,           2.0f },
        { "3/0",    K::ratio,  ratio, {},      noValue,       0.0f },
        { "/2",     K::ratio,  ratio, {},      noValue,       0.0f },
        { "1/4",    K::number, hertz, 120.0,   2.0,           2.0f },
        { "-1/4",   K::number, hertz, 120.0,   noValue,       0.0f },    // a length not above 0
        { "1/4",    K::number, width, 120.0,   0.25,          0.0f },
        // Numbers, thousands and the clamp.
        { "5000",   K::number, trim,  {},      5000.0,        12.0f },
        { "-3.14159", K::number, trim, {},     -3.14159,      -3.14f },
        { "2.5k",   K::number, glide, {},      2500.0,        2500.0f },
        { "2.5K",   K::number, width, {},      2500.0,        200.0f },
        { ".5",     K::number, trim,  {},      0.5,           0.5f },
        { "5.",     K::number, trim,  {},      5.0,           5.0f },
        { "-",      K::number, trim,  {},      noValue,       0.0f },
        { ".",      K::number, trim,  {},      noValue,       0.0f },
        { "-.",     K::number, trim,  {},      noValue,       0.0f },
        { "k",      K::number, trim,  {},      noValue,       0.0f },
        { "",       K::number, trim,  {},      noValue,       0.0f },
        { "1e5",    K::number, width, {},      100000.0,      200.0f },
        // Note names: sharps and flats at position 1, octaves -1 to 10, notes 0 to 143.
        { "A4",     K::numberOrNote, glide, {}, 440.0,        440.0f },
        { "a",      K::numberOrNote, glide, {}, 440.0,        440.0f },
        { "C#4",    K::numberOrNote, glide, {}, 277.182631,   275.0f },
        { "Bb3",    K::numberOrNote, glide, {}, 233.081881,   235.0f },
        { "bb",     K::numberOrNote, glide, {}, 466.163762,   465.0f },  // B flat
        { "b3",     K::numberOrNote, glide, {}, 246.941651,   245.0f },  // B in octave 3
        { "C11",    K::numberOrNote, glide, {}, 261.625565,   260.0f },  // octave ignored: note 60
        { "G9",     K::numberOrNote, glide, {}, 12543.853951, 2500.0f }, // note 127
        { "B10",    K::numberOrNote, glide, {}, 31608.531356, 2500.0f }, // note 143
        { "C-1",    K::numberOrNote, glide, {}, 8.175799,     10.0f },   // note 0
        { "Cb-1",   K::numberOrNote, glide, {}, noValue,      0.0f },    // note -1
        { "B#10",   K::numberOrNote, glide, {}, noValue,      0.0f },    // note 144
        { "C-",     K::numberOrNote, glide, {}, 261.625565,   260.0f },
        { "E-12",   K::numberOrNote, glide, {}, 329.627557,   330.0f },  // octave ignored
        // A value list picks the nearest listed value's index (the lower on a tie); the range's ends outside.
        { "25",     K::number, listed, {},     1.0,           1.0f },
        { "30",     K::number, listed, {},     1.0,           1.0f },
        { "31",     K::number, listed, {},     2.0,           2.0f },
        { "40",     K::number, listed, {},     2.0,           2.0f },
        { "5",      K::number, listed, {},     0.0,           0.0f },
        { "50",     K::number, listed, {},     200.0,         200.0f },
        // Typed garbage: letters, doubled signs and points, words for numbers.
        { "xyz",    K::number, width, {},      noValue,       0.0f },
        { "nan",    K::number, width, {},      noValue,       0.0f },
        { "inf1",   K::number, width, {},      noValue,       0.0f },
        { "1e400",  K::number, width, {},      noValue,       0.0f },
        { "k5",     K::number, width, {},      0.0,           0.0f },    // the number before "k" is none
        { "--5",    K::number, width, {},      0.0,           0.0f },    // read as JUCE reads it
        { "+5",     K::number, width, {},      5.0,           5.0f },
        { "1..2",   K::number, width, {},      1.0,           1.0f },
        { "1.2.3",  K::number, width, {},      1.2,           1.0f },
        // Digits far beyond any range: ten integer digits or more are a slip, not a value.
        { "999999999",   K::number, width, {}, 999999999.0,   200.0f },
        { "1000000000",  K::number, width, {}, noValue,       0.0f },
        { "-1000000000", K::number, width, {}, noValue,       0.0f },
        { "999999k",     K::number, width, {}, 999999000.0,   200.0f },
        { "1000000k",    K::number, width, {}, noValue,       0.0f },
        { "99999999999/1", K::number, glide, {}, noValue,     0.0f },
        { "1/99999999999", K::number, glide, 120.0, 2.0e-8,   10.0f },
        { repeated ('0', 62, "12"),  K::number, width, {}, 12.0, 12.0f }, // at the length limit
        { repeated ('0', 63, "12"),  K::number, width, {}, noValue, 0.0f }, // one beyond it
        { repeated ('9', 64),        K::number, width, {}, noValue, 0.0f },
        { repeated ('9', 30000),     K::number, width, {}, noValue, 0.0f },
        // Digits that are not ASCII are no digits.
        { "\xd9\xa3",     K::number,       width, {}, noValue, 0.0f },   // Arabic-Indic three
        { "\xef\xbc\x95", K::number,       width, {}, noValue, 0.0f },   // fullwidth five
        { "A\xd9\xa3",    K::numberOrNote, glide, {}, 440.0,   440.0f },  // a note without octave
        // No text entry.
        { "12",     K::none,   width, {},      noValue,       0.0f },
    };
    // clang-format on

    for (const auto& row : rows)
    {
        const auto text = row.text.size() > 20 ? row.text.substr (0, 20) + "... (" + std::to_string (row.text.size()) + ")" : row.text;
        SCOPED_TRACE ("\"" + text + "\", kind " + std::to_string (row.kind));
        const auto parsed = parseTypedValue (row.text, row.kind, row.descriptor, tempoOf (row.tempo), {});
        ASSERT_EQ (parsed.has_value(), row.parsed.has_value());
        if (! parsed)
            continue;
        EXPECT_NEAR (*parsed, *row.parsed, std::abs (*row.parsed) * 1.0e-6 + 1.0e-9);
        EXPECT_FLOAT_EQ (snapPlainValue (static_cast<uint32_t> (row.descriptor.index), KilnGranularity::fine, *parsed), row.set);
    }
}

TEST (TypedValueParser, AChoiceByPositionTakesTheNearestValueTheParameterTakes)
{
    const auto& law = rowOf (KilnParam::LevelPanLaw); // values 0 to 4, typed as 1 to 5
    struct Row
    {
        const char* text;
        std::set<float> refused;
        std::optional<float> chosen;
    };
    // clang-format off
    const Row rows[] = {
        { "3",   {},              2.0f },
        { "1",   {},              0.0f },
        { "0",   {},              0.0f },     // positions count from 1: nothing below the first
        { "9",   {},              4.0f },     // clamped to the last
        { "03",  {},              2.0f },
        { "3",   { 2.0f },        3.0f },     // 1 and 3 are as near: the upper one
        { "3",   { 2.0f, 3.0f },  1.0f },
        { "1",   { 0.0f },        1.0f },
        { "5",   { 4.0f, 3.0f },  2.0f },
        { "3",   { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f }, std::nullopt },
        { "99999999999", {},      std::nullopt },
        { "x",   {},              0.0f },     // no number: the first
    };
    // clang-format on
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.text);
        std::vector<float> asked;
        const KilnValueAcceptor accepts = [&] (float value) {
            asked.push_back (value);
            return value >= law.minValue && value <= law.maxValue && ! row.refused.contains (value);
        };
        EXPECT_EQ (parseTypedValue (row.text, K::choiceByDigits, law, {}, accepts), row.chosen);
        EXPECT_LE (asked.size(), 6u) << "every value asked at most once";
    }

    const auto& amount = rowOf (KilnParam::LevelPanAmt);
    EXPECT_EQ (parseTypedValue ("12", K::choiceByDigits, amount, {}, {}), 11.0f);
}

TEST (TextEntryRules, EachKindAcceptsItsWholePatternWithinTheLengthLimit)
{
    struct Row
    {
        int32_t kind;
        bool tempoSyncable;
        std::string text;
        bool accepted;
    };
    // clang-format off
    const Row rows[] = {
        { K::number, false, "-12.5k", true },  { K::number, false, "", true },      { K::number, false, "1/4", false },
        { K::number, false, "1.2.", false },   { K::number, false, "--", false },   { K::number, false, "5kk", false },
        { K::number, false, "C4", false },     { K::number, false, " 5", false },
        { K::number, true,  "1/8T", true },    { K::number, true,  "1.5d", true },  { K::number, true,  "1/8T4", false },
        { K::number, true,  "1/2/", false },
        { K::numberOrNote, false, "C#-1", true }, { K::numberOrNote, false, "bb3", true }, { K::numberOrNote, false, "H4", false },
        { K::numberOrNote, false, "C#b", false }, { K::numberOrNote, false, "2.5k", true },
        { K::ratio, false, "3/2", true },      { K::ratio, false, "-3/2", false },  { K::ratio, false, "3/2/", false },
        { K::none, false, "1", false },        { K::choiceByDigits, false, "1", false },
        { K::number, false, "\xd9\xa3", false },
        { K::number, false, std::string (64, '1'), true },
        { K::number, false, std::string (65, '1'), false },
        { K::number, false, std::string (30000, '1'), false },
    };
    // clang-format on
    for (const auto& row : rows)
        EXPECT_EQ (acceptsTypedText (row.kind, row.tempoSyncable, row.text), row.accepted)
            << "kind " << row.kind << ", \"" << row.text.substr (0, 20) << "\" (" << row.text.size() << ")";
}

TEST (TextEntryRules, AChoiceWaitsForMoreDigitsWhenATenthValueCanBeTyped)
{
    for (unsigned index = 0; index < KilnParam::count; ++index)
    {
        const bool continuous = index == 1 || index == 3 || index == 7 || index == 11 || index == 14 || index == 17
                                || index == 18 || index >= 24;
        EXPECT_EQ (takesSeveralDigits (rowOf (index)), continuous) << index;
    }

    auto law = rowOf (KilnParam::LevelPanLaw);
    law.excludedValues.assign (12, false);
    EXPECT_TRUE (takesSeveralDigits (law));
    for (std::size_t position = 9; position < 12; ++position)
        law.excludedValues[position] = true;
    EXPECT_FALSE (takesSeveralDigits (law)) << "every value from the tenth on is excluded";
    law.excludedValues[9] = false;
    EXPECT_TRUE (takesSeveralDigits (law));

    EXPECT_TRUE (isTempoSyncableDescriptor (rowOf (KilnParam::PanGlideTime)));
    EXPECT_FALSE (isTempoSyncableDescriptor (rowOf (KilnParam::MasterPan)));
    auto hertz = widthAsKind (KilnDisplayKind::frequency);
    EXPECT_TRUE (isTempoSyncableDescriptor (hertz));
    hertz.displayVariant = 1;
    EXPECT_FALSE (isTempoSyncableDescriptor (hertz)) << "typed as notes";
}
