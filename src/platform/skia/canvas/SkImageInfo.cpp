/*
 * Builds pixel-format descriptions and derives row sizes from them; Make stores sizes unchecked,
 * even negative ones.
 */
#include "platform/skia/canvas/SkImageInfo.h"

SkImageInfo SkImageInfo::Make (int width, int height, SkColorType colorType, SkAlphaType alphaType)
{
    SkImageInfo info;
    info.fWidth = width;
    info.fHeight = height;
    info.fColorType = colorType;
    info.fAlphaType = alphaType;
    return info;
}

SkImageInfo SkImageInfo::MakeN32Premul (int width, int height)
{
    return Make (width, height, kN32_SkColorType, kPremul_SkAlphaType);
}

int SkImageInfo::bytesPerPixel() const
{
    return fColorType == kRGBA_8888_SkColorType || fColorType == kBGRA_8888_SkColorType ? 4 : 0;
}

size_t SkImageInfo::minRowBytes() const
{
    // Testing the width first keeps a negative one from wrapping to a huge size_t; width 10 at 4
    // bytes gives 40.
    return fWidth > 0 ? size_t (fWidth) * size_t (bytesPerPixel()) : 0;
}
