/*
 * Captures an opaque white layer, then draws the kept frame into a smaller square at reduced
 * opacity and reads back the pixels.
 */
#include "gui/sketch/meters/LYRAfterglow.h"

#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

TEST (Afterglow, DrawsTheCapturedFrameShrunkAtItsOpacity)
{
    swivel_test::RasterCanvas layer (40, 40);
    SkPaint white;
    white.setColor (SK_ColorWHITE);
    layer.canvas()->drawRect (SkRect::MakeWH (40, 40), white);

    LYRAfterglow afterglow;
    EXPECT_FALSE (afterglow.hasFrame());
    afterglow.capture (layer.surface());
    ASSERT_TRUE (afterglow.hasFrame());

    // Later drawing into the layer leaves the kept frame as it was.
    layer.canvas()->clear (SK_ColorTRANSPARENT);
    afterglow.draw (*layer.canvas(), SkRect::MakeLTRB (10, 10, 30, 30), 0.7f);

    // 0.7 of 255 is 178.5, hence 179 give or take 1.
    EXPECT_NEAR (layer.alpha (20, 20), 179, 1) << "70 % of opaque";
    EXPECT_EQ (layer.alpha (5, 20), 0) << "outside the destination";
    EXPECT_EQ (layer.alpha (35, 35), 0);
    const auto ink = layer.inkBounds();
    EXPECT_EQ (ink.left, 10);
    // inkBounds counts the last inked pixel, so the edge at 30 reads as 29.
    EXPECT_EQ (ink.right, 29);

    afterglow.release();
    EXPECT_FALSE (afterglow.hasFrame());
}
