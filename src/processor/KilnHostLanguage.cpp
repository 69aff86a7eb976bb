/*
 * Turns the locale variables into a language tag in two steps, picking the first non-empty text
 * and then rewriting it, and falls back to "en" when either step leaves nothing usable.
 */
#include "processor/KilnHostLanguage.h"

#include <cstdlib>
#include <initializer_list>

namespace
{
const char* firstNonEmpty (std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        if (text != nullptr && *text != '\0')
            return text;
    return nullptr;
}

std::string tagOfLocaleName (const std::string& name)
{
    // Without a "." or "@" the search gives npos, so substr keeps the whole name.
    auto tag = name.substr (0, name.find_first_of (".@"));
    for (auto& c : tag)
        if (c == '_')
            c = '-';
    return tag;
}
} // namespace

std::string kilnLanguageTextFromLocale (const char* lcAll, const char* lcMessages, const char* lang)
{
    const char* name = firstNonEmpty ({ lcAll, lcMessages, lang });
    if (name == nullptr)
        return "en";
    const auto tag = tagOfLocaleName (name);
    // Tested after the cut, because "C.UTF-8" only now equals "C" and ".UTF-8" only now is empty.
    if (tag.empty() || tag == "C" || tag == "POSIX")
        return "en";
    return tag;
}

std::string kilnLanguageTextFromEnvironment()
{
    return kilnLanguageTextFromLocale (std::getenv ("LC_ALL"), std::getenv ("LC_MESSAGES"), std::getenv ("LANG"));
}
