/*
 * Shapes short texts through the recording handler and checks the glyphs, positions, clusters and
 * order of calls it was given. Most tests use a box font whose advances are known in 1/1000 em, so
 * expected positions can be worked out by hand: units times size divided by 1000. Letters that
 * font lacks come from a system font, so those tests check structure, levels or the chosen
 * typeface rather than exact widths. Runs are recorded in visual order, which is why a run's index
 * in a right-to-left line isn't its place in the text.
 */
#include "ShapedLine.h"
#include "platform/skia/text/SkTypefacePriv.h"
#include "support/TestFonts.h"

#include <gtest/gtest.h>

namespace
{
using namespace swivel_test;

constexpr SkFourByteTag tnum = SkSetFourByteTag ('t', 'n', 'u', 'm');
constexpr SkFourByteTag kern = SkSetFourByteTag ('k', 'e', 'r', 'n');

// Hebrew alef, bet, gimel, dalet, he, vav; Arabic "marhaban".
const std::string alefBetGimel = "\xD7\x90\xD7\x91\xD7\x92";
// Each Hebrew letter takes two bytes, so both words are six bytes long. The byte offsets expected
// below depend on that.
const std::string daletHeVav = "\xD7\x93\xD7\x94\xD7\x95";
// Five letters in ten bytes; the last one starts at byte 8.
const std::string marhaban = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";

std::vector<size_t> beginsOf (const RecordingHandler& handler)
{
    std::vector<size_t> begins;
    for (const auto& run : handler.runs)
        begins.push_back (run.begin);
    return begins;
}

std::vector<int> levelsOf (const RecordingHandler& handler)
{
    std::vector<int> levels;
    for (const auto& run : handler.runs)
        levels.push_back (run.level);
    return levels;
}

// Each recorded point is the sum of the advances before it, so the last run's point and advance
// give the width of the whole line. This holds because the runs are stored from left to right.
SkScalar lineAdvance (const RecordingHandler& handler)
{
    return handler.runs.empty() ? 0 : handler.runs.back().point.fX + handler.runs.back().advance.fX;
}

// Gives an empty string for a null typeface and for one without a path, so it can be used in a
// failure message as it is.
std::string fileOf (const SkTypeface* typeface)
{
    const auto* path = typeface != nullptr ? SkTypefacePriv::File (*typeface).path() : nullptr;
    return path != nullptr ? *path : "";
}
} // namespace

TEST (SkShaperTest, GlyphsSitAtTheirAdvancesWithClustersAsByteOffsets)
{
    const SkFont font (boxesTypeface(), 20);
    const auto line = shapeLine ("Hi 12", font);
    ASSERT_EQ (line.runs.size(), 1u);
    const auto& run = line.runs[0];
    // Box advances in 1/1000 em: H 650, i 250, space 250, 1 350, 2 520.
    const std::vector<float> x { 0, 13, 18, 23, 30 };
    ASSERT_EQ (run.glyphs.size(), x.size());
    for (size_t i = 0; i < x.size(); ++i)
    {
        // At size 20 the H takes 650 * 20 / 1000 = 13, and the i and the space 5 each. The "1"
        // takes 7, which puts the "2" at 30.
        EXPECT_NEAR (run.positions[i].fX, x[i], 0.001f) << i;
        EXPECT_EQ (run.positions[i].fY, 0) << i;
        EXPECT_EQ (run.clusters[i], i);
    }
    // The last glyph counts too: 30 + 520 * 20 / 1000 = 40.4.
    EXPECT_NEAR (run.advance.fX, 40.4f, 0.001f);
    EXPECT_EQ (run.level, 0);
    EXPECT_EQ (run.font.getTypeface(), font.getTypeface());
    EXPECT_EQ (run.font.getSize(), 20);
}

TEST (SkShaperTest, RunInfosComeFirstThenTheBuffersAllInVisualOrderOneRunAfterTheOther)
{
    // A right-to-left line: Hebrew words around a number at level 2.
    const std::string text = alefBetGimel + " 12 " + daletHeVav;
    const auto line = shapeLine (text, SkFont (boxesTypeface(), 20));
    // The words lie at bytes 0 and 10, the spaces at 6 and 9 and the number at 7. Each space is a
    // run apart from its word, though both are at level 1, because the box font has the space but
    // not the Hebrew letters. Right to left, the word at byte 10 comes out leftmost.
    EXPECT_EQ (beginsOf (line), (std::vector<size_t> { 10, 9, 7, 6, 0 }));
    EXPECT_EQ (levelsOf (line), (std::vector<int> { 1, 1, 2, 1, 1 }));
    // All runs are announced before the first buffer is asked for, so a handler can measure the
    // line before it places anything. After that each buffer is committed before the next one is
    // requested.
    EXPECT_EQ (line.calls, (std::vector<std::string> { "beginLine", "runInfo 10", "runInfo 9", "runInfo 7", "runInfo 6", "runInfo 0",
                                                       "commitRunInfo", "runBuffer 10", "commitRunBuffer", "runBuffer 9", "commitRunBuffer",
                                                       "runBuffer 7", "commitRunBuffer", "runBuffer 6", "commitRunBuffer", "runBuffer 0",
                                                       "commitRunBuffer", "commitLine" }));
    SkScalar pen = 0;
    for (const auto& run : line.runs)
    {
        EXPECT_EQ (run.point.fX, pen);
        // The shaper adds the point returned with the buffer to its positions. A handler that
        // added it again would shift every run after the first.
        EXPECT_EQ (run.positions.front().fX, pen) << "positions include the run's point";
        pen += run.advance.fX;
    }
    EXPECT_EQ (line.runs[2].text (text), "12");
    EXPECT_EQ (line.runs[2].clusters, (std::vector<uint32_t> { 7, 8 })) << "clusters count bytes of the whole text";
}

TEST (SkShaperTest, RightToLeftTextIsARightToLeftLineWithGlyphsInVisualOrder)
{
    const SkFont font (boxesTypeface(), 20);
    const auto arabic = shapeLine (marhaban, font);
    ASSERT_EQ (arabic.runs.size(), 1u);
    EXPECT_EQ (arabic.runs[0].level, 1);
    EXPECT_EQ (arabic.runs[0].clusters.front(), 8u) << "the last letter shows first, at the left";
    // Read from the right the clusters must not fall. Equal neighbours are allowed, as letters
    // that join into one glyph or split into several share a cluster.
    EXPECT_TRUE (std::is_sorted (arabic.runs[0].clusters.rbegin(), arabic.runs[0].clusters.rend()));
    EXPECT_LT (arabic.runs[0].glyphs.size(), 6u);

    // The paragraph's direction comes from the first strong character; a
    // given level overrides it, as the neutral "!" shows.
    struct Case
    {
        std::string text;
        uint8_t level;
        int exclamationLevel;
    };
    // Digits aren't strong characters, so in "12 " plus Hebrew the Hebrew letters set the
    // direction. With "!!" nothing does, and the given value picks the default: 0xFE left to
    // right, 0xFF right to left. Level 0 forces left to right even after Hebrew.
    for (const auto& c : { Case { alefBetGimel + "!", 0xFE, 1 }, Case { alefBetGimel + "!", 0, 0 }, Case { "!!", 0xFE, 0 },
                           Case { "!!", 0xFF, 1 }, Case { "12 " + alefBetGimel + "!", 0xFE, 1 }, Case { "ab" + alefBetGimel + "!", 0xFE, 0 } })
    {
        const auto line = shapeLine (c.text, font, c.level);
        // Found by its end in the text, because in a right-to-left line the final "!" is shown at
        // the left and so is recorded first.
        const auto last = std::find_if (line.runs.begin(), line.runs.end(), [&c] (const RecordedRun& r) { return r.end == c.text.size(); });
        ASSERT_NE (last, line.runs.end());
        EXPECT_EQ (last->level, c.exclamationLevel) << c.text << " at level " << int (c.level);
    }
}

TEST (SkShaperTest, FeaturesApplyOverTheirByteRangesOnly)
{
    // Tabular figures over bytes 1 to 3: those digits are 550 units wide, the others proportional (350 for "1").
    const auto line = shapeLine ("1111", SkFont (boxesTypeface(), 20), 0xFE, { { tnum, 1, 1, 3 } });
    ASSERT_EQ (line.runs.size(), 1u);
    const auto& x = line.runs[0].positions;
    // The range leaves out its end, so digits 1 and 2 are tabular: 550 * 20 / 1000 = 11 against
    // 350 * 20 / 1000 = 7. The distance between two positions is the advance of the first glyph.
    EXPECT_NEAR (x[1].fX - x[0].fX, 7, 0.001f);
    EXPECT_NEAR (x[2].fX - x[1].fX, 11, 0.001f);
    EXPECT_NEAR (x[3].fX - x[2].fX, 11, 0.001f);
    // No position follows the last digit, so its width is taken from the run's advance. That works
    // because the only run starts at 0.
    EXPECT_NEAR (line.runs[0].advance.fX - x[3].fX, 7, 0.001f);
}

TEST (SkShaperTest, CharactersTheFontLacksComeFromTheRequestedFallbackAndThoseNoFontHasShowItsMissingGlyph)
{
    const SkFont font (boxesTypeface(), 20);
    // The runs cover bytes 0 to 2, 2 to 8, 8 to 9 and 9 to 11. The line runs left to right, so
    // here the visual order is that of the text.
    const auto line = shapeLine ("ab" + alefBetGimel + "c\xCD\xB8", font); // U+0378 is unassigned
    ASSERT_EQ (line.runs.size(), 4u) << "unassigned U+0378 is a script run of its own";
    EXPECT_EQ (line.runs[0].font.getTypeface(), font.getTypeface());

    const char* noLanguage[] { "" };
    // Asks the font manager the same question the font iterator has to ask for alef: family, bold
    // style and no language. The result is compared by pointer, so both requests must yield the
    // same typeface object.
    const auto bold = SkFontMgr::RefDefault()->matchFamilyStyleCharacter ("Times", SkFontStyle::Bold(), noLanguage, 1, 0x05D0);
    ASSERT_NE (bold, nullptr);
    EXPECT_EQ (line.runs[1].font.getTypeface(), bold.get());
    EXPECT_NE (fileOf (bold.get()).find ("Bold"), std::string::npos) << fileOf (bold.get());
    EXPECT_EQ (line.runs[1].font.getSize(), 20);

    const auto& last = line.runs[3];
    EXPECT_EQ (last.font.getTypeface(), font.getTypeface());
    // When no font has the character, the run goes back to the requested font and shows its glyph
    // 0 instead of dropping the text.
    EXPECT_EQ (last.glyphs, (std::vector<SkGlyphID> { 0 }));
    EXPECT_NEAR (last.advance.fX, 10, 0.001f) << "the box font's missing glyph is 500 units wide";
}

TEST (SkShaperTest, ShapedAdvancesAreThoseTheFontIsDrawnWith)
{
    const auto inter = interTypeface();
    // The variations include widths the font has to have synthesised. If shaping ignored such a
    // scale, the glyphs would be drawn narrower than they are spaced.
    const std::pair<const char*, sk_sp<SkTypeface>> typefaces[] {
        { "boxes from memory", boxesTypeface() },
        { "Inter at weight 800", withAxes (inter, { { wght, 800 } }) },
        { "Inter at a synthesised half width", withAxes (inter, { { wdth, 50 } }) },
        { "Inter slanted and narrowed", withAxes (inter, { { slnt, -10 }, { wdth, 75 } }) },
    };
    const std::string text = "Hamburgefonstiv 0123";
    for (const auto& [name, typeface] : typefaces)
    {
        const SkFont font (typeface, 17);
        // Kerning is switched off over the whole text, as measureText adds up plain advances and
        // the two sums would differ otherwise.
        const auto line = shapeLine (text, font, 0xFE, { { kern, 0, 0, text.size() } });
        EXPECT_NEAR (lineAdvance (line), font.measureText (text.data(), text.size(), SkTextEncoding::kUTF8), 0.01f) << name;
    }
    // Both lines keep their kerning, so the ratio stays close to one half; 0.51 leaves a little
    // room for rounding.
    EXPECT_LT (lineAdvance (shapeLine (text, SkFont (withAxes (inter, { { wdth, 50 } }), 17))),
               lineAdvance (shapeLine (text, SkFont (inter, 17))) * 0.51f);
}

TEST (SkShaperTest, AHandlerThatAsksForOffsetsGetsThemApartFromThePositions)
{
    // A q with a combining dot below: the font places the dot by an offset
    // from its pen position, sideways and down.
    const std::string text = "q\xCC\xA3";
    const SkFont font (SkTypeface::MakeFromFile (dejaVuSansPath), 20);
    const auto together = shapeLine (text, font);
    const auto apart = shapeLine (text, font, 0xFE, {}, Offsets::apart);
    ASSERT_EQ (together.runs.size(), 1u);
    ASSERT_EQ (apart.runs.size(), 1u);
    const auto& withOffsets = together.runs[0];
    const auto& run = apart.runs[0];
    // The loop compares index by index, which means something only if both calls gave the same
    // glyphs in the same order.
    ASSERT_EQ (run.glyphs, withOffsets.glyphs);
    ASSERT_EQ (run.offsets.size(), run.glyphs.size());

    bool anyOffset = false;
    for (size_t i = 0; i < run.glyphs.size(); ++i)
    {
        // A glyph that isn't moved must still have its zero offset written, as a handler's buffer
        // needn't start out cleared.
        EXPECT_NE (run.offsets[i], unwrittenOffset) << i;
        // Without one real offset the sums below would hold trivially, and the test would prove
        // nothing about separating them.
        anyOffset = anyOffset || run.offsets[i] != SkPoint();
        EXPECT_NEAR (run.positions[i].fX + run.offsets[i].fX, withOffsets.positions[i].fX, 0.001f) << i;
        EXPECT_NEAR (run.positions[i].fY + run.offsets[i].fY, withOffsets.positions[i].fY, 0.001f) << i;
    }
    EXPECT_TRUE (anyOffset) << "the accent is placed by an offset";
}

TEST (SkShaperTest, BadInputShapesSafely)
{
    const SkFont font (boxesTypeface(), 20);
    EXPECT_TRUE (shapeLine ("", font).calls.empty()) << "an empty text calls the handler not at all";

    // The literal is split because "A" is a hex digit and would be read as part of the escape
    // before it.
    const auto invalid = shapeLine ("\xFF\xFE"
                                    "A",
                                    font);
    ASSERT_FALSE (invalid.runs.empty());
    // Exactly two clusters also means that the "A" at byte 2 is in a later run.
    EXPECT_EQ (invalid.runs.front().clusters, (std::vector<uint32_t> { 0, 1 })) << "each bad byte is one replacement character";

    // A combining mark with no letter to sit on must still give a glyph; how many is left open.
    const auto mark = shapeLine ("\xCC\x81", font);
    ASSERT_EQ (mark.runs.size(), 1u);
    EXPECT_GE (mark.runs[0].glyphs.size(), 1u);

    const std::string text = "abc";
    auto bidi = SkShaper::MakeBiDiRunIterator (text.data(), text.size(), 0xFE);
    auto language = SkShaper::MakeStdLanguageRunIterator (text.data(), text.size());
    auto script = SkShaper::MakeScriptRunIterator (text.data(), text.size(), 0);
    auto fonts = SkShaper::MakeFontMgrRunIterator (text.data(), text.size(), font, nullptr, nullptr, SkFontStyle(), nullptr);
    // There are no expectations on these two calls: the test passes if they return. The first has
    // no handler and no width, the second no text despite its length of 3.
    SkShaper::Make()->shape (text.data(), text.size(), *fonts, *bidi, *script, *language, nullptr, 0, 0, nullptr);
    SkShaper::Make()->shape (nullptr, 3, *fonts, *bidi, *script, *language, nullptr, 0, 0, nullptr);
}

TEST (SkShaperTest, AFontHarfBuzzCannotReadGivesNoFontIterator)
{
    const auto typeface = typefaceOfARemovedFile();
    // The typeface itself can still be made, so the null iterator below comes from the font data
    // that can't be read.
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (SkShaper::MakeFontMgrRunIterator ("abc", 3, SkFont (typeface, 12), SkFontMgr::RefDefault(), "Times", SkFontStyle::Bold(), nullptr), nullptr);
    // The helper stops when an iterator is null, so the handler hears nothing, not even the start
    // of a line.
    EXPECT_TRUE (shapeLine ("abc", SkFont (typeface, 12)).calls.empty());
}
