#pragma once

#include "gui/foundation/gpu/KilnGPUReleasable.h"
#include "product/KilnGeometry.h"

#include "gui/foundation/gpu/KilnGLTypes.h"

/** An RGBA GL texture with linear filtering, clamped at its edges, and where
    it is drawn: a quad of `quadSize` device pixels whose top left lies at
    `quadPosition` in the coordinates of the current render target's owner.

    The pixels uploaded are 8-bit premultiplied B, G, R, A rows, top row
    first: the layout of the drawing layer's raster surfaces, stored into the
    RGBA texture without any swizzle on the CPU.

    @code
    auto texture = std::make_shared<KilnTexture> (64, 32);
    texture->upload (pixels, 10.0f, 20.0f);   // the whole 64 x 32 image
    quadRender.drawTexture (*texture);
    @endcode

    Render thread, with the context current (construction, upload, release).
*/
class KilnTexture : public KilnGPUReleasable
{
public:
    /** Allocates width x height texels of storage (no data); the binding of
        GL_TEXTURE_2D is left as it was. */
    KilnTexture (int width, int height);

    /** Replaces the whole image with width x height BGRA pixels, then places
        the quad's top left at (x, y). */
    void upload (const void* pixels, float x, float y);

    /** Deletes the GL texture once; its name becomes 0. */
    void release() override;

    KilnGLName textureId = 0;
    KilnPointF regionOffset; ///< offset of the drawn region, in texels
    int width = 0;
    int height = 0;
    KilnPointF quadSize;     ///< size of the quad drawn, in device pixels
    KilnPointF quadPosition; ///< top left of the quad, in device pixels
    bool flipY = false;      ///< sample bottom-up (a framebuffer's colour texture)
    float extraAlpha = 1.0f; ///< multiplies all four premultiplied channels
};
