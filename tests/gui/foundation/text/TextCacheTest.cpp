/*
 * Exercises a cache of laid-out paragraphs looked up by text and style, and the key that orders
 * its entries. The cache tests lean on pointer identity: two calls returning the same
 * KilnParagraph pointer hit one entry, while size and contains show what was evicted. The key
 * tests compare TextCacheKey values directly, and for NaN sizes check the cache as well. The
 * helpers supply default style values, so a test names just the fields it varies.
 */
#include "support/InstalledTestFonts.h"
#include "gui/foundation/text/TextCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using namespace swivel_test;

// Arguments stand in the order the tests vary them, not in KilnTextStyle's order: size is third
// here and sixth there.
KilnTextStyle cachedStyle (int fontId = 0, uint32_t colour = 0xD9000000, float size = 14, int justification = 0,
                           uint32_t outlineColour = 0xFF111111, int outlineWidth = 0)
{
    return KilnTextStyle (fontId, colour, justification, outlineColour, outlineWidth, size, {}, projectTypefaces());
}

TextCacheKey keyOf (const std::string& text, const KilnTextStyle& style = cachedStyle())
{
    return { text, style };
}
} // namespace

TEST (TextCacheTest, EvictionFollowsTheOrderOfInsertionNotOfUse)
{
    TextCache cache (2, projectTypefaces());
    const auto style = cachedStyle();
    cache.get ("A", style);
    cache.get ("B", style);
    cache.get ("A", style); // a hit: A stays the oldest insertion
    EXPECT_EQ (cache.size(), 2u);
    // The cache is full with A and B, so C pushes one out. Eviction by last use would drop B,
    // since A was just hit; insertion order drops A.
    cache.get ("C", style);
    EXPECT_EQ (cache.size(), 2u);
    EXPECT_FALSE (cache.contains ("A", style));
    EXPECT_TRUE (cache.contains ("B", style));
    EXPECT_TRUE (cache.contains ("C", style));

    // A hit returns the entry itself, laid out once.
    KilnParagraph* c = cache.get ("C", style);
    auto* laidOut = c->getParagraph();
    EXPECT_EQ (cache.get ("C", style), c);
    EXPECT_EQ (c->getParagraph(), laidOut);

    // Four insertions turn the whole cache over: D drops B, E drops C, F drops D and G drops E.
    for (const char* text : { "D", "E", "F", "G" })
        cache.get (text, style);
    EXPECT_EQ (cache.size(), 2u);
    EXPECT_TRUE (cache.contains ("F", style));
    EXPECT_TRUE (cache.contains ("G", style));
}

TEST (TextCacheTest, ColoursSizesFontsAndJustificationsKeyEntriesButOutlinesDoNot)
{
    // Room for 20 keeps eviction out of the test, so the size counts distinct keys: five styles of
    // one text give five entries.
    TextCache cache (20, projectTypefaces());
    // Each style after the first changes a single field from the defaults, so a field left out of
    // the key would merge two entries.
    const std::vector<KilnTextStyle> distinct {
        cachedStyle(),
        cachedStyle (0, 0xD9FFFFFF),
        cachedStyle (0, 0xD9000000, 15),
        cachedStyle (2),
        cachedStyle (0, 0xD9000000, 14, 1),
    };
    for (const auto& style : distinct)
        cache.get ("Menu item", style);
    EXPECT_EQ (cache.size(), distinct.size());

    KilnParagraph* plain = cache.get ("Menu item", cachedStyle());
    EXPECT_EQ (cache.get ("Menu item", cachedStyle (0, 0xD9000000, 14, 0, 0xFF00FF00, 3)), plain) << "outline colour and width ignored";
    EXPECT_EQ (cache.get ("Menu item", cachedStyle (0, 0xD9000000, 14, 0, 0xFF00FF00, 0)), plain);
    EXPECT_EQ (cache.size(), distinct.size());
}

TEST (TextCacheTest, EntriesAreParagraphsWithoutEllipsisLaidOutAtWidth300)
{
    TextCache cache (2, projectTypefaces());
    KilnParagraph* wrapped = cache.get ("A tooltip that explains at some length what this control does", cachedStyle());
    ASSERT_NE (wrapped->getParagraph(), nullptr);
    EXPECT_EQ (wrapped->getLayoutWidth().get(), 300);
    EXPECT_FALSE (wrapped->isEmpty());
    std::vector<skia::textlayout::LineMetrics> lines;
    wrapped->getParagraph()->getLineMetrics (lines);
    EXPECT_GT (lines.size(), 1u) << "wrapped, not cut";

    KilnParagraph* empty = cache.get ("", cachedStyle());
    EXPECT_FALSE (empty->isEmpty()) << "added text, even empty, marks the paragraph not empty";
}

TEST (TextCacheTest, GetWithColourUsesTheRegularFontAtSize14LeftJustified)
{
    TextCache cache (4, projectTypefaces());
    KilnParagraph* tip = cache.getWithColour ("Tooltip", 0xD9FFFFFF);
    // The same pointer proves that both calls build the same key, which pins the font id, size and
    // justification getWithColour fills in.
    EXPECT_EQ (cache.get ("Tooltip", cachedStyle (0, 0xD9FFFFFF, 14, 0)), tip);
    EXPECT_EQ (tip->getJustification(), 0);
    EXPECT_NE (cache.getWithColour ("Tooltip", 0), tip) << "measured in colour 0, drawn in the text colour: two entries";
    EXPECT_EQ (cache.size(), 2u);
}

TEST (TextCacheTest, ACacheMadeForNoEntriesStillKeepsTheOneItReturned)
{
    TextCache cache (0, projectTypefaces());
    KilnParagraph* first = cache.get ("first", cachedStyle());
    ASSERT_NE (first, nullptr);
    // The limit of 0 cannot apply to the entry just returned, as the caller still needs its
    // paragraph. The next insertion replaces it, so the size stays 1 and the pointer named first
    // is not used after that.
    EXPECT_EQ (cache.size(), 1u);
    EXPECT_NE (first->getParagraph(), nullptr);
    cache.get ("second", cachedStyle());
    EXPECT_EQ (cache.size(), 1u);
    EXPECT_TRUE (cache.contains ("second", cachedStyle()));
}

TEST (TextCacheKeyTest, KeysOrderByTextThenFontIdSizeColourAndJustification)
{
    struct Case
    {
        const char* name;
        TextCacheKey lower, higher;
    };
    // Pairs named "x before y" set the later field the opposite way, so a comparison that took it
    // first would fail. The unsigned cases guard against sign: "z" is byte 0x7A, while 0xC3 would
    // be negative as a signed char and sort lower; 0x80000000 would do the same as a signed int.
    const std::vector<Case> cases {
        { "text bytes", keyOf ("Abc"), keyOf ("Abd") },
        { "bytes compare unsigned", keyOf ("z"), keyOf ("\xC3\xA9") },
        { "a prefix first", keyOf ("Ab"), keyOf ("Abc") },
        { "text before font id", keyOf ("A", cachedStyle (9)), keyOf ("B", cachedStyle (0)) },
        { "font id", keyOf ("A", cachedStyle (0)), keyOf ("A", cachedStyle (2)) },
        { "font id before size", keyOf ("A", cachedStyle (0, 0, 30)), keyOf ("A", cachedStyle (1, 0, 10)) },
        { "size", keyOf ("A", cachedStyle (0, 0, 14)), keyOf ("A", cachedStyle (0, 0, 14.5f)) },
        { "size before colour", keyOf ("A", cachedStyle (0, 0xFF000000, 14)), keyOf ("A", cachedStyle (0, 0, 15)) },
        { "colour unsigned", keyOf ("A", cachedStyle (0, 0x7FFFFFFF)), keyOf ("A", cachedStyle (0, 0x80000000)) },
        { "colour before justification", keyOf ("A", cachedStyle (0, 1, 14, 2)), keyOf ("A", cachedStyle (0, 2, 14, 0)) },
        { "justification", keyOf ("A", cachedStyle (0, 1, 14, -1)), keyOf ("A", cachedStyle (0, 1, 14, 0)) },
    };
    const TextCacheKey::StrictOrder strict;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both directions are asked, since an order that answered "less" either way round would
        // pass a one-sided check.
        EXPECT_TRUE ((c.lower <=> c.higher) < 0);
        EXPECT_TRUE ((c.higher <=> c.lower) > 0);
        EXPECT_TRUE (strict (c.lower, c.higher));
        EXPECT_FALSE (strict (c.higher, c.lower));
    }
    // Equality ignores the outline just as cache lookup does.
    EXPECT_TRUE (keyOf ("A", cachedStyle (0, 1, 14, 0, 0xFF00FF00, 4)) == keyOf ("A", cachedStyle (0, 1, 14, 0, 0xFF111111, 0)));
}

TEST (TextCacheKeyTest, UnorderedSizesMakeKeysUnorderedButTheCacheKeepsThemApart)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto unsized = keyOf ("A", cachedStyle (0, 0, nan));
    EXPECT_EQ (unsized <=> keyOf ("A", cachedStyle (0, 0, 14)), std::partial_ordering::unordered);
    EXPECT_EQ (unsized <=> keyOf ("B", cachedStyle (0, 0, 14)), std::partial_ordering::less) << "the text decides first";

    TextCache cache (4, projectTypefaces());
    KilnParagraph* fourteen = cache.get ("A", cachedStyle (0, 0, 14));
    // NaN is neither less nor greater than 14, so a lookup built on the operator alone would take
    // the two keys as equivalent and return the entry for 14. NaN also differs from itself, so the
    // repeated call below checks that the entry is found again and not inserted twice.
    KilnParagraph* noSize = cache.get ("A", cachedStyle (0, 0, nan));
    EXPECT_NE (noSize, fourteen);
    EXPECT_EQ (cache.get ("A", cachedStyle (0, 0, nan)), noSize);
    EXPECT_EQ (cache.get ("A", cachedStyle (0, 0, 14)), fourteen);
    EXPECT_EQ (cache.size(), 2u);
}
