/*
 * Shapes strings into records and inspects what comes out: the text kept, the bounds, and the
 * glyph runs read back from the record's text blob. Most expectations are exact because the box
 * font has simple widths and a cap height of 700 units, so at size 20 a glyph of 550 units
 * advances by 11. Fallback faces come from the system, so the tests that need them compare with
 * what the font manager or the face itself reports. Glyph positions count from the blob's own
 * baseline, and the origin shows up in the bounds alone. The last test draws a record as well, to
 * tie the shaped advances to real ink.
 */
#include "gui/controls/text/KilnShapedText.h"
#include "platform/skia/text/SkFontMgr.h"
#include "platform/skia/text/SkTextBlobPriv.h"
#include "support/RasterCanvas.h"
#include "support/ShapedTextStyles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace swivel_test;

// Hebrew alef, bet, gimel; Arabic "marhaban".
const std::string alefBetGimel = "\xD7\x90\xD7\x91\xD7\x92";
const std::string marhaban = "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7";

// The contents of one run, copied out so that they stay usable after the iterator has moved on and
// the record is gone.
struct BlobRun
{
    // Not owned. It may be dereferenced only while something else keeps the typeface alive, such
    // as the record; after a temporary record has gone it serves for comparing addresses.
    SkTypeface* typeface;
    std::vector<SkGlyphID> glyphs;
    std::vector<SkPoint> positions;
    std::string text;
    // Byte offsets into the run's own text, one for each glyph, or empty if the run carries no
    // clusters.
    std::vector<uint32_t> clusters;
};

// Expects a record that has a blob, so check that first where the shaping may have produced none.
// Runs come in the blob's order, which is the visual order from left to right.
std::vector<BlobRun> runsOf (const KilnShapedText& shaped)
{
    std::vector<BlobRun> runs;
    for (SkTextBlobRunIterator run (shaped.blob.get()); ! run.done(); run.next())
    {
        const auto n = run.glyphCount();
        runs.push_back ({ run.font().getTypeface(), { run.glyphs(), run.glyphs() + n }, { run.points(), run.points() + n }, std::string (run.text(), run.textSize()), run.clusters() != nullptr ? std::vector<uint32_t> (run.clusters(), run.clusters() + n) : std::vector<uint32_t>() });
    }
    return runs;
}

// Cap height at the font's own size, so the caller has to set the size before comparing it with
// bounds.
float capHeightOf (const SkFont& font)
{
    SkFontMetrics metrics;
    font.getMetrics (&metrics);
    return metrics.fCapHeight;
}

KilnShapedText shaped (const std::string& text, const KilnTextStyle& style, SkPoint origin = {})
{
    KilnShapedText record;
    shapeText (record, text, style, origin);
    return record;
}

/** The advance of the glyph whose cluster is the byte offset (one run). */
float advanceAtByte (const KilnShapedText& record, uint32_t byte)
{
    // Reads the first run only, so callers make sure there is just one. An advance is the distance
    // to the next glyph's position; the last glyph has no next one and is measured to the total
    // width. The result is -1 if no glyph starts at that byte.
    const auto runs = runsOf (record);
    const auto& run = runs.front();
    for (size_t i = 0; i < run.clusters.size(); ++i)
        if (run.clusters[i] == byte)
            return (i + 1 < run.positions.size() ? run.positions[i + 1].fX : record.bounds.width()) - run.positions[i].fX;
    return -1;
}
} // namespace

TEST (KilnShapedTextTest, ADefaultRecordIsEmptyAndCopiesShareTheBlob)
{
    const KilnShapedText empty;
    EXPECT_TRUE (empty.text.empty());
    EXPECT_EQ (empty.blob, nullptr);
    EXPECT_EQ (empty.bounds, SkRect::MakeEmpty());
    EXPECT_EQ (empty.font.getTypeface(), nullptr);
    EXPECT_EQ (empty.style.fontId, 0);
    EXPECT_EQ (empty.style.colour, 0xFF111111u);
    EXPECT_EQ (empty.style.justification, 1);
    EXPECT_EQ (empty.style.outlineColour, 0xFF111111u);
    EXPECT_EQ (empty.style.outlineWidth, 0);
    EXPECT_EQ (empty.style.size, 24);

    const auto record = shaped ("Hello", boxStyle());
    const KilnShapedText copy = record;
    ASSERT_NE (record.blob, nullptr);
    // The same pointer, not an equal blob: copying a record does not shape the text again or
    // duplicate its glyphs.
    EXPECT_EQ (copy.blob.get(), record.blob.get());
    EXPECT_EQ (copy.font.getTypeface(), sharedBoxes().get());
    EXPECT_EQ (copy.bounds, record.bounds);
}

TEST (KilnShapedTextTest, BoundsRunFromTheOriginOverTheAdvanceUpToTheLargestCapHeight)
{
    const auto style = boxStyle (0, 20);
    const auto record = shaped ("Hello", style, { 7, 30 });
    // The expected width comes from Skia's own measuring of the same five bytes, not from the
    // shaper.
    const float advance = style.font.measureText ("Hello", 5, SkTextEncoding::kUTF8);
    // The rectangle stands on the baseline at 30 and rises by 700 units at size 20, which is 14,
    // so its top is 16. Descenders are not part of it.
    EXPECT_EQ (record.bounds, SkRect::MakeLTRB (7, 30 - 14, 7 + advance, 30)) << "the box font's cap height is 700 units";
    EXPECT_EQ (runsOf (record).front().positions.front(), (SkPoint { 0, 0 })) << "glyphs sit on the blob's own baseline";

    // A fallback face with a taller cap height raises the top.
    const auto mixed = shaped ("H" + alefBetGimel, style, { 7, 30 });
    const auto runs = runsOf (mixed);
    // The assertion has to stop the test here, since runs[1] is read next.
    ASSERT_EQ (runs.size(), 2u);
    const float fallbackCap = capHeightOf (SkFont (sk_ref_sp (runs[1].typeface), 20));
    // Guards the purpose of this part: if the system's fallback face were no taller than the box
    // font's 14, the next check could not show that the larger height wins.
    ASSERT_GT (fallbackCap, 14);
    EXPECT_FLOAT_EQ (mixed.bounds.top(), 30 - fallbackCap);
    EXPECT_FLOAT_EQ (mixed.bounds.bottom(), 30);
}

// Letters and digits on either side of the limit show which feature was applied and where it
// stops. Within the covered bytes id 5 changes the "a" from 10 to 14 wide and leaves the digit at
// 7; the other ids widen the digit to 11 and leave the "a" at 10.
TEST (KilnShapedTextTest, FontIdFiveHasStylisticSetOneAndEveryOtherIdTabularFiguresEachOverItsBytes)
{
    // Digits at bytes 98 and 100, an "a" at 99 and 101: the features cover bytes 0 to 99.
    const std::string text = std::string (98, '1') + "1a1a";
    for (const int32_t fontId : { 5, 0, 2, 3, 4, 13, 14 })
    {
        SCOPED_TRACE ("font id " + std::to_string (fontId));
        const auto record = shaped (text, boxStyle (fontId, 20));
        // advanceAtByte looks at the first run only, so the figures below mean something only if
        // the text stayed in one.
        ASSERT_EQ (runsOf (record).size(), 1u);
        const bool stylisticSet = fontId == 5;
        EXPECT_NEAR (advanceAtByte (record, 98), stylisticSet ? 7 : 11, 0.001f) << "a tabular digit is 550 units, a proportional 1 350";
        // Byte 100 is the first one past the features' range, so the digit has its plain width of
        // 350 units, 7 at size 20, for every id.
        EXPECT_NEAR (advanceAtByte (record, 100), 7, 0.001f);
        EXPECT_NEAR (advanceAtByte (record, 99), stylisticSet ? 14 : 10, 0.001f) << "the alternate a is 700 units, the plain one 500";
        EXPECT_NEAR (advanceAtByte (record, 101), 10, 0.001f);
    }
}

TEST (KilnShapedTextTest, BadInputShapesNothingOrReplacementCharactersAndLongTextsStayOneLine)
{
    const std::string fffd = "\xEF\xBF\xBD";
    std::string longText;
    // The phrase is 16 bytes long, so 1250 copies make exactly 20000 bytes.
    while (longText.size() < 20000)
        longText += "Hamburgefonstiv ";
    struct Case
    {
        const char* name;
        // The cases with a NUL give the length explicitly; built from the bare literal, the string
        // would end at the NUL and not test it.
        std::string text;
        float size;
        bool blob;
        // What the record keeps: the text cut at the first NUL, with each invalid byte replaced.
        // It is kept even when an unusable size leaves the record without a blob.
        std::string shapedText;
    };
    const Case cases[] {
        { "empty", "", 20, false, "" },
        { "only a NUL", std::string (1, '\0'), 20, false, "" },
        { "text after a leading NUL", std::string ("\0abc", 4), 20, false, "" },
        { "text after an embedded NUL", std::string ("ab\0cd", 5), 20, true, "ab" },
        { "invalid UTF-8", "\xFF\xFE"
                           "A",
          20, true, fffd + fffd + "A" },
        { "a lone combining mark", "\xCC\x81", 20, true, "\xCC\x81" },
        { "size 0", "abc", 0, false, "abc" },
        { "a negative size", "abc", -5, false, "abc" },
        { "a size that is not a number", "abc", NAN, false, "abc" },
        { "an infinite size", "abc", INFINITY, false, "abc" },
        { "a very long text", longText, 20, true, longText },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto record = shaped (c.text, boxStyle (0, c.size), { 3, 4 });
        EXPECT_EQ (record.text, c.shapedText);
        EXPECT_EQ (record.blob != nullptr, c.blob);
        EXPECT_EQ (record.bounds.left(), 3);
        EXPECT_EQ (record.bounds.bottom(), 4);
        if (! c.blob)
        {
            // No blob still means well-defined bounds: an empty rectangle at the origin, so
            // callers can lay the record out without a special case.
            EXPECT_EQ (record.bounds, SkRect::MakeLTRB (3, 4, 3, 4));
        }
    }

    // The long text is one line measured whole, its glyphs one after the other.
    const auto style = boxStyle (0, 20);
    const auto record = shaped (longText, style);
    const float advance = style.font.measureText (longText.data(), longText.size(), SkTextEncoding::kUTF8);
    // A relative tolerance, because rounding errors add up over 20000 glyph advances.
    EXPECT_NEAR (record.bounds.width(), advance, advance * 1e-5f);
    ASSERT_GT (record.bounds.width(), 5000);
    // Starts below 0 so that the first glyph at 0 passes, and carries on across runs: a text
    // broken into lines would go back to the left or change its y.
    float previous = -1;
    for (const auto& run : runsOf (record))
        for (const auto& p : run.positions)
        {
            ASSERT_GT (p.fX, previous);
            ASSERT_EQ (p.fY, 0);
            previous = p.fX;
        }
}

TEST (KilnShapedTextTest, APartOfTheShaperThatCannotStartIsNamedOnTheStandardOutputAndNothingElseIs)
{
    // Each capture has to start before the shaping it observes, and fetching the text ends it, so
    // the second part needs a capture of its own.
    testing::internal::CaptureStdout();
    for (const std::string& text : { std::string ("Gain 12.5 dB"), alefBetGimel, marhaban, std::string ("\xFF\0", 2), std::string() })
        shaped (text, boxStyle());
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "");

    // A font file removed after its typeface was made: HarfBuzz cannot read it.
    auto style = boxStyle();
    // The typeface object still exists and can be set on the font, but its data can no longer be
    // read, so the failure appears during shaping.
    style.font.setTypeface (typefaceOfARemovedFile());
    testing::internal::CaptureStdout();
    const auto record = shaped ("Gain", style, { 5, 6 });
    // Compared whole, so a second message or a different wording fails as well.
    EXPECT_EQ (testing::internal::GetCapturedStdout(), "no font\n");
    EXPECT_EQ (record.blob, nullptr);
    EXPECT_EQ (record.bounds, SkRect::MakeLTRB (5, 6, 5, 6));
}

TEST (KilnShapedTextTest, MixedRightToLeftTextComesAsRunsInVisualOrderWithTheirOwnTextAndClusters)
{
    const auto style = boxStyle (0, 20);
    // A Hebrew label around a Latin word: a right-to-left line, the Latin word at its left.
    const std::string text = alefBetGimel + " Gain " + alefBetGimel;
    const auto record = shaped (text, style);
    const auto runs = runsOf (record);
    // At least three, because the spaces between the words may end up in runs of their own.
    ASSERT_GE (runs.size(), 3u);
    EXPECT_EQ (runs.back().text, alefBetGimel) << "the first word shows at the right";
    EXPECT_EQ (runs.front().text, alefBetGimel) << "the last word shows at the left";
    bool latinSeen = false;
    for (const auto& run : runs)
    {
        // A run's text must be a slice of the input in its original byte order, even though the
        // glyphs of a right-to-left run are stored in visual order.
        EXPECT_NE (text.find (run.text), std::string::npos) << run.text;
        for (const uint32_t cluster : run.clusters)
            EXPECT_LT (cluster, run.text.size()) << "clusters count from the run's own text";
        latinSeen = latinSeen || run.text.find ("Gain") != std::string::npos;
    }
    EXPECT_TRUE (latinSeen);

    // An Arabic text on its own is one right-to-left run, its last letter first.
    const auto arabic = runsOf (shaped (marhaban, style));
    ASSERT_EQ (arabic.size(), 1u);
    EXPECT_EQ (arabic[0].text, marhaban);
    // Five letters of two bytes start at 0, 2, 4, 6 and 8. Reading from the left, the last letter
    // comes first, so the clusters fall from 8 to 0.
    EXPECT_EQ (arabic[0].clusters.front(), 8u);
    EXPECT_EQ (arabic[0].clusters.back(), 0u);
}

TEST (KilnShapedTextTest, CharactersTheTypefaceLacksComeFromABoldFaceTheSystemFindsAndThoseNoFontHasShowTheMissingGlyph)
{
    const auto style = boxStyle (0, 20);
    // The record is a temporary that dies with this statement, which is why the typefaces below
    // are compared by address and not used.
    const auto runs = runsOf (shaped ("Ab" + alefBetGimel + " x\xCD\xB8", style)); // U+0378 is unassigned
    ASSERT_EQ (runs.size(), 5u) << "Latin, Hebrew, the space after it, Latin, the unassigned character";
    // Asks the font manager for the face directly, with the first Hebrew letter as the character.
    // The next check needs it to hand out the same typeface object for both requests.
    const auto boldTimes = SkFontMgr::RefDefault()->matchFamilyStyleCharacter ("Times", SkFontStyle::Bold(), nullptr, 0, 0x05D0);
    EXPECT_EQ (runs[1].typeface, boldTimes.get());
    // When no font has the character, the style's own typeface is used, and glyph 0 is its missing
    // glyph.
    EXPECT_EQ (runs.back().typeface, sharedBoxes().get());
    EXPECT_EQ (runs.back().glyphs, (std::vector<SkGlyphID> { 0 }));
}

TEST (KilnShapedTextTest, ShapedAdvancesMatchTheDrawnInk)
{
    const auto inter = interTypeface();
    // Covers a font loaded from memory and two variations of Inter, where a shaper that ignored
    // the axis settings would use the advances of the default design.
    const std::pair<const char*, sk_sp<SkTypeface>> typefaces[] {
        { "box font from memory", sharedBoxes() },
        { "Inter cloned at weight 800", withAxes (inter, { { wght, 800 } }) },
        { "Inter at a synthesised 50 % width", withAxes (inter, { { wdth, 50 } }) },
    };
    const std::string text = "HHHHHH";
    for (const auto& [name, typeface] : typefaces)
    {
        SCOPED_TRACE (name);
        auto style = boxStyle (0, 30);
        style.font.setTypeface (typeface);
        const auto record = shaped (text, style);
        SkRect ink;
        // Also fills in the ink rectangle relative to the baseline start, which is compared with
        // the drawn pixels below.
        const float advance = style.font.measureText (text.data(), text.size(), SkTextEncoding::kUTF8, &ink);
        EXPECT_NEAR (record.bounds.width(), advance, 0.01f);

        RasterCanvas raster (400, 60);
        record.draw (raster.canvas(), { 10, 45 });
        // Six glyphs drawn at other advances than the font's would end pixels away.
        const Ink drawn = raster.inkBounds();
        // The tolerance of 1.5 pixels absorbs antialiased edges. An advance that is wrong for
        // every glyph adds up over the five before the last one and shows at the right edge.
        EXPECT_NEAR (drawn.left, 10 + ink.left(), 1.5f);
        // The drawn right edge is the last inked column, so 1 is added to compare it with the
        // measured edge, which lies just past the ink.
        EXPECT_NEAR (drawn.right + 1, 10 + ink.right(), 1.5f);
    }
}
