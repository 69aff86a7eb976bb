/*
 * Wraps pixel memory in raster surfaces and checks which sizes, strides and formats are refused,
 * how a colour is laid out in bytes, and that drawing stays inside the rows. A refusal is a null
 * result, so callers have to test for it before they draw.
 */
#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/effects/SkMaskFilter.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <vector>

TEST (SkSurfaceTest, MakeRasterDirectRefusesWhatItCannotDrawInto)
{
    std::vector<uint32_t> pixels (64 * 64);
    const auto make = [&] (SkImageInfo info, size_t rowBytes) { return SkSurface::MakeRasterDirect (info, pixels.data(), rowBytes); };
    const auto bgra = SkImageInfo::Make (16, 16, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
    // 16 pixels of 4 bytes need exactly 64 bytes a row; the calls below depart from this accepted
    // one.
    EXPECT_NE (make (bgra, 64), nullptr);
    EXPECT_EQ (make (bgra, 60), nullptr) << "stride below width x 4";
    EXPECT_EQ (make (bgra, 66), nullptr) << "stride not a multiple of 4";
    EXPECT_EQ (make (SkImageInfo::Make (0, 16, kBGRA_8888_SkColorType, kPremul_SkAlphaType), 64), nullptr);
    EXPECT_EQ (make (SkImageInfo::Make (16, -1, kBGRA_8888_SkColorType, kPremul_SkAlphaType), 64), nullptr);
    // The stride is exactly 40000 x 4, so it is not the stride that gets this refused.
    EXPECT_EQ (make (SkImageInfo::Make (40000, 1, kBGRA_8888_SkColorType, kPremul_SkAlphaType), 160000), nullptr);
    EXPECT_EQ (make (SkImageInfo::Make (16, 16, kUnknown_SkColorType, kPremul_SkAlphaType), 64), nullptr);
    EXPECT_EQ (make (SkImageInfo::Make (16, 16, kBGRA_8888_SkColorType, kUnpremul_SkAlphaType), 64), nullptr);
    EXPECT_EQ (SkSurface::MakeRasterDirect (bgra, nullptr, 64), nullptr);
}

TEST (SkSurfaceTest, RgbaSurfacesHoldBgraBytesAndSayWhichTheyHold)
{
    swivel_test::RasterCanvas raster (4, 4, 0, 0, kRGBA_8888_SkColorType);
    EXPECT_EQ (raster.surface().imageInfo().colorType(), kBGRA_8888_SkColorType);
    raster.canvas()->clear (0xFF102030);
    // Bytes in memory: blue, green, red, alpha.
    EXPECT_EQ (raster.byteAt (1, 1, 0), 0x30);
    EXPECT_EQ (raster.byteAt (1, 1, 1), 0x20);
    EXPECT_EQ (raster.byteAt (1, 1, 2), 0x10);
    EXPECT_EQ (raster.byteAt (1, 1, 3), 0xFF);
}

TEST (SkSurfaceTest, DrawingNeverTouchesBytesOutsideTheRows)
{
    // Each row is followed by 5 pixels of guard; 3 guard rows above and below.
    swivel_test::RasterCanvas raster (23, 17, 5, 3);
    SkCanvas* canvas = raster.canvas();
    SkPaint paint;
    paint.setAntiAlias (true);
    paint.setColor (0xFF3366CC);
    canvas->drawColor (0x80FFFFFF);
    canvas->drawRect (SkRect::MakeLTRB (-1e6f, -1e6f, 1e6f, 1e6f), paint);
    // The blur stays on the paint for the stroke and the layer below, so those draws go through
    // the mask filter too, with shapes that run up to or past the surface's edges.
    paint.setMaskFilter (SkMaskFilter::MakeBlur (kNormal_SkBlurStyle, 6));
    canvas->drawRect (SkRect::MakeLTRB (-10, -10, 40, 40), paint);
    paint.setStyle (SkPaint::kStroke_Style);
    paint.setStrokeWidth (9);
    canvas->drawLine (-5, 8, 30, 8, paint);
    canvas->saveLayerAlpha (nullptr, 100);
    canvas->drawRect (SkRect::MakeLTRB (0, 0, 23, 17), paint);
    canvas->restore();
    // Clearing last gives the final pixel a known colour whatever the blended draws left; (22, 16)
    // is the last one inside 23 x 17.
    canvas->clear (SK_ColorWHITE);

    EXPECT_EQ (raster.pixel (22, 16), 0xFFFFFFFFu);
    EXPECT_TRUE (raster.guardsIntact());
}
