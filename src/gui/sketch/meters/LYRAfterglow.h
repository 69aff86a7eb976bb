#pragma once

#include "platform/skia/canvas/SkSurface.h"
#include "vector/LYRArray.h"

/** The previous frame of a layer, kept to be drawn again faded and shrunk
    under the next one (the goniometer's afterglow).

    capture() copies the layer surface's pixels into a raster surface of the
    same size that the afterglow keeps; its memory is allocated when the size
    first appears or changes, so a frame of steady size allocates nothing.
    draw() puts the kept pixels, stretched into a rectangle of the layer's own
    units with linear filtering, at an opacity onto the layer's canvas, as an
    image drawn into a destination rectangle would be.

    Thread: the render thread. */
class LYRAfterglow
{
public:
    /** True once a frame was captured (and not released since). */
    bool hasFrame() const { return captured; }

    /** Keeps a copy of the layer's pixels as they are now. Throws
        std::bad_alloc when the memory for a new size cannot be had. */
    void capture (SkSurface& layer);

    /** Whether the kept frame holds exactly `layer`'s pixels (the layer's
        own memory, rows of width x 4 bytes); false without a frame. */
    bool holds (const SkSurface& layer, const void* layerPixels) const;

    /** Draws the kept frame onto canvas (the layer's canvas, in its local
        units), its whole pixel rectangle stretched into destination, at
        opacity 0..1. Draws nothing without a frame. */
    void draw (SkCanvas& canvas, const SkRect& destination, float opacity);

    /** Forgets the frame and frees its memory. */
    void release();

private:
    void prepareFor (const SkImageInfo& layerInfo);

    LYRArray<char> pixels;
    sk_sp<SkSurface> surface;
    bool captured = false;
};
