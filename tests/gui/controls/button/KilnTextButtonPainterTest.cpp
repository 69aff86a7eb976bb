// Pixel probes on the text button's painter (raster canvases, no window):
// the check box's outline widths with and without the keyboard focus and
// its mark in the check colour only when on; the hover and focus overlays;
// the outlined rounded rectangle; a shadowed label's soft spill around the
// glyphs only; a published label that is not ready draws nothing; element
// lists and paragraphs centred.

#include "support/JuceGuiEnvironment.h"

#include "ButtonRaster.h"

using namespace swivel_test;

namespace
{
/** Pixels with any alpha inside the rectangle (inclusive). */
int inkedIn (const RasterCanvas& raster, int left, int top, int right, int bottom)
{
    // Both edges count, so the region from (3, 5) to (14, 15) covers 12 by 11 = 132 pixels.
    int count = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            count += raster.alpha (x, y) > 0 ? 1 : 0;
    return count;
}

KilnTextStyle labelStyle (float size = 16)
{
    return KilnTextStyle (0, 0xff000000, 1, 0xff111111, 0, size);
}
} // namespace

TEST (TextButtonPainter, TheCheckBoxDrawsItsOutlineAlwaysAndTheMarkOnlyWhenOn)
{
    auto button = settledButton (2, 60, 20);
    button->setShape (KilnTextButton::checkBox);
    button->setOutlined (true);
    // side = min (15, 0.75 x 20) x 1.1 = 16.5: the box spans x 0.5 to 17, y 1.75 to 18.25.

    struct Case
    {
        const char* name;
        unsigned state;
        int focusRelation;
        // The left edge is stroked about x = 0.5. A 1 px line covers column 0 alone, while a 2 px
        // line reaches to x = 1.5 and covers half of column 1, hence an alpha of 128.
        int secondColumnAlpha; ///< the outline 1 px wide, or 2 px with the focus
        uint32_t outline;
        bool mark;
    };
    const Case cases[] = {
        { "off", 0, 0, 0, 0xff6c63a2, false },
        { "on", 1, 0, 0, 0xff6c63a2, true },
        { "off, focused", 0, 1, 128, 0xffffffff, false },
        { "on, focused", 1, 1, 128, 0xffffffff, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // One button serves all cases, so each sets both its state and its focus relation.
        // Settling comes before the probe, or the change animation could still be altering the
        // pixels.
        button->setState (c.state, KilnTextButton::Animation::none);
        settleButton (*button);
        button->getScaffold()->focusRelation = c.focusRelation;
        const auto raster = paintButton (*button);

        EXPECT_EQ (raster.pixel (0, 10), c.outline) << "the left edge in the look and feel's colour";
        EXPECT_NEAR (raster.alpha (1, 10), c.secondColumnAlpha, 3);
        EXPECT_EQ (raster.alpha (25, 10), 0) << "nothing beside the box";
        // The region lies wholly inside the box, clear of the outline even at 2 px, so any ink in
        // it belongs to a mark or a fill.
        const int markPixels = inkedIn (raster, 3, 5, 14, 15);
        if (c.mark)
        {
            EXPECT_GT (markPixels, 15);
            int solid = 0;
            // Only opaque pixels are compared, since the smoothed edges of the mark have partial
            // alpha. The count of solid pixels makes sure that at least one was compared.
            for (int y = 5; y <= 15; ++y)
                for (int x = 3; x <= 14; ++x)
                    if (raster.alpha (x, y) == 255)
                    {
                        ++solid;
                        EXPECT_EQ (raster.pixel (x, y), 0xffffffffu) << "the mark in the check colour (white)";
                    }
            EXPECT_GT (solid, 0);
        }
        else
        {
            EXPECT_EQ (markPixels, 0) << "no mark, no fill";
        }
    }
}

TEST (TextButtonPainter, HoverAndFocusLayTheirOverlayOnTheFillAndTheOutline)
{
    auto button = settledButton (2, 20, 20);
    button->setShape (KilnTextButton::roundedRectangle);
    button->setOutlined (true);
    // The outline is pure blue and the overlay half-transparent red, so red in the top row can
    // only come from the overlay. At alpha 0x80 it gives a red of about 0x80.
    button->setSlotColour (KilnTextButton::outlineOff, 0xff0000ff);
    button->setSlotColour (KilnTextButton::hoverOutline, 0x80ff0000);

    const auto plain = paintButton (*button);
    EXPECT_EQ (plain.alpha (10, 10), 0) << "state 0 of a fresh button fills nothing";
    EXPECT_EQ (plain.pixel (10, 0), 0xff0000ffu) << "the outline, 1 px inset by half a pixel";
    EXPECT_EQ (plain.alpha (10, 1), 0);

    button->mouseEnter (pointerEntering (*button));
    const auto hovered = paintButton (*button);
    EXPECT_EQ (hovered.alpha (10, 10), 0x1a) << "the hover overlay on a transparent fill";
    EXPECT_NEAR (hovered.red (10, 0), 0x80, 2) << "the outline overlaid";

    // Clears the hover first, so that the overlay seen next can come from the focus alone.
    button->resetHoverState();
    button->getScaffold()->focusRelation = 1;
    EXPECT_EQ (paintButton (*button).alpha (10, 10), 0x1a) << "the focus shows the overlay too";
    button->getScaffold()->focusRelation = 2;
    EXPECT_EQ (paintButton (*button).alpha (10, 10), 0) << "not for a focused descendant";
}

TEST (TextButtonPainter, AShadowedLabelSpillsASoftShadowAroundItsGlyphsOnly)
{
    auto button = settledButton (1, 60, 40);
    button->setShape (KilnTextButton::rectangle);
    button->setText ("H", labelStyle (20), false);

    // The frame without a shadow gives the bounds of the glyph itself, against which the spill is
    // measured.
    const auto sharp = paintButton (*button);
    button->setShadowed (true);
    const auto shadowed = paintButton (*button);
    shadowed.writePng ("probe-shadowed-label");

    const auto ink = sharp.inkBounds(), spill = shadowed.inkBounds();
    ASSERT_GT (ink.right, ink.left);
    EXPECT_GE (ink.left - spill.left, 1);
    EXPECT_LE (ink.left - spill.left, 4) << "within the blur's reach";
    EXPECT_GE (spill.bottom - ink.bottom, 1);
    // Probes at the middle height of the letter. The stems of an H run the full height, so the
    // shadow's leftmost column has ink beside them here.
    const int y = (ink.top + ink.bottom) / 2;
    const int outside = spill.left;
    EXPECT_GT (shadowed.alpha (outside, y), 0);
    EXPECT_LE (shadowed.alpha (outside, y), 0x2b) << "no darker than the shadow colour";
    EXPECT_EQ (shadowed.alpha (0, 0), 0) << "the corners stay clear";
    EXPECT_EQ (shadowed.alpha (59, 39), 0);
}

TEST (TextButtonPainter, ALabelThatIsNotReadyDrawsNothingAndTheOtherContentsAreCentred)
{
    auto button = settledButton (1, 40, 40);
    button->setShape (KilnTextButton::rectangle);

    // This label carries both a text line and an element list. The line has its run but is not
    // ready, and it must hold back the whole label instead of letting the elements show in its
    // place.
    auto label = std::make_shared<KilnButtonData>();
    label->textLine = std::make_unique<KilnShapedTextLine>();
    label->textLine->appendRun ("A", labelStyle());
    label->elements = std::make_unique<KilnDrawingElementList>();
    KilnDrawingElement square;
    square.path.addRect (SkRect::MakeXYWH (2, 3, 10, 10));
    square.fillColour = 0xff000000;
    label->elements->elements.push_back (square);
    button->setButtonData (0, label, false);
    // A right edge of -1 is what the ink bounds report for an empty raster.
    EXPECT_EQ (paintButton (*button).inkBounds().right, -1) << "a line not ready: nothing, not even the elements";

    // The button was given this same shared label, so dropping the line here shows in the next
    // paint without setting the data again.
    label->textLine = nullptr;
    const auto elements = paintButton (*button).inkBounds();
    // A 10 by 10 list in a 40 by 40 button starts at (40 - 10) / 2 = 15. The square's own offset
    // of (2, 3) is added to that, so its ink runs from 17 to 26 across and starts at 18 down.
    EXPECT_EQ (elements.left, 17) << "the list's size centred (at 15); its origin (2, 3) does not enter";
    EXPECT_EQ (elements.right, 26);
    EXPECT_EQ (elements.top, 18);

    auto paragraph = std::make_shared<KilnButtonData>();
    paragraph->paragraph = std::make_unique<KilnParagraph>();
    paragraph->paragraph->buildParagraph (false);
    paragraph->paragraph->addText ("II", labelStyle (12));
    paragraph->paragraph->layout (40);
    button->setButtonData (0, paragraph, false);
    const auto text = paintButton (*button).inkBounds();
    ASSERT_GT (text.right, text.left);
    // The bounds are inclusive, so the middle of 40 pixels is (0 + 39) / 2 = 19.5. The vertical
    // tolerance is wider because the letters do not fill the height of their line evenly.
    EXPECT_NEAR ((text.left + text.right) / 2.0, 19.5, 1.5);
    EXPECT_NEAR ((text.top + text.bottom) / 2.0, 19.5, 3.0);
}
