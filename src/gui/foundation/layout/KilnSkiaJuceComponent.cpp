#include "gui/foundation/layout/KilnSkiaJuceComponent.h"

#include <cmath>

namespace
{
/** The most pixels a side of a raster surface may have. */
constexpr float maxSurfaceSide = 32767.0f;

/** ceil(length x scale) when that is 1 to maxSurfaceSide pixels; 0 otherwise
    (nothing to paint, or a scale that is not a usable number). */
int pixelLength (int32_t length, float scale)
{
    const float pixels = std::ceil (float (length) * scale);
    return pixels >= 1.0f && pixels <= maxSurfaceSide ? int (pixels) : 0;
}
} // namespace

KilnSkiaJuceComponent::~KilnSkiaJuceComponent()
{
    releaseSurface(); // the surface draws into the image's pixels: it goes first
}

void KilnSkiaJuceComponent::resized()
{
    const auto width = uint32_t (std::max (getWidth(), 0));
    const auto height = uint32_t (std::max (getHeight(), 0));
    recordedSize.store ((uint64_t (width) << 32) | height, std::memory_order_relaxed);
}

KilnSkiaJuceComponent::Size KilnSkiaJuceComponent::paintedSize() const noexcept
{
    const auto packed = recordedSize.load (std::memory_order_relaxed);
    return { int32_t (packed >> 32), int32_t (packed & 0xFFFFFFFFu) };
}

void KilnSkiaJuceComponent::paintSkia (SkCanvas*)
{
}

void KilnSkiaJuceComponent::releaseSurface()
{
    surface = nullptr;
    image = {};
}

bool KilnSkiaJuceComponent::makeSurface (Size size, float scale)
{
    releaseSurface();
    surfaceScale = 1.0f;
    if (size.width <= 0 || size.height <= 0)
        return false;

    const int pixelWidth = pixelLength (size.width, scale);
    const int pixelHeight = pixelLength (size.height, scale);
    if (pixelWidth == 0 || pixelHeight == 0)
        return false;

    image = juce::Image (juce::Image::ARGB, pixelWidth, pixelHeight, false, juce::NativeImageType());
    surfaceScale = scale;

    // The pixels stay where they are while the image lives; the surface is
    // released before the image.
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    surface = SkSurface::MakeRasterDirect (SkImageInfo::Make (pixelWidth, pixelHeight, kBGRA_8888_SkColorType, kPremul_SkAlphaType),
                                           pixels.data, size_t (pixels.lineStride));
    if (surface == nullptr || surface->getCanvas() == nullptr)
    {
        releaseSurface();
        return false;
    }

    surface->getCanvas()->scale (scale, scale);
    return true;
}

void KilnSkiaJuceComponent::paint (juce::Graphics& g)
{
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const Size size = paintedSize();

    if (size != surfaceSize || image.isNull() || scale != surfaceScale)
    {
        surfaceSize = size;
        if (! makeSurface (size, scale))
            return;
    }

    auto* canvas = surface->getCanvas();
    canvas->save();
    canvas->clear (SK_ColorTRANSPARENT);
    paintSkia (canvas);

    {
        const juce::Image::BitmapData changed (image, juce::Image::BitmapData::writeOnly); // tells the image's listeners
    }

    {
        const juce::Graphics::ScopedSaveState savedState (g);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImage (image,
                     juce::Rectangle<float> (0.0f, 0.0f, float (image.getWidth()) / surfaceScale, float (image.getHeight()) / surfaceScale),
                     juce::RectanglePlacement::stretchToFit);
    }

    canvas->restore();
}
