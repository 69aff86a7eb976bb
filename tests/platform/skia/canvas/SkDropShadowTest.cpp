// Layers saved with a drop-shadow image filter: on restore the layer's alpha,
// blurred and moved, is painted in the shadow's colour under the layer's own
// pixels, with the offset and blur mapped by the matrix the layer was saved
// under, the whole at the layer's alpha; bad filters are refused.

#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/effects/SkImageFilters.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using swivel_test::RasterCanvas;

/** A layer of the shadow's paint holding a white 10 x 10 square at (10, 10). */
void drawShadowedSquare (SkCanvas& canvas, sk_sp<SkImageFilter> shadow, U8CPU layerAlpha = 255)
{
    // One paint carries both the alpha and the filter, so they take effect together when the layer
    // is restored. A null filter leaves a plain layer.
    SkPaint layerPaint;
    layerPaint.setAlpha (layerAlpha);
    layerPaint.setImageFilter (std::move (shadow));
    canvas.saveLayer (nullptr, &layerPaint);
    SkPaint white;
    // White content over a black shadow lets the red channel tell them apart.
    white.setColor (SK_ColorWHITE);
    canvas.drawRect (SkRect::MakeXYWH (10, 10, 10, 10), white);
    canvas.restore();
}
} // namespace

TEST (SkDropShadowTest, TheBlurredAlphaSpillsAroundTheContentInTheShadowColourAndNoFurther)
{
    RasterCanvas raster (30, 30);
    const float sigma = 0.57735f + 0.5f; // blur radius 1
    // The offset is zero, so the shadow shows only where the blur carries it past the square. The
    // colour's alpha of 0x2b, 43, caps its strength.
    drawShadowedSquare (*raster.canvas(), SkImageFilters::DropShadow (0, 0, sigma, sigma, 0x2b000000, nullptr));
    raster.writePng ("drop-shadow-around-a-square");

    EXPECT_EQ (raster.pixel (15, 15), 0xffffffffu) << "the content over its shadow, unchanged";
    EXPECT_EQ (raster.pixel (10, 10), 0xffffffffu);
    // Pixel 9 touches the square's left edge at x 10, so it holds shadow alone, at its strongest.
    const int nextToEdge = raster.alpha (9, 15);
    EXPECT_GT (nextToEdge, 8) << "the shadow spills out of the square";
    EXPECT_LE (nextToEdge, 0x2b) << "never beyond the shadow colour's alpha";
    EXPECT_EQ (raster.red (9, 15), 0) << "black shadow";
    EXPECT_LT (raster.alpha (7, 15), nextToEdge) << "fading with the distance";
    EXPECT_EQ (raster.alpha (5, 15), 0) << "nothing beyond the blur's reach";
    EXPECT_EQ (raster.alpha (15, 4), 0);
}

TEST (SkDropShadowTest, OffsetAndBlurFollowTheMatrixOfTheSaveAndTheLayerAlphaCoversBoth)
{
    RasterCanvas raster (60, 60);
    SkCanvas& canvas = *raster.canvas();
    canvas.scale (2, 2);
    // At scale 2 the content covers x 20 to 40, and the offset of 5 becomes 10 pixels, so the
    // shadow covers 30 to 50. Zero sigma keeps its edges sharp.
    drawShadowedSquare (canvas, SkImageFilters::DropShadow (5, 0, 0, 0, SK_ColorBLACK, nullptr), 128);
    raster.writePng ("drop-shadow-sharp-offset-at-scale-2");

    // Content and shadow overlap here. The alpha applies to the combined result, so it stays at
    // 128 and does not build up.
    EXPECT_NEAR (raster.alpha (30, 30), 128, 1) << "content at the layer's alpha";
    EXPECT_NEAR (raster.red (30, 30), 128, 1);
    EXPECT_NEAR (raster.alpha (45, 30), 128, 1) << "the shadow, 10 device pixels right, sharp";
    EXPECT_EQ (raster.red (45, 30), 0);
    EXPECT_EQ (raster.alpha (50, 30), 0) << "ends where the moved square ends";
    EXPECT_EQ (raster.alpha (19, 30), 0) << "nothing to the left";
}

TEST (SkDropShadowTest, TheShadowStaysInsideTheClip)
{
    RasterCanvas raster (30, 30);
    SkCanvas& canvas = *raster.canvas();
    // The square ends at x 20 and its shadow at about 24, so a clip at 22 cuts through the shadow
    // alone.
    canvas.clipRect (SkRect::MakeXYWH (0, 0, 22, 30));
    drawShadowedSquare (canvas, SkImageFilters::DropShadow (4, 0, 1, 1, SK_ColorBLACK, nullptr));
    EXPECT_GT (raster.alpha (21, 15), 200) << "the shadow up to the clip's edge";
    EXPECT_EQ (raster.alpha (22, 15), 0) << "and not beyond it";

    RasterCanvas far (30, 30);
    // A huge but finite offset is accepted. The shadow lands nowhere, and the content must still
    // be drawn.
    drawShadowedSquare (*far.canvas(), SkImageFilters::DropShadow (1e30f, 0, 1, 1, SK_ColorBLACK, nullptr));
    EXPECT_EQ (far.alpha (15, 15), 255) << "a shadow moved off every surface: the layer alone";
    EXPECT_EQ (far.alpha (9, 15), 0);
}

TEST (SkDropShadowTest, FiltersTheLayerCannotDrawAreRefusedAndTheLayerDrawsWithoutAShadow)
{
    // Proves that ordinary arguments are accepted, so the refusals below come from what each row
    // changes. It also serves as the input filter in the last row.
    const auto valid = SkImageFilters::DropShadow (0, 0, 1, 1, SK_ColorBLACK, nullptr);
    ASSERT_NE (valid, nullptr);
    SkImageFilter::DropShadowRec rec {};
    ASSERT_TRUE (valid->asADropShadow (&rec));
    EXPECT_EQ (rec.fSigma, 1.0f);

    struct Case
    {
        const char* what;
        float dx, dy, sigmaX, sigmaY;
        sk_sp<SkImageFilter> input;
    };
    // Where a sigma is infinite or negative, both are set alike, so the rule against differing
    // sigmas cannot be what refuses them.
    const Case refused[] = {
        { "offset not finite", NAN, 0, 1, 1, nullptr },
        { "sigma not finite", 0, 0, INFINITY, INFINITY, nullptr },
        { "negative sigma", 0, 0, -1, -1, nullptr },
        { "sigmas differ", 0, 0, 1, 2, nullptr },
        { "an input filter", 0, 0, 1, 1, valid },
    };
    for (const auto& c : refused)
        EXPECT_EQ (SkImageFilters::DropShadow (c.dx, c.dy, c.sigmaX, c.sigmaY, SK_ColorBLACK, c.input), nullptr) << c.what;

    RasterCanvas raster (30, 30);
    // A refused filter is a null pointer, so passing null here draws what a caller gets after a
    // refusal.
    drawShadowedSquare (*raster.canvas(), nullptr);
    EXPECT_EQ (raster.alpha (9, 15), 0);
    EXPECT_EQ (raster.alpha (15, 15), 255);
}
