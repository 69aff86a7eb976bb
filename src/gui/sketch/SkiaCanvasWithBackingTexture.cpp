/*
 * Makes and frees the pixels, raster surface and optional texture behind one sketch area. create()
 * releases the old contents, splits the device position into whole pixels and a fraction, then
 * builds pixels, surface and texture in that order. An area it cannot make pixels or a surface for
 * is recorded with its scale; create() does not consult that record, so callers ask wasUnmadeFor()
 * first.
 */
#include "gui/sketch/SkiaCanvasWithBackingTexture.h"

#include "platform/skia/canvas/SkImageInfo.h"

#include <climits>
#include <cmath>

namespace
{
/** The largest side a raster surface takes. */
constexpr float largestBackingSide = 32767.0f;

bool backingSizeIsDrawable (float width, float height)
{
    // Finite values are required before the sides are cast to int. At the largest side, 32767 x
    // 32767 x 4 = 4294705156 bytes still fits an unsigned count.
    return std::isfinite (width) && std::isfinite (height) && width >= 1.0f && height >= 1.0f
           && width <= largestBackingSide && height <= largestBackingSide
           && double (std::ceil (width)) * double (std::ceil (height)) * 4.0 <= double (UINT_MAX);
}
} // namespace

SkiaCanvasWithBackingTexture::~SkiaCanvasWithBackingTexture()
{
    // The surface draws into `pixels` without owning them, so it goes first.
    surface.reset();
    texture.reset();
    pixels.freeArray();
}

int SkiaCanvasWithBackingTexture::pixelWidth() const noexcept
{
    return int (std::ceil (size.x));
}

int SkiaCanvasWithBackingTexture::pixelHeight() const noexcept
{
    return int (std::ceil (size.y));
}

bool SkiaCanvasWithBackingTexture::wasUnmadeFor (const KilnRectF& area, float scale) const noexcept
{
    return unmade && unmadeScale == scale && unmadeArea.x == area.x && unmadeArea.y == area.y
           && unmadeArea.width == area.width && unmadeArea.height == area.height;
}

void SkiaCanvasWithBackingTexture::rememberUnmade (const KilnRectF& area, float scale) noexcept
{
    unmade = true;
    unmadeArea = area;
    unmadeScale = scale;
}

bool SkiaCanvasWithBackingTexture::create (const KilnRectF& area, float scale, bool withTexture)
{
    release();
    unmade = false;
    hasTexture = withTexture;
    const float px = area.x * scale;
    const float py = area.y * scale;
    position = { std::floor (px), std::floor (py) };
    // For x = 10.25, width 54 and scale 2, px is 20.5, the position 20 and the width 108.5, which
    // pixelWidth() rounds up to 109.
    size = { area.width * scale + (px - position.x), area.height * scale + (py - position.y) };
    if (! (std::isfinite (px) && std::isfinite (py)) || ! backingSizeIsDrawable (size.x, size.y))
    {
        rememberUnmade (area, scale);
        return false;
    }

    const int width = pixelWidth();
    const int height = pixelHeight();
    try
    {
        pixels.allocateArray (unsigned (width) * unsigned (height) * 4u);
    }
    catch (...)
    {
        // Recorded before rethrowing, so a caller that catches the exception can still avoid
        // repeating the attempt.
        rememberUnmade (area, scale);
        throw;
    }
    pixels.clear();
    surface = SkSurface::MakeRasterDirect (SkImageInfo::Make (width, height, kRGBA_8888_SkColorType, kPremul_SkAlphaType),
                                           pixels.data(), size_t (width) * 4);
    if (surface == nullptr || surface->getCanvas() == nullptr)
    {
        release();
        rememberUnmade (area, scale);
        return false;
    }
    if (withTexture)
    {
        texture = std::make_shared<KilnTexture> (width, height);
        texture->quadPosition = position;
    }
    auto* canvas = surface->getCanvas();
    // Translating before scaling keeps the fraction in device pixels: with a fraction of 0.5 and
    // scale 2, unit 1 lands at 2.5.
    canvas->translate (px - position.x, py - position.y);
    canvas->scale (scale, scale);
    // A texture with id 0 yields false without recording the area, so wasUnmadeFor() does not hold
    // back another try.
    return isUsable();
}

void SkiaCanvasWithBackingTexture::release()
{
    surface.reset();
    if (texture != nullptr)
    {
        texture->release();
        texture.reset();
    }
    pixels.freeArray();
}

bool SkiaCanvasWithBackingTexture::isUsable() const
{
    if (surface == nullptr || surface->getCanvas() == nullptr || pixels.empty())
        return false;
    return ! hasTexture || (texture != nullptr && texture->textureId != 0);
}
