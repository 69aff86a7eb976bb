/*
 * Draws a path with a blur by way of a temporary alpha mask. The mask covers just the device
 * pixels that can affect the visible result: the path is rendered into it, blurred in place, and
 * then used to paint the paint's source through. Mask coordinates are device coordinates shifted
 * by the bounds' top left corner, and the final step undoes that shift.
 */
#include "platform/skia/canvas/BlurredShape.h"

#include "platform/skia/canvas/CairoShape.h"
#include "platform/skia/canvas/CairoSource.h"
#include "platform/skia/effects/AlphaMaskBlur.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace sklayer
{
namespace
{
struct PixelBounds
{
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
};

/** The whole pixels touched by the rectangle, clamped to the range Cairo
    can address. */
PixelBounds roundOut (const SkRect& r)
{
    static constexpr double limit = 1 << 24;
    // Clamping happens while the value is still a double, as converting one outside int's range is
    // undefined. An edge pair of 0.5 and 3.2 becomes 0 and 4.
    const auto clampFloor = [] (double v) { return int (std::clamp (std::floor (v), -limit, limit)); };
    const auto clampCeil = [] (double v) { return int (std::clamp (std::ceil (v), -limit, limit)); };
    if (r.isEmpty())
        return {};
    return { clampFloor (r.fLeft), clampFloor (r.fTop), clampCeil (r.fRight), clampCeil (r.fBottom) };
}

PixelBounds intersection (const PixelBounds& a, const PixelBounds& b)
{
    // Rectangles that do not overlap give right <= left or bottom <= top, so callers test isEmpty
    // before using width or height.
    return { std::max (a.left, b.left), std::max (a.top, b.top), std::min (a.right, b.right), std::min (a.bottom, b.bottom) };
}

struct SurfaceDeleter
{
    void operator() (cairo_surface_t* s) const { cairo_surface_destroy (s); }
};
using SurfacePointer = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

/** The path's coverage as an A8 surface whose pixel (0, 0) is the device
    pixel (bounds.left, bounds.top). */
SurfacePointer renderCoverage (const SkPath& path, const SkPaint& paint, const SkMatrix& matrix, const PixelBounds& bounds)
{
    SurfacePointer mask (cairo_image_surface_create (CAIRO_FORMAT_A8, bounds.width(), bounds.height()));
    // Cairo reports a failed creation through the status of the returned surface, not through a
    // null pointer.
    if (cairo_surface_status (mask.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;

    cairo_t* cr = cairo_create (mask.get());
    cairo_set_source_rgba (cr, 1, 1, 1, 1);
    SkMatrix maskFromLocal = matrix;
    // The shift is applied after the local-to-device matrix, so it counts in device pixels: with
    // bounds.left at 10, device x 12.5 lands at 2.5 in the mask.
    maskFromLocal.postConcat (SkMatrix::Translate (SkScalar (-bounds.left), SkScalar (-bounds.top)));
    drawPathCoverage (cr, path, paint, maskFromLocal);
    cairo_destroy (cr);
    // Cairo requires a flush before the pixel data is accessed directly, as the blur does next.
    cairo_surface_flush (mask.get());
    return mask;
}
} // namespace

void drawBlurredPath (cairo_t* cr, const SkPath& path, const SkPaint& paint, const SkMatrix& matrix, SkScalar deviceSigma)
{
    const SkScalar sigma = std::min (deviceSigma, maxDeviceBlurSigma);
    const SkScalar reach = SkScalar (blurReach (sigma));
    // The clip grows by the reach too, since a part of the shape just outside it can blur into
    // view. With a reach of 6, a clip from 0 to 100 and a shape from 0 to 1000, the mask spans -6
    // to 106.
    const PixelBounds maskBounds = intersection (roundOut (coverageBounds (path, paint, matrix).makeOutset (reach, reach)),
                                                 roundOut (deviceClipBounds (cr).makeOutset (reach, reach)));
    if (maskBounds.isEmpty())
        return;

    SurfacePointer mask = renderCoverage (path, paint, matrix, maskBounds);
    if (mask == nullptr)
        return;
    blurAlphaMask (cairo_image_surface_get_data (mask.get()), maskBounds.width(), maskBounds.height(),
                   size_t (cairo_image_surface_get_stride (mask.get())), sigma);
    // Tells Cairo that the pixels were changed behind its back, so that it uses no stale copy.
    cairo_surface_mark_dirty (mask.get());

    if (! setPaintSource (cr, paint, matrix))
        return;
    // Comes after the source is set: Cairo fixes a source to the matrix in force at that moment,
    // so only the mask's placement changes to device pixels. The context keeps this matrix and
    // source on return.
    cairo_identity_matrix (cr);
    cairo_mask_surface (cr, mask.get(), maskBounds.left, maskBounds.top);
}
} // namespace sklayer
