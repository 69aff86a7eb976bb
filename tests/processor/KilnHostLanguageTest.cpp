/*
 * Checks how three locale settings become one language tag: the first that is neither null nor
 * empty wins, its encoding or modifier suffix is dropped, and the underscore turns into a hyphen.
 */
#include "processor/KilnHostLanguage.h"

#include <gtest/gtest.h>

namespace
{
TEST (KilnHostLanguage, TheFirstNonEmptyVariableGivesTheTag)
{
    const struct
    {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        // "C" and "POSIX" count as set and end the search, so POSIX in `lcAll` gives "en" even
        // though `lang` names Korean.
        const char* text;
    } cases[] {
        { nullptr, nullptr, "pt_BR.UTF-8", "pt-BR" },
        { "", "", "ko_KR.UTF-8", "ko-KR" },
        { "fr_FR.UTF-8", "de_DE.UTF-8", "ja_JP.UTF-8", "fr-FR" },
        { nullptr, "zh_TW.UTF-8", "en_US.UTF-8", "zh-TW" },
        { nullptr, nullptr, "de_DE@euro", "de-DE" },
        { nullptr, nullptr, "ja", "ja" },
        { nullptr, nullptr, "C", "en" },
        { nullptr, nullptr, "C.UTF-8", "en" },
        { "POSIX", nullptr, "ko_KR.UTF-8", "en" },
        { nullptr, nullptr, nullptr, "en" },
        { "", "", "", "en" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (kilnLanguageTextFromLocale (c.lcAll, c.lcMessages, c.lang), c.text)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}
} // namespace
