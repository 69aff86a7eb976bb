#pragma once

#include "gui/foundation/gpu/KilnTexture.h"
#include "platform/skia/canvas/SkSurface.h"
#include "platform/skia/core/SkRefCnt.h"
#include "product/KilnGeometry.h"
#include "vector/LYRArray.h"

#include <memory>

/** The backing of one layer sketch: a raster surface over pixels of the
    layer's area in device pixels and, on the GL path, the texture those
    pixels are uploaded into and composited from.

    The area's device position is rounded down to whole pixels and the
    fraction removed is added to the size; the pixels are the size rounded up
    on each side, and the surface's canvas is translated by the fraction and
    scaled by the device scale, so that layers draw in window units relative
    to the area's top left corner.

    On the CPU path (`withTexture` false) the backing has no texture and its
    pixels are drawn onto the frame's canvas.

    An area for which no surface can be made (empty, too large, pixels that
    cannot be allocated) leaves the backing unusable; create() then refuses
    the same area and scale until one of them changes.

    @code
    SkiaCanvasWithBackingTexture backing;
    backing.create ({ 10.5f, 20, 54, 54 }, 2.0f, true);   // texture 109 x 108 at (21, 40)
    @endcode

    Render thread; with the GL context current when it has a texture.
*/
struct SkiaCanvasWithBackingTexture
{
    SkiaCanvasWithBackingTexture() = default;
    ~SkiaCanvasWithBackingTexture();

    SkiaCanvasWithBackingTexture (const SkiaCanvasWithBackingTexture&) = delete;
    SkiaCanvasWithBackingTexture& operator= (const SkiaCanvasWithBackingTexture&) = delete;

    /** Releases what the backing holds, then makes it for `area` (window
        units) at `scale` device pixels per unit. Returns whether it is
        usable. Throws std::bad_alloc when the pixels cannot be allocated
        (the area is then remembered as unmade). */
    bool create (const KilnRectF& area, float scale, bool withTexture);

    /** Whether create() was refused or failed for this very area and scale. */
    bool wasUnmadeFor (const KilnRectF& area, float scale) const noexcept;

    /** Drops the surface, releases and drops the texture and frees the pixels. */
    void release();

    /** Whether the backing can be drawn into and composited. */
    bool isUsable() const;

    /** The pixel size: the size rounded up on each side. */
    int pixelWidth() const noexcept;
    int pixelHeight() const noexcept;

    bool gpu = false;        ///< drawn by a GPU backend (never, on this platform)
    bool hasTexture = false; ///< made for the GL path
    KilnPointF position;     ///< device pixels, whole
    KilnPointF size;         ///< device pixels, with the position's fraction added
    sk_sp<SkSurface> surface;
    std::shared_ptr<KilnTexture> texture;
    LYRArray<char> pixels;

private:
    void rememberUnmade (const KilnRectF& area, float scale) noexcept;

    bool unmade = false;
    KilnRectF unmadeArea;
    float unmadeScale = 0.0f;
};
