#include "gui/sketch/meters/LYRAfterglow.h"

#include <algorithm>
#include <cmath>
#include <new>

void LYRAfterglow::capture (SkSurface& layer)
{
    prepareFor (layer.imageInfo());
    SkCanvas* canvas = surface->getCanvas();
    canvas->clear (SK_ColorTRANSPARENT);
    layer.draw (canvas, 0, 0, SkSamplingOptions (SkFilterMode::kNearest));
    captured = true;
}

void LYRAfterglow::draw (SkCanvas& canvas, const SkRect& destination, float opacity)
{
    if (! captured)
        return;
    SkPaint paint;
    paint.setAlpha (U8CPU (std::lround (std::clamp (opacity, 0.0f, 1.0f) * 255.0f)));
    SkAutoCanvasRestore restore (&canvas, true);
    canvas.translate (destination.fLeft, destination.fTop);
    canvas.scale (destination.width() / float (surface->width()), destination.height() / float (surface->height()));
    surface->draw (&canvas, 0, 0, SkSamplingOptions (SkFilterMode::kLinear), &paint);
}

void LYRAfterglow::release()
{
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
