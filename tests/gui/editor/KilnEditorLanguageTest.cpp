/*
 * Checks which language the editor shows and how large its window becomes, by running tables of
 * inputs through functions that return plain values. The language tables lead from a stored
 * preference, or from a language text when the preference is None, to a number in the offered
 * list; the Chinese one checks the text step alone and then the whole choice. The size table leads
 * from pane state and scale to whole pixels, including scales that are not finite.
 */
#include "gui/editor/window/KilnEditorLanguage.h"
#include "gui/editor/window/KilnEditorWindowSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using KilnLanguage::Language;

namespace
{
// The product's offered languages, in their stored order.
const std::vector<int32_t> offered { 0, 6, 3, 4, 5, 7, 1, 2, 8, 9 };

struct LanguageCase
{
    Language preference;
    const char* text;
    // The language's own number, not its place in the offered list: es-MX gives 6, which stands
    // second there.
    unsigned shown;
};

TEST (KilnEditorLanguage, PreferenceWinsAndNoneFollowsTheLanguageText)
{
    // A preference that yields no offered language ends at 0 without trying the text: Asemic with
    // "ko" gives 0, while None with "ko" gives 1.
    const LanguageCase cases[] {
        { Language::French, "ko", 4 }, // a preference ignores the text
        { Language::Korean, "", 1 },
        { Language::None, "ko", 1 },
        { Language::None, "ko-KR", 1 },
        { Language::None, "ja", 2 },
        { Language::None, "pt-BR", 3 },
        { Language::None, "fr-CA", 4 },
        { Language::None, "it", 5 },
        { Language::None, "es-MX", 6 },
        { Language::None, "ar-EG", 7 },
        { Language::None, "en-GB", 0 },
        { Language::None, "de-DE", 0 }, // not translated
        { Language::None, "k", 0 },     // too short for any prefix
        { Language::None, "", 0 },
        { Language::None, "he-IL", 0 }, // Hebrew is not offered
        { Language::Hebrew, "en", 0 },
        { Language::Asemic, "ko", 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (kilnEditorLanguage (c.preference, c.text, offered), c.shown)
            << "preference " << int (c.preference) << ", text \"" << c.text << "\"";
}

TEST (KilnEditorLanguage, TraditionalChineseTagsSelectTraditionalAndEveryOtherChineseTagSimplified)
{
    const std::pair<const char*, Language> cases[] {
        { "zh-Hant", Language::ChineseTraditional },
        { "zh-Hant-CN", Language::ChineseTraditional },
        { "zh-TW", Language::ChineseTraditional },
        { "zh_TW", Language::ChineseTraditional },
        { "zh-HK", Language::ChineseTraditional },
        { "zh-MO", Language::ChineseTraditional },
        { "zh-CHT", Language::ChineseTraditional },
        { "zh-hant", Language::ChineseTraditional },
        { "zh-CN", Language::ChineseSimplified },
        { "zh-Hans", Language::ChineseSimplified },
        { "zh-Hans-HK", Language::ChineseTraditional }, // the region writes Traditional
        { "zh-CHS", Language::ChineseSimplified },
        { "zh-SG", Language::ChineseSimplified },
        { "zh", Language::ChineseSimplified },
        { "zht", Language::ChineseSimplified },
    };
    for (const auto& [text, language] : cases)
    {
        EXPECT_EQ (kilnLanguageForText (text), language) << text;
        EXPECT_EQ (kilnEditorLanguage (Language::None, text, offered), unsigned (language)) << text;
    }
}

TEST (KilnEditorWindowSize, FollowsThePaneAndTheScaleWithinTheLimits)
{
    // NaN compares false with everything, so a plain std::clamp would hand it back; the table
    // expects the narrowest window instead.
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    // The expected heights follow from the finished width, not from the scale: 453 * 1.5 = 679.5
    // is cut to 679, and 679 * 402 / 453 = 602.6 to 602, where 402 * 1.5 would give 603.
    const struct
    {
        bool open;
        float scale;
        int width, height;
        // In the limited cases an open pane stops at 1511 instead of 2000, and a closed one at
        // half scale stays at 453.
        bool limitedHost = false;
    } cases[] {
        { false, 1.0f, 453, 402 },
        { true, 1.0f, 709, 402 },
        { true, 2.0f, 1418, 804 },
        { false, 1.5f, 679, 602 },
        { true, 0.1f, 100, 56 },
        { true, 3.0f, 2000, 1133 },
        { false, -1.0f, 100, 88 },
        { false, nan, 100, 88 },
        { false, -std::numeric_limits<float>::infinity(), 100, 88 },
        // Beyond the widest, however far: the widest.
        { false, 4.416f, 2000, 1774 },
        { true, 2.83f, 2000, 1133 },
        { false, 1e9f, 2000, 1774 },
        { true, 1e30f, 2000, 1133 },
        { false, std::numeric_limits<float>::infinity(), 2000, 1774 },
        { true, 1e30f, 1511, 856, true },
        { true, 120 * 0.01f, 850, 481 },
        { false, 120 * 0.01f, 543, 481 },
        { true, 3.0f, 1511, 856, true },
        { false, 0.5f, 453, 402, true },
    };
    for (const auto& c : cases)
    {
        const auto size = KilnEditorWindowSize::forPane (c.open, c.scale, c.limitedHost);
        EXPECT_EQ (size.width, c.width) << c.open << " " << c.scale;
        EXPECT_EQ (size.height, c.height) << c.open << " " << c.scale;
    }
}
} // namespace
