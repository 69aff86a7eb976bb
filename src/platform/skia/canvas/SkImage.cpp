/*
 * Holds one Cairo surface reference, adding none on construction and dropping it on destruction.
 */
#include "platform/skia/canvas/SkImage.h"

#include <cairo.h>

SkImage::SkImage (const SkImageInfo& imageInfo, _cairo_surface* imagePixels) : info (imageInfo), pixels (imagePixels)
{
}

SkImage::~SkImage()
{
    cairo_surface_destroy (pixels);
}
