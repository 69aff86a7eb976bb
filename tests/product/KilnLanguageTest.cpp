/*
 * Pins the language table by numeric id, the separate order used for the menu, and the lookup from
 * a name back to a language. Names and codes are read by casting an id to the enum, while the
 * lookup gives an optional that is empty when nothing matches.
 */
#include "product/KilnLanguage.h"

#include <gtest/gtest.h>

using KilnLanguage::Language;

TEST (KilnLanguageTest, NamesAndCodesByIdWithEmptyTextsOutsideTheRange)
{
    // clang-format off
    const std::pair<const char*, const char*> expected[] = {
        { "English", "en" }, { "Korean", "ko" }, { "Japanese", "ja" }, { "Portuguese", "pt" },
        { "French", "fr" }, { "Italian", "it" }, { "Spanish", "es" }, { "Arabic", "ar" },
        { "ChineseSimplified", "zh-Hans" }, { "ChineseTraditional", "zh-Hant" }, { "Asemic", "zxx" },
        { "Hebrew", "he" }, { "None", "none" },
    };
    // clang-format on

    for (int id = 0; id < KilnLanguage::numLanguages; ++id)
    {
        // The expected pairs stand in id order, so a language's place here is its enum value, not
        // its place in the menu: Spanish is 6 here but second there.
        EXPECT_EQ (KilnLanguage::getLanguageName (static_cast<Language> (id)), expected[id].first);
        EXPECT_EQ (KilnLanguage::getLanguageCode (static_cast<Language> (id)), expected[id].second);
    }

    // Ids run from 0 to 12, which makes 13 the first one past the end.
    for (int id : { -1, 13, 1000 })
    {
        EXPECT_EQ (KilnLanguage::getLanguageName (static_cast<Language> (id)), "");
        EXPECT_EQ (KilnLanguage::getLanguageCode (static_cast<Language> (id)), "");
    }
}

TEST (KilnLanguageTest, MenuOrderHoldsEveryLanguageOnce)
{
    const auto& order = KilnLanguage::getLanguagesInMenuOrder();
    // clang-format off
    const std::array<Language, KilnLanguage::numLanguages> expected {
        Language::English, Language::Spanish, Language::Portuguese, Language::French,
        Language::Italian, Language::Korean, Language::Japanese, Language::Arabic,
        Language::Hebrew, Language::ChineseSimplified, Language::ChineseTraditional,
        Language::Asemic, Language::None,
    };
    // clang-format on
    EXPECT_EQ (order, expected);
}

TEST (KilnLanguageTest, FindsALanguageOnlyByItsExactName)
{
    EXPECT_EQ (KilnLanguage::findLanguageNamed ("French"), Language::French);
    EXPECT_EQ (KilnLanguage::findLanguageNamed ("ChineseTraditional"), Language::ChineseTraditional);
    EXPECT_EQ (KilnLanguage::findLanguageNamed ("None"), Language::None);
    // Case, a trailing space and the language code each defeat the match, as the comparison takes
    // the whole name.
    EXPECT_FALSE (KilnLanguage::findLanguageNamed ("french").has_value());
    EXPECT_FALSE (KilnLanguage::findLanguageNamed ("French ").has_value());
    EXPECT_FALSE (KilnLanguage::findLanguageNamed ("fr").has_value());
    EXPECT_FALSE (KilnLanguage::findLanguageNamed ("").has_value());
}
