/*
 * Maps each language id to its name and code through one table, and finds the id again from a
 * name. Both text getters share one bounds-checked lookup, so an id outside the table yields an
 * empty string rather than a read past its end. The name search walks the menu list, so a language
 * missing from that list could not be found by name.
 */
#include "product/KilnLanguage.h"

namespace KilnLanguage
{
namespace
{
struct LanguageTexts
{
    const char* name;
    const char* code;
};

// A row's position is the language's id, so rows follow the enumerators and not the menu: Spanish
// is row 6 here but second in the menu.
constexpr std::array<LanguageTexts, numLanguages> languageTexts { {
    { "English", "en" },
    { "Korean", "ko" },
    { "Japanese", "ja" },
    { "Portuguese", "pt" },
    { "French", "fr" },
    { "Italian", "it" },
    { "Spanish", "es" },
    { "Arabic", "ar" },
    { "ChineseSimplified", "zh-Hans" },
    { "ChineseTraditional", "zh-Hant" },
    { "Asemic", "zxx" },
    { "Hebrew", "he" },
    { "None", "none" },
} };

const LanguageTexts* textsOf (Language language)
{
    const auto index = static_cast<int> (language);

    if (index < 0 || index >= numLanguages)
        return nullptr;

    return &languageTexts[static_cast<size_t> (index)];
}
} // namespace

std::string getLanguageName (Language language)
{
    const auto* texts = textsOf (language);
    return texts != nullptr ? texts->name : "";
}

std::string getLanguageCode (Language language)
{
    const auto* texts = textsOf (language);
    return texts != nullptr ? texts->code : "";
}

const std::array<Language, numLanguages>& getLanguagesInMenuOrder()
{
    // clang-format off
    static constexpr std::array<Language, numLanguages> menuOrder {
        Language::English, Language::Spanish, Language::Portuguese, Language::French,
        Language::Italian, Language::Korean, Language::Japanese, Language::Arabic,
        Language::Hebrew, Language::ChineseSimplified, Language::ChineseTraditional,
        Language::Asemic, Language::None,
    };
    // clang-format on
    return menuOrder;
}

std::optional<Language> findLanguageNamed (const std::string& name)
{
    for (auto language : getLanguagesInMenuOrder())
        if (getLanguageName (language) == name)
            return language;

    return std::nullopt;
}
} // namespace KilnLanguage
