/*
 * Bridges Skia drawing into a JUCE paint call through a temporary software image. The image is
 * sized in physical pixels, filled through a scaled canvas so that callers draw in logical units,
 * then drawn back at the inverse scale.
 */
#include "gui/foundation/raster/KilnDrawWithSkia.h"

#include "platform/skia/canvas/SkSurface.h"

#include <cmath>

namespace
{
/** Paints `draw` scaled by `scale` into the image's pixels. */
void paintInto (juce::Image& image, float scale, const std::function<void (SkCanvas*)>& draw)
{
    // This mapping must outlive the surface, which writes straight into its memory using its line
    // stride. The surface is declared later and so is destroyed first.
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const auto surface = SkSurface::MakeRasterDirect (
        SkImageInfo::Make (image.getWidth(), image.getHeight(), kBGRA_8888_SkColorType, kPremul_SkAlphaType),
        pixels.data, static_cast<size_t> (pixels.lineStride));
    if (surface == nullptr || surface->getCanvas() == nullptr)
        return;
    surface->getCanvas()->scale (scale, scale);
    draw (surface->getCanvas());
}
} // namespace

void drawWithSkia (juce::Graphics& g, const std::function<void (SkCanvas*)>& draw, juce::Point<float> topLeft,
                   juce::Point<float> size)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Negative, empty or not-a-number sizes draw nothing.
    if (! (size.x > 0.0f) || ! (size.y > 0.0f) || ! (scale > 0.0f))
        return;

    // Rounding up twice keeps partial pixels: a width of 100.2 at scale 1.5 becomes 101, then
    // 151.5, then 152.
    const int width = static_cast<int> (std::ceil (std::ceil (size.x) * scale));
    const int height = static_cast<int> (std::ceil (std::ceil (size.y) * scale));
    // The image starts cleared, so whatever the callback leaves unpainted stays transparent.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    paintInto (image, scale, draw);

    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    const juce::Graphics::ScopedSaveState saved (g);
    // The size is derived from the rounded pixel counts, not from the requested size, so image
    // pixels keep a one-to-one scale: 152 / 1.5 = 101.33 units.
    g.drawImage (image, { topLeft.x, topLeft.y, static_cast<float> (width) / scale, static_cast<float> (height) / scale });
}
