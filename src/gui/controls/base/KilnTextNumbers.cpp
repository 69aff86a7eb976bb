/*
 * Reads numbers out of text independently of the process's locale, and splits text into tokens.
 * kilnLeadingNumber() copies the sign, digits and point it accepts into a plain string, adds the
 * exponent and leaves the conversion to strtod_l in the "C" locale. kilnTrailingInteger() works
 * backwards from the end of the text and saturates.
 */
#include "gui/controls/base/KilnTextNumbers.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

namespace
{
constexpr int textNumberSignificantDigits = 18; // 17 and one for rounding, as JUCE keeps
constexpr int64_t textNumberTrailingLimit = 1000000000000000;

bool isTextNumberBlank (char c)
{
    return c == ' ' || (c >= 9 && c <= 13);
}

bool isTextNumberDigit (char c)
{
    return c >= '0' && c <= '9';
}

bool startsWithWord (std::string_view text, std::size_t at, std::string_view word)
{
    // at must not exceed the text's size, or the unsigned subtraction would wrap around.
    if (text.size() - at < word.size())
        return false;
    // Setting bit 0x20 folds ASCII capitals, so word must be lower-case. Only the beginning is
    // compared: "Info" matches "inf".
    for (std::size_t i = 0; i < word.size(); ++i)
        if ((text[at + i] | 0x20) != word[i])
            return false;
    return true;
}

/** The decimal number in "C" conventions, whatever the process's locale. */
double readInCLocale (const std::string& number)
{
    // Created once and kept for the life of the process.
    static const locale_t cLocale = newlocale (LC_ALL_MASK, "C", nullptr);
    return strtod_l (number.c_str(), nullptr, cLocale);
}

/** The value of an exponent's digits from `at` on (after its letter and
    sign); saturates far beyond any double's range. */
int exponentDigitsFrom (std::string_view text, std::size_t at)
{
    int exponent = 0;
    // Digits after saturation are skipped; the value ends at 999999 at most, so the int cannot
    // overflow.
    for (; at < text.size() && isTextNumberDigit (text[at]); ++at)
        if (exponent < 100000)
            exponent = exponent * 10 + (text[at] - '0');
    return exponent;
}
} // namespace

double kilnLeadingNumber (std::string_view text)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    std::size_t at = 0;
    while (at < text.size() && isTextNumberBlank (text[at]))
        ++at;

    std::string number;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
    {
        negative = text[at] == '-';
        if (negative)
            number += '-';
        ++at;
    }

    // A sign before "nan" has no effect.
    if (startsWithWord (text, at, "nan"))
        return std::numeric_limits<double>::quiet_NaN();
    if (startsWithWord (text, at, "inf"))
        return negative ? -infinity : infinity;

    int significantDigits = 0, extraExponent = 0;
    bool pointFound = false, leadingZeros = false;
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (isTextNumberDigit (c))
        {
            if (significantDigits >= textNumberSignificantDigits)
            {
                // A dropped digit before the point still counts as a power of ten: 20 digits keep
                // the first 18 and get "e2". After the point it is simply lost.
                if (! pointFound)
                    ++extraExponent;
                continue;
            }
            // Zeros at the front do not use up significant digits. After the point they are copied
            // and counted, as ".001" needs them.
            if (! pointFound && significantDigits == 0 && c == '0')
            {
                leadingZeros = true;
                continue;
            }
            number += c;
            ++significantDigits;
        }
        else if (c == '.' && ! pointFound)
        {
            number += '.';
            pointFound = true;
        }
        else
        {
            break;
        }
    }

    // No digit at all, as in an empty text, "-" or "abc", reads as 0.
    if (! leadingZeros && significantDigits == 0)
        return 0.0;

    // A written exponent adds to the one from dropped digits: 20 digits followed by "e3" end up
    // with "e5".
    int exponent = extraExponent;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E'))
    {
        std::size_t digitsAt = at + 1;
        bool negativeExponent = false;
        if (digitsAt < text.size() && (text[digitsAt] == '-' || text[digitsAt] == '+'))
            negativeExponent = text[digitsAt++] == '-';
        const int written = exponentDigitsFrom (text, digitsAt);
        exponent += negativeExponent ? -written : written;
    }

    if (exponent < std::numeric_limits<double>::min_exponent10 - 1)
        return negative ? -0.0 : 0.0;
    if (exponent > std::numeric_limits<double>::max_exponent10 + 1)
        return negative ? -infinity : infinity;
    if (exponent != 0)
    {
        number += 'e';
        number += std::to_string (exponent);
    }
    return readInCLocale (number);
}

// Reads "C-12" as 2, then 2 + 1 x 10 = 12, then -12. Text that does not end in a digit gives 0.
int64_t kilnTrailingInteger (std::string_view text)
{
    int64_t value = 0, place = 1;
    std::size_t at = text.size();
    while (at > 0 && isTextNumberDigit (text[at - 1]))
    {
        const int64_t digit = text[--at] - '0';
        // A non-zero digit at the place of 10^15 or above sets the limit, while zeros there change
        // nothing. Below it the sum stays under 2 x 10^15, well inside an int64_t.
        if (digit != 0)
            value = place >= textNumberTrailingLimit ? textNumberTrailingLimit
                                                     : std::min (value + digit * place, textNumberTrailingLimit);
        // The place stops growing at the limit, so a long row of digits cannot overflow it.
        if (place < textNumberTrailingLimit)
            place *= 10;
    }
    // Any minus right before the digits counts as a sign: "10-20" gives -20.
    if (at > 0 && text[at - 1] == '-')
        value = -value;
    return value;
}

// The tokens are views into text, whose characters must outlive them. Quotes stay in the tokens:
// a,'b,c',d splits at commas into a, 'b,c' and d.
std::vector<std::string_view> kilnSplitTokens (std::string_view text, char separator, char quote)
{
    std::vector<std::string_view> tokens;
    if (text.empty())
        return tokens;

    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        if (! quoted && text[at] == separator)
        {
            tokens.push_back (text.substr (start, at - start));
            start = at + 1;
        }
        else if (text[at] == quote)
        {
            // An unclosed quote runs to the end of the text, so no later separator splits it.
            quoted = ! quoted;
        }
    }
    // The rest is a token even when empty, so "a," gives "a" and an empty one.
    tokens.push_back (text.substr (start));
    return tokens;
}
