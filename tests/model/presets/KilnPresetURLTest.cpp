/*
 * Checks how parameter values become the query of a preset URL and how such a text is read back. A
 * reading has two parts that the helpers compare separately: the plain value of every parameter,
 * and whether the text named it. Tables cover number formatting, encoding and the reading rules,
 * followed by round trips and very long texts. Most tests hold a locale guard, so one environment
 * variable repeats them with a decimal comma.
 */
#include "model/presets/KilnPresetURL.h"

#include "product/KilnParameterIndex.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

namespace
{
using Values = KilnPresetURL::ParameterValues;

/** The defaults with some values changed. */
Values presetURLValuesWith (const std::map<size_t, float>& changes)
{
    // Starting from the defaults matters because the encoder writes only what differs from them.
    auto values = KilnPresetURL::defaultValues();
    for (const auto& [index, value] : changes)
        values[index] = value;
    return values;
}

/** Checks that a reading names exactly `named`, with those values, and
    holds every other parameter's default. */
void expectPresetURLReading (const KilnPresetURL::Reading& reading, const std::map<size_t, float>& named,
                             const std::string& text)
{
    const auto defaults = KilnPresetURL::defaultValues();
    for (size_t index = 0; index < kilnNumParameters; ++index)
    {
        const auto found = named.find (index);
        // Being named is separate from the value: "mp=abc" names pan with 0, the same value it has
        // when it is absent.
        EXPECT_EQ (reading.named[index], found != named.end()) << text << " parameter " << index;
        EXPECT_FLOAT_EQ (reading.plainValues[index], found != named.end() ? found->second : defaults[index])
            << text << " parameter " << index;
    }
}

/** Every value finite and inside its parameter's range. */
void expectPresetURLValuesInRange (const KilnPresetURL::Reading& reading, const std::string& label)
{
    for (size_t index = 0; index < kilnNumParameters; ++index)
    {
        // Applies to parameters the text did not name as well, since their defaults are in
        // plainValues too.
        const auto& info = parameterInfoTable[index];
        const float value = reading.plainValues[index];
        EXPECT_TRUE (std::isfinite (value)) << label << " parameter " << index;
        EXPECT_GE (value, info.minValue) << label << " parameter " << index;
        EXPECT_LE (value, info.maxValue) << label << " parameter " << index;
    }
}

/** The locale the test registration names (a comma-decimal one), or the
    C locale; back to "C" at the end. */
struct PresetURLLocale
{
    // setlocale changes the whole process, so the destructor has to put "C" back before other
    // tests run. If the named locale is not installed, setlocale returns null, changes nothing and
    // leaves chosen false.
    PresetURLLocale()
    {
        if (const char* name = std::getenv ("SWIVEL_TEST_LOCALE"))
            chosen = std::setlocale (LC_ALL, name) != nullptr;
    }
    ~PresetURLLocale() { std::setlocale (LC_ALL, "C"); }
    bool chosen = false;
};

struct FormatCase
{
    double value;
    const char* text;
};

struct ReadCase
{
    const char* label;
    std::string text;
    // The parameters the text names, with the values expected after limiting; an absent one is
    // left out.
    std::map<size_t, float> named;
};

// Numbers follow two rules: what fits a float is limited to the range (1e30 gives pan 100), what
// does not is dropped as if the pair were missing (1e39, 1e400, inf, nan). An underflow such as
// 1e-400 still reads as 0. The key:value/ form is read after the & pairs, so "mp:30/" wins over a
// later "mp=10". In "mp=\"5&lpa=3\"" the value begins with a quote, so it has no leading number
// and reads 0. The zero-byte row gives its length, 13, because the text would otherwise end at
// that byte.
const ReadCase presetURLReadCases[] = {
    { "no query", "https://x/3.15.0", {} },
    { "empty query", "https://x/3.15.0?", {} },
    { "one pair", "https://x/3.15.0?mp=20", { { KilnParam::MasterPan, 20.0f } } },
    { "pairs in any order", "?lpa=50&mp=-12.5", { { KilnParam::MasterPan, -12.5f }, { KilnParam::LevelPanAmt, 50.0f } } },
    { "path form", "x?lpa:50/mp:-20", { { KilnParam::MasterPan, -20.0f }, { KilnParam::LevelPanAmt, 50.0f } } },
    { "both forms in one query", "x?mp=20/lpa:50", { { KilnParam::MasterPan, 20.0f }, { KilnParam::LevelPanAmt, 50.0f } } },
    { "only between the first and second ?", "x?mp=10?mp=20", { { KilnParam::MasterPan, 10.0f } } },
    { "a quoted ? does not end the query", "x?\"a?\"&mp=20", { { KilnParam::MasterPan, 20.0f } } },
    { "a quoted & does not split", "x?mp=\"5&lpa=3\"", { { KilnParam::MasterPan, 0.0f } } },
    { "the last pair wins", "x?mp=10&mp=20", { { KilnParam::MasterPan, 20.0f } } },
    { "the path form is read after the pairs", "x?mp:30/&mp=10", { { KilnParam::MasterPan, 30.0f } } },
    { "keys are case-sensitive", "x?MP=10&Mp=10", {} },
    { "unknown keys are ignored", "x?zz=10&mp=5&=7&mpx=1", { { KilnParam::MasterPan, 5.0f } } },
    { "a key without value reads 0", "x?mp", { { KilnParam::MasterPan, 0.0f } } },
    { "an empty value reads 0", "x?mp=&lpa=", { { KilnParam::MasterPan, 0.0f }, { KilnParam::LevelPanAmt, 0.0f } } },
    { "a value without a number reads 0", "x?mp=abc", { { KilnParam::MasterPan, 0.0f } } },
    { "the leading number counts", "x?mp= 12.5dB&lpa=+7", { { KilnParam::MasterPan, 12.5f }, { KilnParam::LevelPanAmt, 7.0f } } },
    { "a comma is no decimal point", "x?mp=12,5", { { KilnParam::MasterPan, 12.0f } } },
    { "the power switch is read", "x?power=0", { { KilnParam::MasterOnOff, 0.0f } } },
    { "values beyond the range are limited", "x?mp=1e30&lpa=-5", { { KilnParam::MasterPan, 100.0f }, { KilnParam::LevelPanAmt, 0.0f } } },
    { "nan is absent", "x?mp=nan&lpa=-NaN", {} },
    { "infinities are absent", "x?mp=inf&lpa=-infinity", {} },
    { "beyond float is absent", "x?mp=1e39&lpa=-3.5e38", {} },
    { "beyond double is absent", "x?mp=1e400&lpa=-1e99999", {} },
    { "below double's smallest reads 0", "x?mp=1e-400", { { KilnParam::MasterPan, 0.0f } } },
    { "an absent pair leaves an earlier one", "x?mp=10&mp=inf", { { KilnParam::MasterPan, 10.0f } } },
    { "shell text is a value without number", "x?mp=$(rm -rf ~)`id`;\"'|\"&lpa=5", { { KilnParam::MasterPan, 0.0f }, { KilnParam::LevelPanAmt, 5.0f } } },
    { "control characters and invalid UTF-8", std::string ("x?\xff\xfe=1&mp=\x01\x7f&lpa=\t9\x80"), { { KilnParam::MasterPan, 0.0f }, { KilnParam::LevelPanAmt, 9.0f } } },
    { "a text with a zero byte", std::string ("x?mp=4\0&lpa=6", 13), { { KilnParam::MasterPan, 4.0f }, { KilnParam::LevelPanAmt, 6.0f } } },
};
} // namespace

TEST (KilnPresetURL, ValuesAreWrittenWithSixSignificantDigitsAndAPointInAnyLocale)
{
    // Six digits turn 1234567 into 1.23457e+06 and hide the float error of 0.1f, which is about
    // 0.1000000015 as a double. The sign of minus zero is kept.
    const FormatCase cases[] = {
        { 50.0, "50" },
        { -12.5, "-12.5" },
        { 0.25, "0.25" },
        { 1250.0, "1250" },
        { 1234567.0, "1.23457e+06" },
        { 0.0001, "0.0001" },
        { 0.00001234, "1.234e-05" },
        { 100000.0, "100000" },
        { 0.1f, "0.1" },
        { 2500.0, "2500" },
        { -0.0, "-0" },
    };
    PresetURLLocale locale;
    for (const auto& row : cases)
        EXPECT_EQ (KilnPresetURL::formatValue (row.value), row.text) << row.value << (locale.chosen ? " comma locale" : "");
}

TEST (KilnPresetURL, OnlyParametersThatDifferFromTheirDefaultsAreWrittenInIndexOrder)
{
    const auto address = KilnPresetURL::address();
    EXPECT_EQ (address.find ('?'), std::string::npos);
    // Seven characters are the length of "/3.15.0": the address ends in the version, and the query
    // follows it directly.
    EXPECT_EQ (address.substr (address.size() - 7), "/3.15.0");

    struct Case
    {
        std::map<size_t, float> changes;
        std::string query;
    };
    // Master On/Off is not written even when it is off, although the reader accepts "power=0". NaN
    // is written because it equals no default, and the reader then treats it as absent. With
    // nothing to write there is no "?" either.
    const Case cases[] = {
        { {}, "" },
        { { { KilnParam::MasterPan, 20.0f } }, "?mp=20" },
        { { { KilnParam::MasterOnOff, 0.0f } }, "" },
        { { { KilnParam::PostprocessOutputGain, -1.5f }, { KilnParam::MasterPan, -12.5f }, { KilnParam::LevelPanAmt, 50.0f } },
          "?mp=-12.5&lpa=50&ppog=-1.5" },
        { { { KilnParam::PanGlideTime, 1234.5f } }, "?pgt=1234.5" },
        { { { KilnParam::MasterPan, std::nanf ("") } }, "?mp=nan" },
    };
    PresetURLLocale locale;
    for (const auto& row : cases)
    {
        const auto values = presetURLValuesWith (row.changes);
        EXPECT_EQ (KilnPresetURL::encodeQuery (values), row.query);
        EXPECT_EQ (KilnPresetURL::encode (values), address + row.query);
    }
}

// The first helper compares with the row; the second checks that every value, named or not, is
// finite and within its range.
TEST (KilnPresetURL, ReadingFollowsTheRulesForEveryKindOfText)
{
    PresetURLLocale locale;
    for (const auto& row : presetURLReadCases)
    {
        const auto reading = KilnPresetURL::read (row.text);
        expectPresetURLReading (reading, row.named, row.label);
        expectPresetURLValuesInRange (reading, row.label);
    }
}

TEST (KilnPresetURL, EveryShortIdentifierReadsBackWhatWasWritten)
{
    PresetURLLocale locale;
    // Index 0 is Master On/Off, which the encoder leaves out, so it could not come back.
    for (size_t index = 1; index < kilnNumParameters; ++index)
    {
        const auto& info = parameterInfoTable[index];
        // Both ends of the range, the middle, and a fraction with more digits than the six that
        // are written. A value that happens to equal the default is not written and comes back as
        // the default.
        for (const float fraction : { 0.0f, 0.123456789f, 0.5f, 1.0f })
        {
            const float value = info.minValue + fraction * (info.maxValue - info.minValue);
            const auto url = KilnPresetURL::encode (presetURLValuesWith ({ { index, value } }));
            const auto reading = KilnPresetURL::read (url);
            // Six significant digits can be off by up to 5e-6 of the value; twice that is allowed,
            // and a fixed 1e-5 for values below 1.
            const float tolerance = 1e-5f * std::max (1.0f, std::abs (value));
            EXPECT_NEAR (reading.plainValues[index], value, tolerance) << url;
            // Rounding happens only on the first trip: writing the values read gives the same text
            // again.
            EXPECT_EQ (KilnPresetURL::encode (reading.plainValues), url);
        }
    }
}

TEST (KilnPresetURL, MegabytesOfHostileTextAreReadSafely)
{
    std::string repeatedPairs = "x?";
    // 1u << 20 is 1048576, so each text here is at least a megabyte. Every repetition ends in
    // "mp=3", which is the last pair that counts.
    while (repeatedPairs.size() < (1u << 20))
        repeatedPairs += "mp=1e39&lpa=nan&zz=\x01&mp=3&";
    // A million nines overflow and are absent, while the tiny fraction underflows and reads as a
    // named 0. In the fourth text the quote never closes, so "&mp=5" stays inside it and names
    // nothing. A text of question marks has an empty query between the first two. The last two put
    // a million empty pieces before the one that counts.
    const std::string texts[] = {
        repeatedPairs,
        "x?mp=" + std::string (1u << 20, '9'),
        "x?mp=0." + std::string (1u << 20, '0') + "1",
        "x?\"" + std::string (1u << 20, '?') + "&mp=5",
        std::string (1u << 20, '?'),
        "x?" + std::string (1u << 20, '&') + "mp=7",
        "x?" + std::string (1u << 20, '/') + "mp:8",
    };
    // Both arrays run parallel to texts, so a new text needs an entry in each. Unnamed rows expect
    // 0, pan's default.
    const float expectedMasterPan[] = { 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 7.0f, 8.0f };
    const bool expectedNamed[] = { true, false, true, false, false, true, true };
    for (size_t row = 0; row < std::size (texts); ++row)
    {
        const auto reading = KilnPresetURL::read (texts[row]);
        expectPresetURLValuesInRange (reading, "row " + std::to_string (row));
        EXPECT_EQ (reading.named[KilnParam::MasterPan], expectedNamed[row]) << "row " << row;
        EXPECT_FLOAT_EQ (reading.plainValues[KilnParam::MasterPan], expectedMasterPan[row]) << "row " << row;
    }
}

TEST (KilnPresetURL, ACommaDecimalLocaleChangesNothing)
{
    PresetURLLocale locale;
    // Skipped without the variable, because in the "C" locale the checks below would prove nothing
    // about a comma.
    if (std::getenv ("SWIVEL_TEST_LOCALE") == nullptr)
        GTEST_SKIP() << "run by the registration that chooses a comma-decimal locale";
    // A locale that is asked for but not installed must fail here, or the test would pass while
    // still in "C".
    ASSERT_TRUE (locale.chosen) << "the locale " << std::getenv ("SWIVEL_TEST_LOCALE") << " was not made";
    // With a decimal comma atof stops at the point and gives 12, which shows that the locale is
    // really in force.
    ASSERT_LT (std::atof ("12.5"), 12.5) << "the locale reads no point decimals";
    EXPECT_EQ (KilnPresetURL::encodeQuery (presetURLValuesWith ({ { KilnParam::MasterPan, -12.5f } })), "?mp=-12.5");
    EXPECT_FLOAT_EQ (KilnPresetURL::read ("x?mp=-12.5").plainValues[KilnParam::MasterPan], -12.5f);
}
