/*
 * Checks and parses the text of a preset file, and turns a document back into text. Size, encoding
 * and nesting are checked before the JSON parser runs, and the first failure ends the work with
 * its reason.
 */
#include "model/presets/KilnPresetText.h"

#include "core/types/KilnUtf8.h"

#include <algorithm>

namespace
{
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
    return KilnUtf8::isValid (text);
}

// Brackets inside strings do not count, so {"a[":[1]} gives 2. A stray closing bracket can take
// the depth below zero and understate what follows, but the parser then rejects such text as
// invalid JSON.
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

    // Success is read from the problem text, so the caller has to pass it in empty.
    return problem->empty();
}

std::string written (const nlohmann::json& root)
{
    // The dump escapes line breaks inside strings, so the added carriage returns touch only the
    // layout. Invalid UTF-8 in a string is replaced instead of raising an exception.
    return withCarriageReturns (root.dump (4, ' ', false, nlohmann::json::error_handler_t::replace));
}
} // namespace KilnPresetText
