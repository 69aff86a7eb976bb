#pragma once

#include "product/KilnLanguage.h"

#include <array>
#include <optional>
#include <string>

/** The languages the interface can be shown in.

    A language's name is both the text stored in the "Language" preference
    and the text shown in the language menu; its code selects the language of
    the embedded drawing's texts and of the translated value texts.
*/
namespace KilnLanguage
{
// The language ids (Language) are defined with the product definition.

inline constexpr int numLanguages = numLanguageIds;

/** The language's name ("English" ... "ChineseSimplified" ... "None"). */
std::string getLanguageName (Language language);

/** The language's code ("en", "ko", "ja", "pt", "fr", "it", "es", "ar",
    "zh-Hans", "zh-Hant", "zxx", "he", "none"). */
std::string getLanguageCode (Language language);

/** Every language in menu order: English, Spanish, Portuguese, French,
    Italian, Korean, Japanese, Arabic, Hebrew, ChineseSimplified,
    ChineseTraditional, Asemic, None. */
const std::array<Language, numLanguages>& getLanguagesInMenuOrder();

/** The language whose name equals the text exactly (case-sensitive). */
std::optional<Language> findLanguageNamed (const std::string& name);
} // namespace KilnLanguage
