#include "model/presets/KilnPresetURL.h"

#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace
{
constexpr char presetURLQuote = '"';

/** Calls `use` with every token of `text` split at `separator`, as JUCE's
    StringArray::addTokens does with the double quote as quote character: a
    separator inside quotes does not split, the quotes stay in the token,
    empty tokens count, and an empty text has no token. */
template <typename Use>
void forEachPresetURLToken (std::string_view text, char separator, Use&& use)
{
    if (text.empty())
        return;
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == presetURLQuote)
            quoted = ! quoted;
        else if (c == separator && ! quoted)
        {
            if (! use (text.substr (start, i - start)))
                return;
            start = i + 1;
        }
    }
    use (text.substr (start));
}

/** The query: the second token of the text split at "?", or nothing. */
std::string_view presetURLQuery (std::string_view text)
{
    std::string_view query;
    int tokenNumber = 0;
    forEachPresetURLToken (text, '?', [&] (std::string_view token) {
        if (++tokenNumber == 2)
            query = token;
        return tokenNumber < 2;
    });
    return query;
}

/** Key and value of a pair: the first two tokens split at `separator`; the
    value is empty when there is no second token. */
std::pair<std::string_view, std::string_view> splitPresetURLPair (std::string_view pair, char separator)
{
    std::string_view parts[2];
    int count = 0;
    forEachPresetURLToken (pair, separator, [&] (std::string_view token) {
        parts[count++] = token;
        return count < 2;
    });
    return { parts[0], parts[1] };
}

/** Short identifier -> parameter index; of two parameters sharing one the
    later index wins. */
const std::map<std::string, size_t, std::less<>>& presetURLKeys()
{
    static const auto keys = [] {
        std::map<std::string, size_t, std::less<>> map;
        for (size_t index = 0; index < kilnNumParameters; ++index)
            for (const char* key : parameterInfoTable[index].shortIds)
                map[key] = index;
        return map;
    }();
    return keys;
}

/** Whether a decimal number beyond double's range is too large (rather
    than too small): its decimal exponent, counted without overflowing, is
    positive. */
bool presetURLNumberIsLarge (std::string_view number)
{
    const auto exponentMark = std::min (number.find_first_of ("eE"), number.size());
    const auto mantissa = number.substr (0, exponentMark);
    const auto point = std::min (mantissa.find ('.'), mantissa.size());
    const auto firstDigit = mantissa.find_first_of ("123456789");
    if (firstDigit == std::string_view::npos)
        return false;
    constexpr int64_t limit = int64_t (1) << 40;
    int64_t magnitude = firstDigit < point ? int64_t (point - firstDigit) : -int64_t (firstDigit - point);
    int64_t exponent = 0;
    bool negativeExponent = false;
    for (size_t i = exponentMark + 1; i < number.size(); ++i)
    {
        const char c = number[i];
        if (c == '-' || c == '+')
            negativeExponent = c == '-';
        else
            exponent = std::min (limit, exponent * 10 + (c - '0'));
    }
    magnitude += negativeExponent ? -exponent : exponent;
    return magnitude > 0;
}

/** The leading number of a value text, locale-free: blanks skipped, an
    optional sign, then a decimal number. 0 when there is none; nothing when
    the number is not finite as a float (the pair then counts as absent). */
std::optional<float> readPresetURLNumber (std::string_view text)
{
    const auto first = text.find_first_not_of (" \t\n\r\f\v");
    if (first == std::string_view::npos)
        return 0.0f;
    text.remove_prefix (first);
    bool negative = false;
    if (! text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix (1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return 0.0f;

    double value = 0.0;
    const auto parsed = std::from_chars (text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (parsed.ec == std::errc::invalid_argument)
        return 0.0f;
    if (parsed.ec == std::errc::result_out_of_range)
    {
        if (presetURLNumberIsLarge (text.substr (0, size_t (parsed.ptr - text.data()))))
            return std::nullopt;
        value = 0.0;
    }
    if (! std::isfinite (value) || std::abs (value) > double (std::numeric_limits<float>::max()))
        return std::nullopt;
    return float (negative ? -value : value);
}

void readPresetURLPairs (std::string_view query, char pairSeparator, char keySeparator, KilnPresetURL::Reading& reading)
{
    const auto& keys = presetURLKeys();
    forEachPresetURLToken (query, pairSeparator, [&] (std::string_view pair) {
        const auto [key, valueText] = splitPresetURLPair (pair, keySeparator);
        const auto found = keys.find (key);
        if (found == keys.end())
            return true;
        if (const auto value = readPresetURLNumber (valueText))
        {
            const auto& info = parameterInfoTable[found->second];
            reading.plainValues[found->second] = std::clamp (*value, info.minValue, info.maxValue);
            reading.named[found->second] = true;
        }
        return true;
    });
}
} // namespace

namespace KilnPresetURL
{
ParameterValues defaultValues()
{
    ParameterValues values {};
    for (size_t index = 0; index < kilnNumParameters; ++index)
        values[index] = parameterInfoTable[index].defaultValue;
    return values;
}

std::string address()
{
    const auto& info = KilnPluginInfo::get();
    return info.productUrl + "/" + info.versionString;
}

std::string encodeQuery (const ParameterValues& values)
{
    std::string query;
    for (size_t index = 1; index < kilnNumParameters; ++index)
    {
        const auto& info = parameterInfoTable[index];
        if (values[index] == info.defaultValue || info.shortIds.empty())
            continue;
        query += query.empty() ? "?" : "&";
        query += info.shortIds.front();
        query += "=";
        query += formatValue (double (values[index]));
    }
    return query;
}

std::string encode (const ParameterValues& values)
{
    return address() + encodeQuery (values);
}

std::string formatValue (double value)
{
    char text[32];
    const auto result = std::to_chars (text, text + sizeof (text), value, std::chars_format::general, 6);
    return std::string (text, result.ptr);
}

Reading read (std::string_view text)
{
    Reading reading;
    reading.plainValues = defaultValues();
    const auto query = presetURLQuery (text);
    readPresetURLPairs (query, '&', '=', reading);
    readPresetURLPairs (query, '/', ':', reading);
    return reading;
}
} // namespace KilnPresetURL
