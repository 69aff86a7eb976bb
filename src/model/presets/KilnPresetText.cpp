#include "model/presets/KilnPresetText.h"

#include <algorithm>

namespace
{
/** The length of the UTF-8 sequence starting at text[i], or 0 when it is not
    well formed. */
size_t utf8SequenceLength (const std::string& text, size_t i)
{
    const auto byte = [&] (size_t k) { return static_cast<unsigned char> (text[k]); };
    const unsigned char lead = byte (i);

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf; // the allowed range of the second byte

    if (lead >= 0xc2 && lead <= 0xdf)
        length = 2;
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        low = lead == 0xe0 ? 0xa0 : 0x80;  // no overlong forms
        high = lead == 0xed ? 0x9f : 0xbf; // no surrogates
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        low = lead == 0xf0 ? 0x90 : 0x80;
        high = lead == 0xf4 ? 0x8f : 0xbf; // nothing above U+10FFFF
    }
    else
        return 0;

    if (i + length > text.size() || byte (i + 1) < low || byte (i + 1) > high)
        return 0;

    for (size_t k = 2; k < length; ++k)
        if (byte (i + k) < 0x80 || byte (i + k) > 0xbf)
            return 0;

    return length;
}

std::string withCarriageReturns (const std::string& text)
{
    std::string result;
    result.reserve (text.size() + static_cast<size_t> (std::count (text.begin(), text.end(), '\n')));

    for (const char c : text)
    {
        if (c == '\n')
            result += '\r';
        result += c;
    }

    return result;
}
} // namespace

namespace KilnPresetText
{
bool isValidUtf8 (const std::string& text)
{
    for (size_t i = 0; i < text.size();)
    {
        const auto length = utf8SequenceLength (text, i);

        if (length == 0)
            return false;

        i += length;
    }

    return true;
}

int nestingDepth (const std::string& text)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;

    for (const char c : text)
    {
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
            deepest = std::max (deepest, ++depth);
        else if (c == ']' || c == '}')
            --depth;
    }

    return deepest;
}

bool parse (const std::string& text, nlohmann::json* root, std::string* problem)
{
    if (text.size() > static_cast<size_t> (maxFileBytes))
        *problem = "is larger than " + std::to_string (maxFileBytes) + " bytes";
    else if (! isValidUtf8 (text))
        *problem = "is not UTF-8";
    else if (nestingDepth (text) > maxNestingDepth)
        *problem = "is nested deeper than " + std::to_string (maxNestingDepth) + " levels";
    else
    {
        try
        {
            *root = nlohmann::json::parse (text, nullptr, true, false);

            if (! root->is_object())
                *problem = "does not hold a JSON object";
        }
        catch (const nlohmann::json::exception& e)
        {
            *problem = std::string ("is not valid JSON: ") + e.what();
        }
    }

    return problem->empty();
}

std::string written (const nlohmann::json& root)
{
    return withCarriageReturns (root.dump (4, ' ', false, nlohmann::json::error_handler_t::replace));
}
} // namespace KilnPresetText
