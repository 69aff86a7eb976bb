#pragma once

// A raster surface of the drawing layer over a buffer the test owns, with
// guard bytes around it, pixel reads and PNG output.
//
//   swivel_test::RasterCanvas raster (40, 30);
//   raster.canvas()->drawRect (SkRect::MakeXYWH (10.5f, 10, 10, 10), paint);
//   EXPECT_NEAR (raster.alpha (10, 15), 128, 2);
//   raster.writePng ("half-covered-column");   // <png folder>/half-covered-column.png
//   auto ink = raster.inkBounds();             // the pixels with any alpha
//
// The PNG folder is the compile definition SWIVEL_TEST_PNG_DIR (a folder in
// the test's build tree); link the test with cairo.

#include "platform/skia/canvas/SkSurface.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace swivel_test
{
/** The first and last columns and rows holding ink (inclusive); right and
    bottom are -1 when nothing is inked. */
struct Ink
{
    int left, top, right, bottom;
};

class RasterCanvas
{
public:
    /** width x height pixels, each row followed by extraPixelsPerRow
        pixels of guard, with guardRows rows of guard above and below. The
        pixels start transparent; the guards hold a pattern. */
    RasterCanvas (int width, int height, int extraPixelsPerRow = 0, int guardRows = 0,
                  SkColorType colorType = kBGRA_8888_SkColorType) : w (width),
                                                                    h (height),
                                                                    stridePixels (width + extraPixelsPerRow),
                                                                    guard (guardRows),
                                                                    memory (size_t (stridePixels) * size_t (height + 2 * guardRows), guardPattern)
    {
        for (int y = 0; y < h; ++y)
            std::fill_n (row (y), w, 0u);
        surfaceObject = SkSurface::MakeRasterDirect (SkImageInfo::Make (w, h, colorType, kPremul_SkAlphaType),
                                                     row (0), size_t (stridePixels) * 4);
        if (surfaceObject == nullptr)
            throw std::runtime_error ("no raster surface");
    }

    SkCanvas* canvas() { return surfaceObject->getCanvas(); }
    SkSurface& surface() { return *surfaceObject; }
    int width() const { return w; }
    int height() const { return h; }

    /** The premultiplied pixel as 0xAARRGGBB. */
    uint32_t pixel (int x, int y) const { return row (y)[x]; }
    int alpha (int x, int y) const { return int (pixel (x, y) >> 24); }
    int red (int x, int y) const { return int ((pixel (x, y) >> 16) & 0xFF); }
    int green (int x, int y) const { return int ((pixel (x, y) >> 8) & 0xFF); }
    int blue (int x, int y) const { return int (pixel (x, y) & 0xFF); }

    /** Where the pixels with any alpha lie. */
    Ink inkBounds() const
    {
        Ink ink { w, h, -1, -1 };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (alpha (x, y) > 0)
                    ink = { std::min (ink.left, x), std::min (ink.top, y), std::max (ink.right, x), std::max (ink.bottom, y) };
        return ink;
    }

    /** How many pixels of the rectangle from (left, top) to (right, bottom),
        exclusive, are not `colour` (premultiplied 0xAARRGGBB): the ink
        drawn over a known background. */
    int pixelsOtherThan (uint32_t colour, int left, int top, int right, int bottom) const
    {
        int count = 0;
        for (int y = std::max (top, 0); y < std::min (bottom, h); ++y)
            for (int x = std::max (left, 0); x < std::min (right, w); ++x)
                count += pixel (x, y) != colour ? 1 : 0;
        return count;
    }

    /** The byte at an offset of the pixel's four bytes in memory. */
    int byteAt (int x, int y, int offset) const
    {
        return reinterpret_cast<const uint8_t*> (row (y) + x)[offset];
    }

    /** True when no guard byte around the pixels has changed. */
    bool guardsIntact() const
    {
        for (int y = -guard; y < h + guard; ++y)
        {
            const bool inside = y >= 0 && y < h;
            for (int x = inside ? w : 0; x < stridePixels; ++x)
                if (row (y)[x] != guardPattern)
                    return false;
        }
        return true;
    }

    /** Writes the pixels as <png folder>/<name>.png. */
    void writePng (const std::string& name) const
    {
        const std::filesystem::path folder (SWIVEL_TEST_PNG_DIR);
        std::filesystem::create_directories (folder);
        auto* data = reinterpret_cast<unsigned char*> (const_cast<uint32_t*> (row (0)));
        cairo_surface_t* image = cairo_image_surface_create_for_data (data, CAIRO_FORMAT_ARGB32, w, h, stridePixels * 4);
        cairo_surface_write_to_png (image, (folder / (name + ".png")).c_str());
        cairo_surface_destroy (image);
    }

private:
    static constexpr uint32_t guardPattern = 0xA5C3E10Fu;

    uint32_t* row (int y) { return memory.data() + size_t (y + guard) * size_t (stridePixels); }
    const uint32_t* row (int y) const { return memory.data() + size_t (y + guard) * size_t (stridePixels); }

    int w, h, stridePixels, guard;
    std::vector<uint32_t> memory;
    sk_sp<SkSurface> surfaceObject;
};
} // namespace swivel_test
