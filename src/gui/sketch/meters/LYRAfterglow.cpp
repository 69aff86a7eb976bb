/*
 * Keeps one copied frame in its own pixel memory, with a raster surface wrapped around that
 * memory. The captured flag goes up at the end of a copy and down in release(), so while it is set
 * the surface exists; comparing and drawing test the flag before they touch the surface.
 */
#include "gui/sketch/meters/LYRAfterglow.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

void LYRAfterglow::capture (SkSurface& layer)
{
    prepareFor (layer.imageInfo());
    SkCanvas* canvas = surface->getCanvas();
    // The layer is blended over what is already there, so without clearing, the old frame would
    // show through its transparent pixels.
    canvas->clear (SK_ColorTRANSPARENT);
    layer.draw (canvas, 0, 0, SkSamplingOptions (SkFilterMode::kNearest));
    captured = true;
}

bool LYRAfterglow::holds (const SkSurface& layer, const void* layerPixels) const
{
    if (! captured || layerPixels == nullptr || surface->width() != layer.width() || surface->height() != layer.height())
        return false;
    return std::memcmp (pixels.data(), layerPixels, size_t (layer.width()) * 4 * size_t (layer.height())) == 0;
}

void LYRAfterglow::draw (SkCanvas& canvas, const SkRect& destination, float opacity)
{
    if (! captured)
        return;
    SkPaint paint;
    paint.setAlpha (U8CPU (std::lround (std::clamp (opacity, 0.0f, 1.0f) * 255.0f)));
    SkAutoCanvasRestore restore (&canvas, true);
    canvas.translate (destination.fLeft, destination.fTop);
    // Maps surface pixels to the canvas's units: 200 pixels drawn into 99 units give a factor of
    // 0.495.
    canvas.scale (destination.width() / float (surface->width()), destination.height() / float (surface->height()));
    surface->draw (&canvas, 0, 0, SkSamplingOptions (SkFilterMode::kLinear), &paint);
}

void LYRAfterglow::release()
{
    // The surface points into pixels without owning them, so it must go before the memory is
    // freed.
    surface = nullptr;
    pixels.freeArray();
    captured = false;
}

void LYRAfterglow::prepareFor (const SkImageInfo& layerInfo)
{
    if (surface != nullptr && surface->width() == layerInfo.width() && surface->height() == layerInfo.height())
        return;
    release();
    const size_t rowBytes = size_t (layerInfo.width()) * 4;
    pixels.allocateArray (unsigned (rowBytes * size_t (layerInfo.height())));
    surface = SkSurface::MakeRasterDirect (SkImageInfo::Make (layerInfo.width(), layerInfo.height(), layerInfo.colorType(), kPremul_SkAlphaType),
                                           pixels.data(), rowBytes);
    if (surface == nullptr)
        throw std::bad_alloc();
}
