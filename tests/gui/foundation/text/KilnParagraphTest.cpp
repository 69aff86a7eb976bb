/*
 * Checks how a paragraph is built, laid out, aligned and painted, partly through the layout's own
 * metrics and partly through the pixels it leaves on a raster. The order of calls matters:
 * buildParagraph() starts the text, addText() appends runs, layout() fixes the width, and paint()
 * needs a layout that is still current. Most tests go through laidOut(), which makes these calls
 * in that order for one run. Several tests break the order on purpose to pin down what happens
 * then.
 */
#include "support/InstalledTestFonts.h"
#include "gui/foundation/text/KilnParagraph.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace swivel_test;

KilnTextStyle paragraphStyle (int fontId, int justification = 0, float size = 20, uint32_t colour = 0xFF000000)
{
    // The outline width is 0, so the outline colour stays without effect and ink measurements see
    // the glyphs alone.
    return KilnTextStyle (fontId, colour, justification, 0xFF111111, 0, size, {}, projectTypefaces());
}

/** A paragraph of one run, laid out at a width. */
std::unique_ptr<KilnParagraph> laidOut (const std::string& text, const KilnTextStyle& style, float width, bool withEllipsis = false)
{
    // buildParagraph() has to come first because addText() does nothing without a builder, and the
    // text has to be complete before layout() because adding a run makes the layout invalid.
    auto paragraph = std::make_unique<KilnParagraph> (projectTypefaces());
    paragraph->buildParagraph (withEllipsis);
    paragraph->addText (text, style);
    paragraph->layout (width);
    return paragraph;
}

std::vector<skia::textlayout::LineMetrics> linesOf (const KilnParagraph& paragraph)
{
    std::vector<skia::textlayout::LineMetrics> lines;
    paragraph.getParagraph()->getLineMetrics (lines);
    return lines;
}

// The layout box is 300 wide. hAlign 0 puts its left edge on the rectangle's, 2 its right edge on
// the rectangle's, and other values centre it. vAlign works alike on the 40 spare units: 0 gives y
// 0, 2 gives 40, other values give 20.
struct PaintCase
{
    int hAlign, vAlign;
    float left, right; ///< the rectangle's; it is 40 taller than the paragraph
    int x, y;          ///< where the layout box lands: x absolute, y below the rectangle's top
};
} // namespace

TEST (KilnParagraphTest, PaintPlacesTheLayoutWidthAndHeightInTheRectangleByTheAlignment)
{
    auto paragraph = laidOut ("Hg", paragraphStyle (0), 300);
    const float height = paragraph->getParagraph()->getHeight();
    ASSERT_GT (height, 10);
    // A whole height keeps bottom and centre alignment on whole pixels, so the ink shifts below
    // can be compared exactly.
    ASSERT_EQ (height, std::round (height));

    // Painted once at the origin to learn how far the ink lies from the corner of the layout box.
    // Subtracting this later leaves the movement of the box alone.
    RasterCanvas reference (1000, 200);
    paragraph->paint (reference.canvas(), 0, 0, SkRect::MakeLTRB (0, 0, 1000, 200));
    const Ink origin = reference.inkBounds();
    // inkBounds() gives a right edge of -1 when nothing was drawn, so this rules out an empty
    // reference.
    ASSERT_GE (origin.right, 0);

    const float top = 20;
    // Worked values: right-aligned in 100 to 900 the box starts at 900 - 300 = 600; centred there
    // at 100 + (800 - 300) / 2 = 350. Centred in 400 to 500 the spare width is negative, 400 +
    // (100 - 300) / 2 = 300, so the box sticks out equally on both sides.
    const std::vector<PaintCase> cases {
        { 0, 0, 400, 500, 400, 0 },
        { 2, 0, 400, 500, 200, 0 }, // narrower than the layout: starts 200 left of the rectangle
        { 1, 0, 400, 500, 300, 0 },
        { 7, 0, 400, 500, 300, 0 }, // any other value centres
        { -1, 0, 400, 500, 300, 0 },
        { 2, 0, 100, 900, 600, 0 },
        { 1, 0, 100, 900, 350, 0 },
        { 0, 1, 400, 500, 400, 20 },
        { 0, 2, 400, 500, 400, 40 },
        { 0, 9, 400, 500, 400, 20 },
        { 2, 2, 100, 900, 600, 40 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("hAlign " + std::to_string (c.hAlign) + ", vAlign " + std::to_string (c.vAlign) + ", rectangle "
                      + std::to_string (int (c.left)) + " to " + std::to_string (int (c.right)));
        RasterCanvas raster (1000, 200);
        paragraph->paint (raster.canvas(), c.hAlign, c.vAlign, SkRect::MakeLTRB (c.left, top, c.right, top + height + 40));
        const Ink ink = raster.inkBounds();
        EXPECT_EQ (ink.left - origin.left, c.x);
        EXPECT_EQ (ink.top - origin.top, int (top) + c.y);
    }

    // The offsets are applied while painting, on top of the alignment, so no new layout is needed
    // after changing them.
    paragraph->offsetX = 7;
    paragraph->offsetY = 3;
    RasterCanvas moved (1000, 200);
    paragraph->paint (moved.canvas(), 0, 0, SkRect::MakeLTRB (0, 0, 1000, 200));
    EXPECT_EQ (moved.inkBounds().left - origin.left, 7);
    EXPECT_EQ (moved.inkBounds().top - origin.top, 3);
}

TEST (KilnParagraphTest, TheJustificationOfTheLastRunAlignsTheLinesInsideTheLayoutWidth)
{
    for (const int justification : { 0, 1, 2, 5 })
    {
        SCOPED_TRACE ("justification " + std::to_string (justification));
        auto paragraph = laidOut ("Level", paragraphStyle (0, justification), 300);
        // The room left on the line. If the text were 60 wide, 240 would be free: right alignment
        // starts the line at 240, centring at 120. The unknown value 5 falls back to the left
        // here, whereas an unknown hAlign in paint() centres.
        const float free = 300 - paragraph->getParagraph()->getLongestLine();
        const float expected = justification == 2 ? free : justification == 1 ? free / 2
                                                                              : 0;
        EXPECT_NEAR (linesOf (*paragraph).at (0).fLeft, expected, 0.01f);
        EXPECT_EQ (paragraph->getJustification(), justification);
    }
}

TEST (KilnParagraphTest, PaintingTextAddedAfterTheLastLayoutIsAnError)
{
    auto paragraph = laidOut ("first", paragraphStyle (0), 300);
    paragraph->addText (" second", paragraphStyle (2));
    // addText() discards the layout width, and paint() reads that width, which is what makes it
    // throw below.
    EXPECT_FALSE (paragraph->getLayoutWidth().isValid());
    RasterCanvas raster (400, 60);
    try
    {
        paragraph->paint (raster.canvas(), 0, 0, SkRect::MakeWH (400, 60));
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ (error.what(), "LYRChecked: value not valid");
    }
    EXPECT_EQ (raster.inkBounds().right, -1) << "nothing drawn";

    // The width is the same as before, yet the layout is redone, because the stored width was
    // invalidated by the added run.
    paragraph->layout (300);
    EXPECT_NO_THROW (paragraph->paint (raster.canvas(), 0, 0, SkRect::MakeWH (400, 60)));
    EXPECT_GT (raster.inkBounds().right, 0);
    // "first" has 5 characters and " second" has 7, so the line ends at index 12.
    EXPECT_EQ (linesOf (*paragraph).at (0).fEndIndex, 12u) << "both runs";
}

TEST (KilnParagraphTest, LayoutIsSkippedAtAnUnchangedWidth)
{
    auto paragraph = laidOut ("A label", paragraphStyle (0), 300);
    // The address shows whether a layout took place: the same width keeps the object, a new width
    // replaces it. A pointer from getParagraph() should therefore not be held across a layout() at
    // another width.
    auto* first = paragraph->getParagraph();
    ASSERT_NE (first, nullptr);
    paragraph->layout (300);
    EXPECT_EQ (paragraph->getParagraph(), first);
    paragraph->layout (120);
    EXPECT_NE (paragraph->getParagraph(), first);
    EXPECT_EQ (paragraph->getLayoutWidth().get(), 120);
    EXPECT_EQ (paragraph->getParagraph()->getMaxWidth(), 120);
}

TEST (KilnParagraphTest, AnEmptyParagraphIsNeitherLaidOutNorPainted)
{
    KilnParagraph paragraph (projectTypefaces());
    EXPECT_TRUE (paragraph.isEmpty());
    paragraph.addText ("before building", paragraphStyle (0));
    EXPECT_TRUE (paragraph.isEmpty()) << "nothing happens without a builder";

    paragraph.buildParagraph (false);
    EXPECT_TRUE (paragraph.isEmpty());
    // The justification is 1 until a run brings its own.
    EXPECT_EQ (paragraph.getJustification(), 1);
    paragraph.layout (300);
    EXPECT_EQ (paragraph.getParagraph(), nullptr);
    RasterCanvas raster (100, 40);
    // Without a laid-out paragraph, paint() returns quietly. It throws only in the other
    // situation, when a layout was made and text was added afterwards.
    EXPECT_NO_THROW (paragraph.paint (raster.canvas(), 0, 0, SkRect::MakeWH (100, 40)));

    paragraph.addText ("x", paragraphStyle (0, 2));
    EXPECT_FALSE (paragraph.isEmpty());
    EXPECT_NO_THROW (paragraph.paint (raster.canvas(), 0, 0, SkRect::MakeWH (100, 40))) << "never laid out: nothing to paint";
    paragraph.layout (100);
    // Starting again drops the text, the finished layout and the justification 2 taken from the
    // run.
    paragraph.buildParagraph (false);
    EXPECT_TRUE (paragraph.isEmpty()) << "building again starts over";
    EXPECT_EQ (paragraph.getParagraph(), nullptr);
    EXPECT_EQ (paragraph.getJustification(), 1);
}

TEST (KilnParagraphTest, WithTheEllipsisTextThatDoesNotFitIsOneLineEndingInAnEllipsis)
{
    const std::string text = "Preset with a name far too long for its place";
    // The same text without the ellipsis must wrap at this width; otherwise the cut version would
    // have nothing to cut.
    auto wrapped = laidOut (text, paragraphStyle (0), 150);
    EXPECT_GT (linesOf (*wrapped).size(), 1u);

    auto cut = laidOut (text, paragraphStyle (0), 150, true);
    const auto lines = linesOf (*cut);
    ASSERT_EQ (lines.size(), 1u);
    EXPECT_LE (cut->getParagraph()->getLongestLine(), 150);
    // The wrapped lines are equally high, so the total divided by their number is the height that
    // one line should have.
    EXPECT_EQ (cut->getParagraph()->getHeight(), wrapped->getParagraph()->getHeight() / float (linesOf (*wrapped).size()));

    // What shows is the start of the text followed by the ellipsis: the
    // same pixels as a paragraph of such a text.
    const auto pixelsOf = [] (const KilnParagraph& paragraph) {
        RasterCanvas raster (200, 40);
        paragraph.paint (raster.canvas(), 0, 0, SkRect::MakeWH (200, 40));
        std::vector<uint32_t> pixels;
        for (int y = 0; y < raster.height(); ++y)
            for (int x = 0; x < raster.width(); ++x)
                pixels.push_back (raster.pixel (x, y));
        return pixels;
    };
    const auto shown = pixelsOf (*cut);
    // Tries the proper prefixes of the text, each followed by an ellipsis. One match shows that
    // the cut falls at a single place and that nothing else is drawn. Prefixes too long for the
    // width wrap in this mode and so look different.
    size_t matchingPrefixes = 0;
    for (size_t length = 1; length < text.size(); ++length)
    {
        auto prefixed = laidOut (text.substr (0, length) + "\xE2\x80\xA6", paragraphStyle (0), 150);
        if (pixelsOf (*prefixed) == shown)
            ++matchingPrefixes;
    }
    EXPECT_EQ (matchingPrefixes, 1u);

    auto fits = laidOut ("Short", paragraphStyle (0), 150, true);
    // Text that fits must keep its width: no ellipsis is added and nothing is squeezed.
    EXPECT_NEAR (fits->getParagraph()->getLongestLine(), laidOut ("Short", paragraphStyle (0), 150)->getParagraph()->getLongestLine(), 0.01f);
}

TEST (KilnParagraphTest, TheLaidOutParagraphAnswersQueriesOfBoxesPositionsAndWords)
{
    auto paragraph = laidOut ("Left pan amount", paragraphStyle (0, 0, 20), 1000);
    auto* laid = paragraph->getParagraph();
    EXPECT_EQ (laid->getMaxWidth(), 1000);
    EXPECT_GT (laid->getLongestLine(), 100);

    // The range is half open: in "Left pan amount" the letters of "pan" have the indices 5, 6 and
    // 7, and 8 is the space after them.
    const auto boxes = laid->getRectsForRange (5, 8, skia::textlayout::RectHeightStyle::kTight, skia::textlayout::RectWidthStyle::kTight);
    ASSERT_EQ (boxes.size(), 1u);
    const SkRect pan = boxes[0].rect;
    EXPECT_GT (pan.left(), 30);
    EXPECT_GT (pan.width(), 20);

    // One unit inside the left edge of the "p" is nearer to its start than to its end, so the
    // answer is the position before it, attached to the character that follows.
    const auto inside = laid->getGlyphPositionAtCoordinate (pan.left() + 1, pan.centerY());
    EXPECT_EQ (inside.position, 5);
    EXPECT_EQ (inside.affinity, skia::textlayout::kDownstream);

    // Index 6 is the "a" in the middle, so the boundaries must be found in both directions.
    const auto word = laid->getWordBoundary (6);
    EXPECT_EQ (word.start, 5u);
    EXPECT_EQ (word.end, 8u);
}

TEST (KilnParagraphTest, FontFiveSetsItsFiguresNarrowWithStylisticSetOne)
{
    const auto widthIn = [] (int fontId) { return laidOut ("0123456789", paragraphStyle (fontId), 1000)->getParagraph()->getLongestLine(); };
    // Ids 4 and 5 share one typeface, so a difference of more than a fifth comes from the font
    // feature and not from another font.
    EXPECT_LT (widthIn (5), widthIn (4) * 0.8f);
    EXPECT_NEAR (laidOut ("Hz", paragraphStyle (5), 1000)->getParagraph()->getLongestLine(),
                 laidOut ("Hz", paragraphStyle (4), 1000)->getParagraph()->getLongestLine(), 0.01f)
        << "only figures, sign and point change";
}

TEST (KilnParagraphTest, FiguresAreSetTabular)
{
    for (const int fontId : { 0, 2, 7 })
    {
        SCOPED_TRACE ("font id " + std::to_string (fontId));
        const auto style = paragraphStyle (fontId);
        const auto widthOf = [&] (const char* figures) { return laidOut (figures, style, 1000)->getParagraph()->getLongestLine(); };
        // Measured with the font directly, without the features the paragraph switches on. The 4
        // is the length in bytes of the four digits.
        const auto plainWidthOf = [&] (const char* figures) { return style.font.measureText (figures, 4, SkTextEncoding::kUTF8); };
        // A precondition: if the plain digits were equally wide already, the comparisons below
        // would pass without tabular figures.
        ASSERT_GT (std::abs (plainWidthOf ("1111") - plainWidthOf ("0000")), 1) << "the font's own figures are proportional";
        EXPECT_NEAR (widthOf ("1111"), widthOf ("0000"), 0.01f);
        EXPECT_NEAR (widthOf ("1111"), widthOf ("8888"), 0.01f);
    }
}

TEST (KilnParagraphTest, RunsAreSetInTheirFontIdsFamilyAndIdsOutOfRangeInTheRegularOne)
{
    const auto widthIn = [] (int fontId) { return laidOut ("Stereo Width", paragraphStyle (fontId), 1000)->getParagraph()->getLongestLine(); };
    const float regular = widthIn (0);
    EXPECT_GT (widthIn (2), regular * 1.03f) << "bold";
    EXPECT_LT (widthIn (8), regular * 0.7f) << "bold at width 50";
    // The nearest values outside the valid ids 0 to 13. Both use id 0's typeface, so the widths
    // can be compared exactly.
    for (const int outside : { -1, 14 })
        EXPECT_EQ (widthIn (outside), regular) << "id " << outside;
}
