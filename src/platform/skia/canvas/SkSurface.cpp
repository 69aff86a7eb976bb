/*
 * Puts a Cairo image surface over the caller's pixels and hands it to a canvas to draw on.
 * MakeRasterDirect checks the layout first, so the constructor can rely on a valid target.
 * Snapshots and draws read the target's memory, so both flush it before they start.
 */
#include "platform/skia/canvas/SkSurface.h"

#include "platform/skia/canvas/CairoShape.h"
#include "platform/skia/canvas/CairoSource.h"
#include "platform/skia/canvas/SkPaint.h"

#include <cairo.h>

#include <climits>
#include <cstring>

namespace
{
constexpr int maxCairoSide = 32767;

bool isSupported (const SkImageInfo& info, const void* pixels, size_t rowBytes)
{
    const bool knownType = info.colorType() == kRGBA_8888_SkColorType || info.colorType() == kBGRA_8888_SkColorType;
    const bool premultiplied = info.alphaType() == kPremul_SkAlphaType || info.alphaType() == kOpaque_SkAlphaType;
    // Cairo wants strides in multiples of 4 and takes them as int, hence the last two tests. At
    // width 10 a stride of 44 passes, while 42 and 36 fail.
    return pixels != nullptr && knownType && premultiplied
           && info.width() > 0 && info.height() > 0 && info.width() <= maxCairoSide && info.height() <= maxCairoSide
           && rowBytes >= info.minRowBytes() && rowBytes % 4 == 0 && rowBytes <= size_t (INT_MAX);
}
} // namespace

sk_sp<SkSurface> SkSurface::MakeRasterDirect (const SkImageInfo& info, void* pixels, size_t rowBytes,
                                              const SkSurfaceProps* /*props*/)
{
    if (! isSupported (info, pixels, rowBytes))
        return nullptr;

    cairo_surface_t* target = cairo_image_surface_create_for_data (static_cast<unsigned char*> (pixels), CAIRO_FORMAT_ARGB32,
                                                                   info.width(), info.height(), int (rowBytes));
    // Cairo reports failure through an error surface rather than null, so the status has to be
    // asked for.
    if (cairo_surface_status (target) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy (target);
        return nullptr;
    }
    const SkImageInfo stored = info.makeColorType (kBGRA_8888_SkColorType);
    return sk_sp<SkSurface> (new SkSurface (stored, target));
}

SkSurface::SkSurface (const SkImageInfo& imageInfo, _cairo_surface* cairoTarget) : info (imageInfo),
                                                                                   target (cairoTarget),
                                                                                   canvas (new SkCanvas (cairoTarget))
{
}

SkSurface::~SkSurface()
{
    // The canvas goes first because it draws on target. Finishing then detaches Cairo from the
    // caller's pixels even if another reference to the surface remains.
    canvas.reset();
    cairo_surface_finish (target);
    cairo_surface_destroy (target);
}

sk_sp<SkImage> SkSurface::makeImageSnapshot()
{
    cairo_surface_flush (target);
    cairo_surface_t* copy = cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width(), height());
    if (cairo_surface_status (copy) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy (copy);
        return nullptr;
    }
    const unsigned char* from = cairo_image_surface_get_data (target);
    unsigned char* to = cairo_image_surface_get_data (copy);
    const size_t fromStride = size_t (cairo_image_surface_get_stride (target));
    const size_t toStride = size_t (cairo_image_surface_get_stride (copy));
    // The strides may differ, so rows are copied singly. With width 10 and strides 64 and 40, row
    // 2 goes from byte 128 to byte 80, 40 bytes long.
    for (int y = 0; y < height(); ++y)
        std::memcpy (to + size_t (y) * toStride, from + size_t (y) * fromStride, info.minRowBytes());
    // Cairo must be told of pixels written without its drawing calls.
    cairo_surface_mark_dirty (copy);
    return sk_sp<SkImage> (new SkImage (info, copy));
}

void SkSurface::draw (SkCanvas* destination, SkScalar x, SkScalar y, const SkSamplingOptions& sampling,
                      const SkPaint* paint)
{
    if (destination == nullptr || destination == canvas.get() || ! destination->matrixCanDraw())
        return;
    cairo_t* cr = destination->cairo;
    cairo_surface_flush (target);
    cairo_save (cr);
    const cairo_matrix_t deviceFromLocal = sklayer::toCairoMatrix (destination->matrix);
    cairo_set_matrix (cr, &deviceFromLocal);
    // Cairo fixes the source's position by the matrix in force at this call, so the matrix is set
    // before it. The filter belongs to the pattern created here and so comes after.
    cairo_set_source_surface (cr, target, double (x), double (y));
    cairo_pattern_set_filter (cairo_get_source (cr),
                              sampling.filter == SkFilterMode::kLinear ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_set_operator (cr, paint != nullptr ? sklayer::toCairoOperator (paint->asBlendMode().value_or (SkBlendMode::kSrcOver)) : CAIRO_OPERATOR_OVER);
    // An alpha of 128 paints at about 0.502.
    if (paint != nullptr && paint->getAlpha() != 255)
        cairo_paint_with_alpha (cr, double (paint->getAlpha()) / 255.0);
    else
        cairo_paint (cr);
    cairo_restore (cr);
    destination->finishDraw();
}
