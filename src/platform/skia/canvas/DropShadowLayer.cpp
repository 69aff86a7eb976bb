/*
 * Draws a finished layer together with its drop shadow. The layer's alpha is copied into an A8
 * mask, blurred, and painted in the shadow colour at the mapped offset; the layer itself is then
 * painted on top. All of it runs in device space between a save and a restore, so the caller's
 * matrix, operator and source come back unchanged.
 */
#include "platform/skia/canvas/DropShadowLayer.h"

#include "platform/skia/canvas/CairoShape.h"
#include "platform/skia/effects/AlphaMaskBlur.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace sklayer
{
namespace
{
struct ShadowSurfaceDeleter
{
    void operator() (cairo_surface_t* s) const { cairo_surface_destroy (s); }
};
using ShadowSurface = std::unique_ptr<cairo_surface_t, ShadowSurfaceDeleter>;

/** Whether the rectangle lies within the device pixels Cairo can address. */
bool withinPixelRange (const SkRect& r)
{
    constexpr float limit = float (1 << 24);
    return r.isFinite() && r.fLeft > -limit && r.fTop > -limit && r.fRight < limit && r.fBottom < limit;
}

/** The layer's alpha over the device rectangle (left, top, width, height)
    as an A8 surface, blurred by sigma device pixels (none at 0). */
ShadowSurface blurredLayerAlpha (cairo_surface_t* layer, int left, int top, int width, int height, float sigma)
{
    ShadowSurface mask (cairo_image_surface_create (CAIRO_FORMAT_A8, width, height));
    if (cairo_surface_status (mask.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;

    cairo_t* cr = cairo_create (mask.get());
    // Shifts the layer so that device pixel (left, top) lands on the mask's first pixel; an A8
    // target keeps only the alpha. The flush below must precede the blur's direct access to the
    // bytes.
    cairo_set_source_surface (cr, layer, -left, -top);
    cairo_paint (cr);
    cairo_destroy (cr);
    cairo_surface_flush (mask.get());
    if (sigma > 0)
    {
        blurAlphaMask (cairo_image_surface_get_data (mask.get()), width, height,
                       size_t (cairo_image_surface_get_stride (mask.get())), sigma);
        cairo_surface_mark_dirty (mask.get());
    }
    return mask;
}

void paintShadow (cairo_t* cr, cairo_surface_t* layer, const SkImageFilter::DropShadowRec& shadow, const SkMatrix& layerMatrix)
{
    // An infinite sigma is cut to the maximum here, while NaN passes through std::min as its first
    // argument and is caught by the check below.
    const float sigma = std::min (layerMatrix.mapRadius (shadow.fSigma), maxDeviceBlurSigma);
    if (! std::isfinite (sigma))
        return;
    const SkVector offset = layerMatrix.mapVector (shadow.fDx, shadow.fDy);
    const float reach = sigma > 0 ? float (blurReach (sigma)) : 0.0f;
    // Works back from the clip to the layer pixels that can affect it: a clip from 0 to 100 with
    // offset 10 and reach 6 needs -16 to 96.
    const SkRect area = deviceClipBounds (cr).makeOffset (-offset.fX, -offset.fY).makeOutset (reach, reach);
    if (area.isEmpty() || ! withinPixelRange (area))
        return; // an offset that far moves the shadow off every surface

    const int left = int (std::floor (area.fLeft)), top = int (std::floor (area.fTop));
    const int width = int (std::ceil (area.fRight)) - left, height = int (std::ceil (area.fBottom)) - top;
    ShadowSurface mask = blurredLayerAlpha (layer, left, top, width, height, sigma);
    if (mask == nullptr)
        return;

    const SkColor c = shadow.fColor;
    cairo_set_source_rgba (cr, SkColorGetR (c) / 255.0, SkColorGetG (c) / 255.0, SkColorGetB (c) / 255.0, SkColorGetA (c) / 255.0);
    // Adding the offset back puts the mask where the shadow falls; a fractional offset is kept,
    // not rounded.
    cairo_mask_surface (cr, mask.get(), left + offset.fX, top + offset.fY);
}
} // namespace

void compositeWithDropShadow (cairo_t* cr, cairo_surface_t* layer, const SkImageFilter::DropShadowRec& shadow,
                              const SkMatrix& layerMatrix, unsigned alpha)
{
    cairo_save (cr);
    cairo_identity_matrix (cr);
    cairo_set_operator (cr, CAIRO_OPERATOR_OVER);
    // Shadow and layer are combined in a group and faded once. Fading each separately would let
    // the shadow show through the layer's opaque pixels.
    const bool translucent = alpha < 255;
    if (translucent)
        cairo_push_group (cr);

    paintShadow (cr, layer, shadow, layerMatrix);
    cairo_set_source_surface (cr, layer, 0, 0);
    cairo_paint (cr);

    if (translucent)
    {
        cairo_pop_group_to_source (cr);
        cairo_paint_with_alpha (cr, alpha / 255.0);
    }
    cairo_restore (cr);
}
} // namespace sklayer
