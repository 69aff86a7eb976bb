/*
 * Checks the table that turns a font id into a family name, read both whole and by id, and the
 * separate list of ids registered for paragraphs.
 */
#include "product/KilnFontFamilyNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

TEST (KilnFontFamilyNames, NamesByFontId)
{
    // clang-format off
    const std::array<std::string, 14> expected {
        "KilnTextRegular",     "KilnTextItalic",    "KilnTextBold",         "KilnSymbols",      "KilnNumbers",
        "KilnNumbersNarrow",   "KilnPluginSymbols", "KilnTextBoldNarrow",   "KilnTextBoldNumbers",
        "KilnTextNarrowest",   "KilnTextTableNumbers", "KilnSwissNumbers",  "KilnCustomEmbed",  "KilnTextVariable",
    };
    // clang-format on
    EXPECT_EQ (KilnFontFamilyNames::get(), expected);
    for (int32_t id = 0; id < 14; ++id)
        EXPECT_EQ (KilnFontFamilyNames::forFontId (id), expected[static_cast<std::size_t> (id)]);
}

TEST (KilnFontFamilyNames, IdsOutsideTheTableGiveTheRegularText)
{
    // Id 13 is the last of the 14 entries; from 14 upwards and below 0 the lookup falls back to
    // the name at id 0.
    EXPECT_EQ (KilnFontFamilyNames::forFontId (13), "KilnTextVariable");
    for (int32_t id : { 14, 15, 1000, -1, std::numeric_limits<int32_t>::min() })
        EXPECT_EQ (KilnFontFamilyNames::forFontId (id), "KilnTextRegular") << id;
}

TEST (KilnFontFamilyNames, ParagraphCollectionRegistersTwelveFamilies)
{
    const auto& ids = KilnFontFamilyNames::paragraphFontIds;
    // A set drops repeats, so 12 here counts distinct ids; the two checks after it pin which ones
    // stay out.
    EXPECT_EQ (std::set<int32_t> (ids.begin(), ids.end()).size(), 12u);
    EXPECT_EQ (std::count (ids.begin(), ids.end(), 10), 0); // KilnTextTableNumbers
    EXPECT_EQ (std::count (ids.begin(), ids.end(), 12), 0); // KilnCustomEmbed
    EXPECT_EQ (ids.front(), 0);
}
