// The text block's pending paragraph, its publishing and its painter on
// raster canvases.

#include "gui/controls/textblock/KilnTextBlock.h"
#include "support/JuceGuiEnvironment.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <memory>

using namespace swivel_test;

namespace
{
/** The columns with ink after the block's painter drew on a fresh canvas. */
Ink inkOfBlock (KilnTextBlock& block, int width = 300, int height = 80)
{
    // A new canvas for each call keeps the ink of an earlier paint out of the result. A right edge
    // of -1 means that nothing was drawn.
    RasterCanvas canvas (width, height);
    block.getPainter().paint (canvas.canvas());
    return canvas.inkBounds();
}

// A paragraph that holds no laid-out text object counts as width 0 instead of being dereferenced.
float longestLineOf (const KilnParagraph& paragraph)
{
    return paragraph.getParagraph() != nullptr ? paragraph.getParagraph()->getLongestLine() : 0.0f;
}
} // namespace

TEST (KilnTextBlock, PaintsNothingUntilTextIsSetLaidOutAndPublished)
{
    KilnTextBlock block;
    EXPECT_EQ (inkOfBlock (block).right, -1);
    EXPECT_EQ (block.publish (300), 0) << "nothing pending";

    block.setText ("Save preset");
    EXPECT_EQ (inkOfBlock (block).right, -1) << "pending only";

    // Takes any flag left by the steps before, so that the one read after publishing comes from
    // publish itself.
    block.getScaffold()->takeDirty();
    const float height = block.publish (300);
    EXPECT_GT (height, 10);
    EXPECT_TRUE (block.getScaffold()->takeDirty());
    EXPECT_EQ (block.getPendingParagraph(), nullptr);
    const auto ink = inkOfBlock (block);
    EXPECT_GE (ink.left, 0);
    EXPECT_LT (ink.left, 5) << "left-aligned at the origin";
    // The cast drops the fraction of the height, and the extra 1 makes up for it: a height of 20.6
    // allows ink down to row 21.
    EXPECT_LE (ink.bottom, static_cast<int> (height) + 1);
}

TEST (KilnTextBlock, TextSetBeforePublishingIsOneParagraphAndTheOldOneStaysUntilTheNextPublish)
{
    KilnTextBlock block;
    block.setText ("Hello ");
    // Kept only to compare identity: a second setText before publishing must extend this same
    // object, not replace it.
    const auto* pending = block.getPendingParagraph().get();
    block.setText ("world");
    EXPECT_EQ (block.getPendingParagraph().get(), pending) << "appended";
    block.publish (300);

    // A second block given the whole text at once supplies the width that the two appended pieces
    // must match.
    KilnTextBlock whole;
    whole.setText ("Hello world");
    whole.publish (300);
    // Holding the loaded pointer keeps the first paragraph alive, so the new one cannot reuse its
    // address and upset the comparison below.
    const auto first = block.getPainter().painted.load();
    EXPECT_NEAR (longestLineOf (*first), longestLineOf (*whole.getPainter().painted.load()), 0.01f);

    block.setText ("Hi");
    EXPECT_NE (block.getPendingParagraph().get(), first.get()) << "a new paragraph";
    EXPECT_EQ (block.getPainter().painted.load(), first) << "the old one stays on screen";
    // Measured after the new text is set but before it is published, so this is still the ink of
    // the longer old text.
    const int wideInk = inkOfBlock (block).right;
    block.publish (300);
    EXPECT_LT (inkOfBlock (block).right, wideInk);
}

TEST (KilnTextBlock, AParagraphNeverLaidOutIsNotDrawn)
{
    KilnTextBlock block;
    auto unlaid = std::make_shared<KilnParagraph>();
    unlaid->buildParagraph (false);
    unlaid->addText ("never laid out", block.style);
    // Stored straight into the painter, since publish would lay the paragraph out first and never
    // leave this state.
    block.getPainter().painted.store (unlaid);
    EXPECT_NO_THROW (inkOfBlock (block));
    EXPECT_EQ (inkOfBlock (block).right, -1);
}

TEST (KilnTextBlock, CentredTextIsCentredInTheLayoutWidthNotTheBlock)
{
    KilnTextBlock block;
    // The block is 100 wide but is published at 300, so the two possible centres lie far apart: 50
    // for the block, 150 for the layout width.
    block.setBounds (0, 0, 100, 40);
    block.style.justification = 1;
    block.setText ("Centre");
    block.publish (300);
    const auto ink = inkOfBlock (block);
    EXPECT_NEAR ((ink.left + ink.right) / 2.0, 150, 3);
}
