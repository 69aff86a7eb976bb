#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

/** The languages the interface can be shown in.

    A language's id is stored in preferences and listed by the plug-in
    information, so the ids never change. Its name is both the text stored in
    the "Language" preference and the text shown in the language menu; its
    code selects the language of the embedded drawing's texts and of the
    translated value texts.
*/
namespace KilnLanguage
{
enum class Language : int32_t
{
    English = 0,
    Korean = 1,
    Japanese = 2,
    Portuguese = 3,
    French = 4,
    Italian = 5,
    Spanish = 6,
    Arabic = 7,
    ChineseSimplified = 8,
    ChineseTraditional = 9,
    Asemic = 10,
    Hebrew = 11,
    None = 12 ///< no choice made: the system's language is used
};

inline constexpr int numLanguages = 13;

/** The language's name ("English" ... "ChineseSimplified" ... "None"); empty
    for an id outside the enumeration. */
std::string getLanguageName (Language language);

/** The language's code ("en", "ko", "ja", "pt", "fr", "it", "es", "ar",
    "zh-Hans", "zh-Hant", "zxx", "he", "none"); empty for an id outside the
    enumeration. */
std::string getLanguageCode (Language language);

/** Every language in menu order: English, Spanish, Portuguese, French,
    Italian, Korean, Japanese, Arabic, Hebrew, ChineseSimplified,
    ChineseTraditional, Asemic, None. */
const std::array<Language, numLanguages>& getLanguagesInMenuOrder();

/** The language whose name equals the text exactly (case-sensitive). */
std::optional<Language> findLanguageNamed (const std::string& name);
} // namespace KilnLanguage
