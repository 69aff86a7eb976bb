#pragma once

#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkImage.h"
#include "platform/skia/canvas/SkImageInfo.h"
#include "platform/skia/canvas/SkSamplingOptions.h"
#include "platform/skia/core/SkRefCnt.h"

#include <memory>

class SkSurfaceProps;
struct _cairo_surface;

/** A raster surface drawing straight into pixels the caller owns.

    Pixels are 8-bit premultiplied B, G, R, A in memory (Cairo's ARGB32 on
    little-endian machines, also the layout of the toolkit's ARGB images).
    A surface asked for as kRGBA_8888 holds the same BGRA bytes: its
    imageInfo() reports kBGRA_8888_SkColorType, which is what an uploader
    reads to pick its source format (GL_BGRA); pixels are never swizzled.
    Drawing touches only the first width x 4 bytes of each of the height
    rows; bytes past them in a wider stride stay as they are.

    One thread at a time may use a surface and its canvas.
*/
class SkSurface : public SkRefCnt
{
public:
    /** Wraps the pixels, which must outlive the surface. Returns null for
        an empty or too large size (more than 32767 pixels a side), a
        colour type other than RGBA or BGRA 8888, an alpha type other than
        premultiplied or opaque, null pixels, or a row stride below
        width x 4 or not a multiple of 4. props is not used. */
    static sk_sp<SkSurface> MakeRasterDirect (const SkImageInfo& info, void* pixels, size_t rowBytes,
                                              const SkSurfaceProps* props = nullptr);

    ~SkSurface() override;

    int width() const { return info.width(); }
    int height() const { return info.height(); }

    /** Size and the pixel layout actually stored (see above). */
    const SkImageInfo& imageInfo() const { return info; }

    /** The canvas drawing into the pixels, owned by the surface. */
    SkCanvas* getCanvas() { return canvas.get(); }

    /** A copy of the pixels as they are now (null when no memory is left
        for it): later drawing into the surface leaves the image as it is. */
    sk_sp<SkImage> makeImageSnapshot();

    /** Draws this surface's pixels into `destination` with their top left at
        (x, y) in its local coordinates, through its matrix and clip, sampled
        as `sampling` says; a paint adds its alpha and blend mode (source
        over without one). Drawing a surface into its own canvas draws
        nothing. */
    void draw (SkCanvas* destination, SkScalar x, SkScalar y, const SkSamplingOptions& sampling,
               const SkPaint* paint = nullptr);

private:
    SkSurface (const SkImageInfo& info, _cairo_surface* target);

    SkImageInfo info;
    _cairo_surface* target;
    std::unique_ptr<SkCanvas> canvas;
};
