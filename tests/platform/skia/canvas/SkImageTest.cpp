/*
 * Snapshots small raster surfaces, draws the images into other surfaces and compares single pixels
 * with values worked out by hand. A helper paints a row of red and clear pixels one pixel high, so
 * the mix between neighbours depends on x alone. The sampling tests stretch such a row and read
 * the channels column by column, with a small tolerance where bilinear weights are involved.
 */
#include "platform/skia/canvas/SkSurface.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using swivel_test::RasterCanvas;

/** Bilinear weights are kept to a few bits: a couple of levels off exact. */
constexpr int bilinearTolerance = 3;

/** A snapshot of width x 1 pixels, each opaque red or transparent. */
sk_sp<SkImage> redOrClearRow (const std::vector<bool>& red)
{
    // Pixels that are not painted keep the raster's initial transparency. The raster is destroyed
    // on return, so the snapshot has to stay valid without it.
    RasterCanvas raster (int (red.size()), 1);
    SkPaint paint;
    paint.setColor (0xFFFF0000);
    for (size_t x = 0; x < red.size(); ++x)
        if (red[x])
            raster.canvas()->drawRect (SkRect::MakeXYWH (SkScalar (x), 0, 1, 1), paint);
    return raster.surface().makeImageSnapshot();
}

struct ImageRectCase
{
    std::string name;
    SkFilterMode filter;
    U8CPU paintAlpha;
};

const std::vector<ImageRectCase> imageRectCases = {
    { "linear, opaque paint", SkFilterMode::kLinear, 255 },
    { "linear, half-transparent paint", SkFilterMode::kLinear, 128 },
    { "nearest, half-transparent paint", SkFilterMode::kNearest, 128 },
};
} // namespace

TEST (SkImageTest, SnapshotIsACopyThatOutlivesDrawingIntoItsSurface)
{
    RasterCanvas source (8, 6);
    SkPaint paint;
    paint.setColor (0xFF2080C0);
    // Drawn at (2, 1) below, the rectangle's 1 to 5 across lands on 3 to 7 and its 1 to 4 down on
    // 2 to 5.
    source.canvas()->drawRect (SkRect::MakeLTRB (1, 1, 5, 4), paint);
    const sk_sp<SkImage> image = source.surface().makeImageSnapshot();
    ASSERT_NE (image, nullptr);
    EXPECT_EQ (image->dimensions(), SkISize::Make (8, 6));
    EXPECT_EQ (image->imageInfo().colorType(), kBGRA_8888_SkColorType);

    // If image and surface shared pixels, the copy drawn below would come out green.
    source.canvas()->clear (SK_ColorTRANSPARENT);
    source.canvas()->drawColor (0xFF00FF00);

    RasterCanvas copy (10, 8);
    copy.canvas()->drawImage (image, 2, 1);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
        {
            const bool inRect = x >= 3 && x < 7 && y >= 2 && y < 5;
            EXPECT_EQ (copy.pixel (x, y), inRect ? 0xFF2080C0u : 0u) << x << ", " << y;
        }
}

TEST (SkImageTest, ImageRectSamplesAsAskedAndBlendsAtThePaintsAlphaOverTheDestination)
{
    // Two pixels, red and clear, stretched eightfold over opaque blue.
    const sk_sp<SkImage> image = redOrClearRow ({ true, false });
    for (const auto& c : imageRectCases)
    {
        SCOPED_TRACE (c.name);
        RasterCanvas raster (16, 2);
        raster.canvas()->clear (0xFF0000FF);
        SkPaint paint;
        paint.setAlpha (c.paintAlpha);
        raster.canvas()->drawImageRect (image, SkRect::MakeWH (2, 1), SkRect::MakeWH (16, 2), SkSamplingOptions (c.filter),
                                        &paint, SkCanvas::kFast_SrcRectConstraint);
        for (int x = 0; x < 16; ++x)
        {
            // Pixel centres map to image x (x + 0.5) / 8; the image's pixel centres are at 0.5 and 1.5.
            const double imageX = (x + 0.5) / 8.0;
            // Linear mixes by distance between the two centres and holds the edge colour outside
            // them. At x 8, imageX is 1.0625, so the red share is 0.4375; with paint alpha 128
            // that gives red about 56 and blue about 199. Nearest switches at imageX 1, so x 8 is
            // fully clear.
            const double redShare = c.filter == SkFilterMode::kLinear ? std::clamp (1.5 - imageX, 0.0, 1.0) : (imageX < 1 ? 1.0 : 0.0);
            const double sourceAlpha = redShare * c.paintAlpha / 255.0;
            EXPECT_NEAR (raster.red (x, 1), 255 * sourceAlpha, bilinearTolerance) << "x " << x;
            EXPECT_NEAR (raster.blue (x, 1), 255 * (1 - sourceAlpha), bilinearTolerance) << "x " << x;
            EXPECT_EQ (raster.alpha (x, 1), 255) << "x " << x;
        }
    }
}

TEST (SkImageTest, StrictSourceKeepsSamplesInsideAndSourceBeyondTheImageShrinksTheDestination)
{
    const sk_sp<SkImage> image = redOrClearRow ({ true, true, false, false });
    const SkSamplingOptions linear (SkFilterMode::kLinear);
    RasterCanvas raster (8, 3);
    SkCanvas& c = *raster.canvas();
    // Each draw gets a row of its own. This source covers just the two red pixels, stretched
    // fourfold, so a clear pixel lies right beyond its edge.
    c.drawImageRect (image, SkRect::MakeWH (2, 1), SkRect::MakeWH (8, 1), linear, nullptr, SkCanvas::kStrict_SrcRectConstraint);
    c.drawImageRect (image, SkRect::MakeWH (2, 1), SkRect::MakeXYWH (0, 1, 8, 1), linear, nullptr, SkCanvas::kFast_SrcRectConstraint);
    c.drawImageRect (image, SkRect::MakeLTRB (-2, 0, 2, 1), SkRect::MakeXYWH (0, 2, 8, 1), SkSamplingOptions(), nullptr,
                     SkCanvas::kFast_SrcRectConstraint);

    EXPECT_EQ (raster.alpha (7, 0), 255) << "strict: the clear pixel next to the source is not sampled";
    // Fast: x 7 maps to image x 1.875, three eighths of the way into the clear pixel.
    EXPECT_NEAR (raster.alpha (7, 1), 255 * 0.625, bilinearTolerance);
    // Four source pixels cover eight columns, so image x 0 lands on x 4; the columns before it
    // stay as they were.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ (raster.alpha (x, 2), x < 4 ? 0 : 255) << "the source's left half lies outside the image, x " << x;
}
