/*
 * Turns plain parameter values into texts, and texts typed in the host back into normalised
 * values, from the records of the parameter table. A value is looked up in the translated list,
 * the value texts and the labels, in that order, and is formatted as a number only when none
 * applies. The unit is chosen separately, but through the same label and thousands tests, so that
 * number and unit agree. The way back tries the listed texts and labels first and falls back on
 * the parsed number.
 */
#include "processor/parameters/KilnParameterText.h"

#include "processor/parameters/KilnDisplayResolution.h"
#include "processor/parameters/KilnNumberFormat.h"
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterRange.h"
#include "product/KilnParameterTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <regex>
#include <stdexcept>

namespace KilnParameterText
{
namespace
{
constexpr int32_t thousandsVariant = 1;
constexpr int32_t onOffStyle = 1;
// Labels match within this distance, so a label at 10 also covers 10.005.
constexpr float labelTolerance = 0.01f;

/** The position of a value in a list of texts: the integer part of the value.
    Negative, NaN or huge values have none. */
std::size_t textPosition (float plainValue)
{
    const double whole = std::trunc (static_cast<double> (plainValue));
    // The negated form also catches NaN, which fails both comparisons. Truncation comes first, so
    // -0.5 still gives position 0, while -1 throws.
    if (! (whole >= 0.0 && whole < 4294967296.0))
        throw std::out_of_range ("value text position out of range");
    return static_cast<std::size_t> (whole);
}

const char* labelFor (const KilnParameterInfo& info, float plainValue)
{
    // The first label in reach wins. One with a null or empty text counts as no label, and the
    // value is then shown as a number.
    for (const auto& label : info.valueLabels)
        if (std::abs (label.value - plainValue) <= labelTolerance && label.text != nullptr && *label.text != '\0')
            return label.text;
    return nullptr;
}

/** The texts of a value that has a text of its own (translation or value
    text), or nothing when the number is to be formatted. */
bool findListedText (const KilnParameterInfo& info, bool singleTextAsIs, KilnLanguage::Language language,
                     float plainValue, std::string& text)
{
    if (! info.translations.empty())
    {
        // A language without an entry falls through to the untranslated value texts below.
        const auto translated = info.translations.find (translationCode (language));
        if (translated != info.translations.end())
        {
            text = translated->second.at (textPosition (plainValue));
            return true;
        }
    }

    if (info.valueStrings.size() == 1)
    {
        // A lone text cannot be indexed by value, so an on/off control shows its state instead:
        // 0.3 gives "On", 0 gives "Off".
        if (info.controlClass == onOffStyle && ! singleTextAsIs)
            text = plainValue > 0.0f ? "On" : "Off";
        else
            text = info.valueStrings.front();
        return true;
    }

    if (info.valueStrings.size() >= 2)
    {
        // The position is truncated, not rounded: with two texts, 1.0 picks the second and 0.9 the
        // first. A position past the end throws.
        text = info.valueStrings.at (textPosition (plainValue));
        return true;
    }

    return false;
}

bool showsThousands (const KilnParameterInfo& info, float plainValue)
{
    return info.displayVariant == thousandsVariant && info.displayKind == KilnDisplayKind::frequency && plainValue >= 1000.0f;
}

/** The format with its decimals replaced: every ".<digits>f" becomes ".<decimals>f". */
std::string withDecimals (const std::string& format, int decimals)
{
    // Built once and reused by later calls. With 2 decimals "+%0.1f" becomes "+%0.2f"; a format
    // without such a part, like "%g", comes back unchanged.
    static const std::regex decimalsPattern (R"(\.(\d+)f)");
    return std::regex_replace (format, decimalsPattern, "." + std::to_string (decimals) + "f");
}

std::string formatNumber (const KilnParameterInfo& info, bool keepZeroFormat, float plainValue)
{
    std::string format = info.format != nullptr ? info.format : "%g";
    // The leading "+" is plain text in front of the conversion, so it must go for zero and below:
    // "+%0.1f" shows 3 as "+3.0" and 0 as "0.0", and -3 would otherwise read "+-3.0".
    if (plainValue <= 0.0f && ! format.empty() && format.front() == '+')
        format.erase (0, 1);

    const double value = plainValue;
    // Thousands bypass the table's format: 1500 gives "1.50" and 12000 gives "12.0", with the unit
    // left to unitForValue().
    if (showsThousands (info, plainValue))
        return kilnFormatNumber (plainValue < 10000.0f ? "%0.2f" : "%0.1f", value / 1000.0);

    const int decimals = kilnDisplayDecimals (static_cast<uint32_t> (info.index), plainValue);

    // Small values take their decimals from the display resolution: with step 1 and the extra
    // decimal, "%1.0f" becomes "%1.1f", so 2.5 is not shown rounded. Zero keeps the format as
    // written.
    if (plainValue != 0.0f && info.extraDecimalBelowTen && std::abs (plainValue) < 10.0f)
        return kilnFormatNumber (withDecimals (format, decimals), value);

    if (info.displayKind != KilnDisplayKind::milliseconds)
    {
        if (plainValue == 0.0f && ! keepZeroFormat && info.displayKind == KilnDisplayKind::ratio)
            return kilnFormatNumber ("%0.0f", value);
        return kilnFormatNumber (format, value);
    }

    const bool inSeconds = plainValue >= 1000.0f;
    // Dividing by 1000 moves the point three places, so three more decimals keep the resolution:
    // with a step of 5, 995 gives "995" and 1505 gives "1.505".
    const auto secondsFormat = "%0." + std::to_string (decimals + (inSeconds ? 3 : 0)) + "f";
    return kilnFormatNumber (secondsFormat, inSeconds ? value / 1000.0 : value);
}

/** Characters of a UTF-8 text (continuation bytes are not counted). */
std::size_t characterCount (const std::string& text)
{
    std::size_t count = 0;
    // Continuation bytes have the bit form 10xxxxxx, so a two-byte letter such as "é" counts once.
    for (const char c : text)
        if ((static_cast<unsigned char> (c) & 0xc0u) != 0x80u)
            ++count;
    return count;
}

float positiveZero (float plainValue)
{
    // Negative zero compares equal to 0 and is replaced here; printf would show it as "-0".
    return plainValue == 0.0f ? 0.0f : plainValue;
}

// The value is rounded to a position in the table's exclusion list; a position past the end of
// that list is not excluded.
bool isExcludedIndex (const KilnParameterInfo& info, float plainValue)
{
    if (info.excludedValues.empty())
        return false;
    const auto position = static_cast<uint32_t> (kilnRoundHalfAway (plainValue));
    return position < info.excludedValues.size() && info.excludedValues[position];
}

std::string trimmed (const std::string& text)
{
    const auto isSpace = [] (char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto first = text.begin();
    auto last = text.end();
    while (first != last && isSpace (*first))
        ++first;
    while (last != first && isSpace (*(last - 1)))
        --last;
    return { first, last };
}

/** Equal ignoring the case of ASCII letters. */
bool sameText (const std::string& a, const std::string& b)
{
    // Bytes of multi-byte UTF-8 characters lie outside A to Z and are compared unchanged.
    const auto lower = [] (char c) { return c >= 'A' && c <= 'Z' ? static_cast<char> (c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal (a.begin(), a.end(), b.begin(), [&] (char x, char y) {
               return lower (x) == lower (y);
           });
}

bool endsWith (const std::string& text, const std::string& suffix)
{
    // The size test must come first, since the subtraction would wrap around for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && sameText (text.substr (text.size() - suffix.size()), suffix);
}

/** The value whose value text, host text or label the text is. */
std::optional<float> valueNamed (const KilnParameterInfo& info, const std::string& typed)
{
    const auto index = static_cast<uint32_t> (info.index);
    for (std::size_t position = 0; position < info.valueStrings.size(); ++position)
    {
        const auto value = static_cast<float> (position);
        // hostText() adds the unit and the parentheses of an excluded value, so a text copied from
        // the host matches as well as the bare value text.
        if (sameText (typed, info.valueStrings[position]) || sameText (typed, hostText (index, value)))
            return value;
    }

    for (const auto& label : info.valueLabels)
        if (label.text != nullptr && *label.text != '\0' && sameText (typed, label.text))
            return label.value;

    return std::nullopt;
}

/** 1000 for a number given in the thousands unit its parameter shows ("s", "kHz"), else 1. */
double thousandsFactor (const KilnParameterInfo& info, const std::string& typed)
{
    // "ms" also ends in "s" and has to be ruled out: "250 ms" keeps factor 1, "1.5 s" gets 1000.
    if (info.displayKind == KilnDisplayKind::milliseconds && endsWith (typed, "s") && ! endsWith (typed, "ms"))
        return 1000.0;
    if (info.displayVariant == thousandsVariant && info.displayKind == KilnDisplayKind::frequency && endsWith (typed, "khz"))
        return 1000.0;
    return 1.0;
}
} // namespace

std::string translationCode (KilnLanguage::Language language)
{
    return KilnLanguage::getLanguageCode (language);
}

ValueText valueToText (uint32_t index, bool singleTextAsIs, KilnLanguage::Language language, bool keepZeroFormat,
                       float plainValue)
{
    const auto& info = parameterInfoTable.at (index);

    std::string listed;
    if (findListedText (info, singleTextAsIs, language, plainValue, listed))
        return { listed, false };

    if (const char* label = labelFor (info, plainValue))
        return { label, true };

    return { formatNumber (info, keepZeroFormat, plainValue), false };
}

std::string unitForValue (uint32_t index, bool skipLongTextCheck, float plainValue)
{
    const auto& info = parameterInfoTable.at (index);

    // A label such as "Min" stands for the whole value, so this test precedes the thousands units.
    if (labelFor (info, plainValue) != nullptr)
        return {};
    if (showsThousands (info, plainValue))
        return "kHz";
    if (info.displayKind == KilnDisplayKind::milliseconds && plainValue >= 1000.0f)
        return "s";

    if (! skipLongTextCheck && info.displayKind == KilnDisplayKind::ratio)
    {
        // Measured with keepZeroFormat off, so a ratio formatted as "0" is one character long and
        // keeps its unit, while "10" loses it.
        const auto text = valueToText (index, true, KilnLanguage::Language::English, false, plainValue).text;
        if (characterCount (text) > 1)
            return {};
    }

    return info.unit != nullptr ? info.unit : "";
}

std::string textWithUnit (uint32_t index, KilnLanguage::Language language, float plainValue)
{
    const float value = positiveZero (plainValue);
    return valueToText (index, false, language, true, value).text + " " + unitForValue (index, true, value);
}

std::string hostText (uint32_t index, float snappedPlainValue)
{
    const float value = positiveZero (snappedPlainValue);
    // The language is fixed to English, so valueNamed() can compare typed text with this
    // function's result whatever language the editor uses.
    auto text = valueToText (index, false, KilnLanguage::Language::English, true, value).text;

    const auto unit = unitForValue (index, true, value);
    if (! unit.empty())
        text += " " + unit;

    if (isExcludedIndex (parameterInfoTable.at (index), value))
        text = "(" + text + ")";
    return text;
}

float normalisedForHostText (uint32_t index, const std::string& text, double parsedNumber, float currentNormalised)
{
    const auto& info = parameterInfoTable.at (index);
    const auto typed = trimmed (text);

    // Names go before numbers because a text may start with a digit: "1x" at position 0 must give
    // 0, although its leading number is 1.
    if (const auto listed = valueNamed (info, typed))
        return parameterToNormalised (index, *listed);

    constexpr double floatMax = std::numeric_limits<float>::max();
    const double plain = parsedNumber * thousandsFactor (info, typed);
    // Tested as a double before the cast, because converting a value beyond the float range is
    // undefined.
    if (! std::isfinite (plain) || std::abs (plain) > floatMax)
        return currentNormalised;

    const float normalised = parameterToNormalised (index, static_cast<float> (plain));
    // The conversion itself may still yield a NaN or an infinity, which must not reach the
    // parameter.
    return std::isfinite (normalised) ? normalised : currentNormalised;
}

} // namespace KilnParameterText
