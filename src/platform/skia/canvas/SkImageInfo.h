#pragma once

#include <cstddef>

/** How the bytes of one pixel are laid out. */
enum SkColorType : int
{
    kUnknown_SkColorType = 0,
    kRGBA_8888_SkColorType = 4, ///< bytes R, G, B, A
    kBGRA_8888_SkColorType = 6, ///< bytes B, G, R, A: Cairo's ARGB32 on little-endian machines
    kN32_SkColorType = kBGRA_8888_SkColorType
};

/** How alpha relates to the colour channels. */
enum SkAlphaType : int
{
    kUnknown_SkAlphaType,
    kOpaque_SkAlphaType,
    kPremul_SkAlphaType,
    kUnpremul_SkAlphaType
};

/** Size and pixel format of a raster surface. */
class SkImageInfo
{
public:
    SkImageInfo() = default;

    static SkImageInfo Make (int width, int height, SkColorType colorType, SkAlphaType alphaType);
    static SkImageInfo MakeN32Premul (int width, int height);

    int width() const { return fWidth; }
    int height() const { return fHeight; }
    SkColorType colorType() const { return fColorType; }
    SkAlphaType alphaType() const { return fAlphaType; }
    bool isEmpty() const { return fWidth <= 0 || fHeight <= 0; }

    /** 4 for the 8-bit four-channel types, 0 otherwise. */
    int bytesPerPixel() const;

    /** The smallest row stride: width x bytesPerPixel. */
    size_t minRowBytes() const;

    SkImageInfo makeColorType (SkColorType newType) const { return Make (fWidth, fHeight, newType, fAlphaType); }

private:
    int fWidth = 0;
    int fHeight = 0;
    SkColorType fColorType = kUnknown_SkColorType;
    SkAlphaType fAlphaType = kUnknown_SkAlphaType;
};
