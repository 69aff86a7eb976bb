/*
 * Chooses the editor's language from a stored preference or, without one, from a language tag. The
 * tag's first two letters select the language, and for Chinese the later subtags select the
 * script. The result is then checked against the languages on offer.
 */
#include "gui/editor/window/KilnEditorLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

using KilnLanguage::Language;

namespace
{
std::string lowerCase (std::string text)
{
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform (text.begin(), text.end(), text.begin(), [] (unsigned char c) { return char (std::tolower (c)); });
    return text;
}

/** The subtags after the first, lower case ("zh-Hant_TW" -> "hant", "tw"). */
std::vector<std::string> laterSubtags (const std::string& tag)
{
    std::vector<std::string> subtags;
    std::string current;
    bool first = true;
    // The added separator closes the last subtag. Without it the tag "zh-tw" would end with "tw"
    // still in `current` and give an empty list.
    for (char c : lowerCase (tag) + "-")
    {
        if (c != '-' && c != '_')
        {
            current += c;
            continue;
        }
        if (! first)
            subtags.push_back (current);
        first = false;
        current.clear();
    }
    return subtags;
}

Language chineseScriptOf (const std::string& tag)
{
    static const std::array<std::string, 5> traditional { "hant", "tw", "hk", "mo", "cht" };
    for (const auto& subtag : laterSubtags (tag))
        if (std::find (traditional.begin(), traditional.end(), subtag) != traditional.end())
            return Language::ChineseTraditional;
    // A tag with no listed subtag, such as plain "zh", counts as simplified.
    return Language::ChineseSimplified;
}
} // namespace

Language kilnLanguageForText (const std::string& languageText)
{
    static const std::array<std::pair<const char*, Language>, 9> prefixes { {
        { "en", Language::English },
        { "ko", Language::Korean },
        { "ja", Language::Japanese },
        { "pt", Language::Portuguese },
        { "fr", Language::French },
        { "it", Language::Italian },
        { "es", Language::Spanish },
        { "ar", Language::Arabic },
        { "he", Language::Hebrew },
    } };
    if (languageText.size() < 2)
        return Language::English;
    // Just two letters are compared, so a region makes no difference: "fr-CA" gives French. A code
    // in neither test, such as "de", ends as English.
    const auto prefix = languageText.substr (0, 2);
    for (const auto& [code, language] : prefixes)
        if (prefix == code)
            return language;
    if (prefix == "zh")
        return chineseScriptOf (languageText);
    return Language::English;
}

unsigned kilnEditorLanguage (Language preference, const std::string& languageText, const std::vector<int32_t>& available)
{
    const auto chosen = preference == Language::None ? kilnLanguageForText (languageText) : preference;
    // An explicit preference has to pass this test too. A language that is not in the list gives
    // 0, whichever way it was chosen.
    const bool offered = std::find (available.begin(), available.end(), int32_t (chosen)) != available.end();
    return offered ? unsigned (chosen) : 0u;
}
