/*
 * Lays out one text in the box font and asks the paragraph about it: the boxes of a range, the
 * position at a point, the word around an index. The answers are checked against each other,
 * mainly by taking a character's box and probing points inside it, which must lead back to the
 * same character. Indices count UTF-16 units in the text as laid out, after invalid bytes have
 * been replaced. The default width of 500 keeps texts on one line, and a test that wants wrapping
 * passes a smaller one.
 */
#include "platform/skia/textlayout/ParagraphBuilder.h"
#include "support/TestFontCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
using namespace skia::textlayout;
using namespace swivel_test;

std::unique_ptr<Paragraph> laidOut (const std::string& text, SkScalar width = 500)
{
    // Made on the first call and shared by the later ones, since loading fonts is slow.
    static const sk_sp<FontCollection> fonts = testFontCollection();
    TextStyle style;
    style.setFontFamilies ({ SkString ("TestBoxes") });
    style.setFontSize (20);
    auto builder = ParagraphBuilder::make (ParagraphStyle(), fonts);
    builder->pushStyle (style);
    builder->addText (text.data(), text.size());
    auto paragraph = builder->Build();
    paragraph->layout (width);
    return paragraph;
}

/** The one box of a character, which must exist. */
TextBox boxOf (Paragraph& paragraph, unsigned index)
{
    const auto boxes = paragraph.getRectsForRange (index, index + 1, RectHeightStyle::kMax, RectWidthStyle::kTight);
    // A fatal assertion cannot be used in a function that returns a value. A missing box is
    // therefore reported here, and an empty one is returned so that front() is not called on an
    // empty vector.
    EXPECT_EQ (boxes.size(), 1u) << "character " << index;
    return boxes.empty() ? TextBox (SkRect::MakeEmpty(), TextDirection::kLtr) : boxes.front();
}

// Failures are reported at these lines whichever check called, so the text in where is what
// identifies the case.
void expectPosition (PositionWithAffinity actual, int32_t position, Affinity affinity, const std::string& where)
{
    EXPECT_EQ (actual.position, position) << where;
    EXPECT_EQ (actual.affinity, affinity) << where;
}
} // namespace

TEST (ParagraphQueriesTest, BoxesPositionsAndWordsAgreeOnALatinLine)
{
    // "Hello world": H 0-13, e 13-23, l 23-28, l 28-33, o 33-43, space 43-48, w 48-58, ...
    auto p = laidOut ("Hello world");
    const auto hello = p->getRectsForRange (0, 5, RectHeightStyle::kMax, RectWidthStyle::kTight);
    ASSERT_EQ (hello.size(), 1u);
    EXPECT_EQ (hello[0].rect, SkRect::MakeLTRB (0, 0, 43, 20));
    EXPECT_EQ (hello[0].direction, TextDirection::kLtr);
    const auto tight = p->getRectsForRange (6, 11, RectHeightStyle::kTight, RectWidthStyle::kTight);
    ASSERT_EQ (tight.size(), 1u);
    EXPECT_EQ (tight[0].rect, SkRect::MakeLTRB (48, 0, 93, 20)) << "ascent 16 and descent 4 around the baseline at 16";
    EXPECT_TRUE (p->getRectsForRange (3, 3, RectHeightStyle::kMax, RectWidthStyle::kTight).empty());

    // A hit in the first half of a character gives its own index, leaning downstream; one in the
    // second half gives the next index, leaning upstream. The e spans 13 to 23 with its middle at
    // 18, so 15 gives 1 and 20 gives 2. Points outside the line go to its nearest end, and points
    // below the text use the last line.
    expectPosition (p->getGlyphPositionAtCoordinate (15, 10), 1, kDownstream, "left half of e");
    expectPosition (p->getGlyphPositionAtCoordinate (20, 10), 2, kUpstream, "right half of e");
    expectPosition (p->getGlyphPositionAtCoordinate (-5, 10), 0, kDownstream, "before the line");
    expectPosition (p->getGlyphPositionAtCoordinate (300, 10), 11, kUpstream, "after the line");
    expectPosition (p->getGlyphPositionAtCoordinate (15, 80), 1, kDownstream, "below the last line");

    for (unsigned i = 0; i < 11; ++i)
    {
        // Probes at a quarter and three quarters of the width stay clear of the middle, where the
        // answer changes, and of the edges shared with neighbours.
        const SkRect r = boxOf (*p, i).rect;
        expectPosition (p->getGlyphPositionAtCoordinate (r.fLeft + r.width() * 0.25f, r.centerY()), int32_t (i), kDownstream, "start of " + std::to_string (i));
        expectPosition (p->getGlyphPositionAtCoordinate (r.fLeft + r.width() * 0.75f, r.centerY()), int32_t (i + 1), kUpstream, "end of " + std::to_string (i));
    }

    EXPECT_EQ (p->getWordBoundary (2), (SkRange<size_t> (0, 5)));
    // A space is a range of its own, and the index at the end of the text gives an empty range
    // there.
    EXPECT_EQ (p->getWordBoundary (5), (SkRange<size_t> (5, 6)));
    EXPECT_EQ (p->getWordBoundary (8), (SkRange<size_t> (6, 11)));
    EXPECT_EQ (p->getWordBoundary (11), (SkRange<size_t> (11, 11)));
}

TEST (ParagraphQueriesTest, BoxesPositionsAndWordsAgreeOnAMixedDirectionLine)
{
    // "abc ", a Hebrew word of four letters (UTF-16 4 to 8, from the fallback font), " def".
    const std::string text = "abc \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D def";
    auto p = laidOut (text);
    ASSERT_EQ (p->unresolvedGlyphs(), 0);

    // The Hebrew word runs right to left: its first letter is its rightmost.
    for (unsigned i = 4; i < 8; ++i)
        EXPECT_EQ (boxOf (*p, i).direction, TextDirection::kRtl) << i;
    // Index 4 is the first letter in reading order and 7 the last, so the first has the greater x.
    EXPECT_GT (boxOf (*p, 4).rect.fLeft, boxOf (*p, 7).rect.fLeft);
    EXPECT_EQ (boxOf (*p, 0).direction, TextDirection::kLtr);
    const auto word = p->getRectsForRange (4, 8, RectHeightStyle::kMax, RectWidthStyle::kTight);
    ASSERT_EQ (word.size(), 1u);
    // Three letters of 10 px and a space of 5 come before the word.
    EXPECT_NEAR (word[0].rect.fLeft, 35, 0.01) << "after \"abc \"";

    for (unsigned i = 0; i < 12; ++i)
    {
        const TextBox box = boxOf (*p, i);
        const bool rtl = box.direction == TextDirection::kRtl;
        // In a right-to-left box the reading order starts at the right edge, so the leading
        // quarter is measured from there. With the sides swapped in this way, the same index and
        // affinity are expected in both directions.
        const SkScalar leading = rtl ? box.rect.fRight - box.rect.width() * 0.25f : box.rect.fLeft + box.rect.width() * 0.25f;
        const SkScalar trailing = rtl ? box.rect.fLeft + box.rect.width() * 0.25f : box.rect.fRight - box.rect.width() * 0.25f;
        expectPosition (p->getGlyphPositionAtCoordinate (leading, 10), int32_t (i), kDownstream, "leading edge of " + std::to_string (i));
        expectPosition (p->getGlyphPositionAtCoordinate (trailing, 10), int32_t (i + 1), kUpstream, "trailing edge of " + std::to_string (i));
    }

    // The word is found in text order, units 4 to 8, although it is drawn the other way round. The
    // spaces at 3 and 8 belong to neither neighbour.
    EXPECT_EQ (p->getWordBoundary (5), (SkRange<size_t> (4, 8)));
    EXPECT_EQ (p->getWordBoundary (1), (SkRange<size_t> (0, 3)));
    EXPECT_EQ (p->getWordBoundary (10), (SkRange<size_t> (9, 12)));
}

TEST (ParagraphQueriesTest, InvalidUtf8IsLaidOutAsReplacementCharacters)
{
    // Two bad bytes and a cut sequence at the very end of the buffer (no terminator to lean on).
    const char bytes[] = { '\xFF', 'a', '\xC3', 'b', '\xE2', '\x9C' };
    const auto text = std::make_unique<char[]> (sizeof (bytes));
    std::copy (std::begin (bytes), std::end (bytes), text.get());
    auto p = laidOut (std::string (text.get(), sizeof (bytes)));
    EXPECT_EQ (p->unresolvedGlyphs(), 0) << "U+FFFD comes from the fallback font";
    // The point lies to the right of the text, so the answer is its full length. Six input bytes
    // become six units, as each of the four bad bytes is replaced by one character.
    EXPECT_EQ (p->getGlyphPositionAtCoordinate (500, 10).position, 6) << "FFFD a FFFD b FFFD FFFD, one unit each";
    EXPECT_EQ (p->getRectsForRange (1, 2, RectHeightStyle::kMax, RectWidthStyle::kTight).size(), 1u);
}

TEST (ParagraphQueriesTest, PositionsCountUtf16UnitsAndLinesStackDown)
{
    // A character outside the basic plane takes two UTF-16 units.
    auto p = laidOut ("a\xF0\x9F\x98\x80 bb", 500);
    // One unit for a, two for the emoji, one for the space and two for "bb" make 6. The second
    // word therefore starts at 4; counted in characters it would be 3.
    EXPECT_EQ (p->getGlyphPositionAtCoordinate (300, 10).position, 6);
    EXPECT_EQ (p->getWordBoundary (4).start, 4u);

    auto wrapped = laidOut ("aaa bbb", 45);
    const auto second = wrapped->getRectsForRange (4, 7, RectHeightStyle::kMax, RectWidthStyle::kTight);
    ASSERT_EQ (second.size(), 1u);
    EXPECT_EQ (second[0].rect, SkRect::MakeLTRB (0, 20, 30, 40));
    // y = 30 is in the second line, which begins at index 4. x = 12 is in the left half of the
    // second b (10 to 20), so the position is 5.
    EXPECT_EQ (wrapped->getGlyphPositionAtCoordinate (12, 30).position, 5);
}
