#pragma once

#include "platform/skia/canvas/SkImageInfo.h"
#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/core/SkSize.h"

struct _cairo_surface;

/** Pixels that do not change: a raster copy, made by
    SkSurface::makeImageSnapshot() and drawn with SkCanvas::drawImage() and
    drawImageRect(). The image owns its pixels (8-bit premultiplied B, G,
    R, A, as a surface's), so it outlives and ignores later drawing into the
    surface it came from. Immutable: any thread may draw it.
*/
class SkImage : public SkRefCnt
{
public:
    ~SkImage() override;

    int width() const { return info.width(); }
    int height() const { return info.height(); }
    SkISize dimensions() const { return SkISize::Make (info.width(), info.height()); }

    /** Size and pixel layout (kBGRA_8888_SkColorType). */
    const SkImageInfo& imageInfo() const { return info; }

    /** Always false: images are raster. */
    bool isTextureBacked() const { return false; }

private:
    friend class SkCanvas;
    friend class SkSurface;

    /** Takes over the reference to pixels, an ARGB32 image surface. */
    SkImage (const SkImageInfo& info, _cairo_surface* pixels);

    SkImageInfo info;
    _cairo_surface* pixels;
};
