#pragma once

// Pictures drawn with Cairo directly, to hold the canvas's own drawing of the
// same shapes against:
//
//   const auto expected = swivel_test::cairoReferenceAlpha (108, 2.0f, {}, [] (cairo_t* cr) { ... });
//   const auto difference = swivel_test::alphaDifference (raster, expected);

#include "platform/skia/core/SkRect.h"
#include "support/RasterCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace swivel_test
{
/** The alpha of every pixel, row by row, of a size x size Cairo picture in
    opaque black at a scale: clipped, when clip is not empty, to that
    rectangle in local units without anti-aliasing (as the canvas clips a
    rectangle), then drawn by draw in local units. */
inline std::vector<int> cairoReferenceAlpha (int size, float scale, const SkRect& clip, const std::function<void (cairo_t*)>& draw)
{
    cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create (surface);
    cairo_scale (cr, scale, scale);
    if (! clip.isEmpty())
    {
        cairo_set_antialias (cr, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle (cr, clip.fLeft, clip.fTop, clip.width(), clip.height());
        cairo_clip (cr);
        cairo_set_antialias (cr, CAIRO_ANTIALIAS_DEFAULT);
    }
    cairo_set_source_rgba (cr, 0, 0, 0, 1);
    draw (cr);
    cairo_surface_flush (surface);
    std::vector<int> alpha;
    const unsigned char* data = cairo_image_surface_get_data (surface);
    const int stride = cairo_image_surface_get_stride (surface);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            alpha.push_back (data[y * stride + 4 * x + 3]);
    cairo_destroy (cr);
    cairo_surface_destroy (surface);
    return alpha;
}

/** The raster's canvas scaled, and clipped to clip (local units) when it is
    not empty, as cairoReferenceAlpha() prepares its picture. */
inline SkCanvas& scaledAndClipped (RasterCanvas& raster, float scale, const SkRect& clip)
{
    SkCanvas& canvas = *raster.canvas();
    canvas.scale (scale, scale);
    if (! clip.isEmpty())
        canvas.clipRect (clip);
    return canvas;
}

struct AlphaDifference
{
    int largest = 0;
    double mean = 0;
};

/** How far the raster's alpha lies from a reference of its size, row by row. */
inline AlphaDifference alphaDifference (const RasterCanvas& raster, const std::vector<int>& reference)
{
    AlphaDifference difference;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
        {
            const int d = std::abs (raster.alpha (x, y) - reference[size_t (y * raster.width() + x)]);
            difference.largest = std::max (difference.largest, d);
            difference.mean += d;
        }
    difference.mean /= double (raster.width() * raster.height());
    return difference;
}
} // namespace swivel_test
