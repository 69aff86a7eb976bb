#pragma once

#include "gui/foundation/gpu/KilnGPUReleasable.h"
#include "gui/foundation/gpu/KilnTexture.h"

#include <memory>

/** Somewhere quads are drawn: a framebuffer and the place its content
    belongs, in device pixels.

    A layer's target owns a framebuffer with a colour texture (drawn upright
    through `flipY`); the frame's own target names framebuffer 0, owns
    nothing and has the size of the viewport.

    @code
    auto layer = KilnRenderTarget::makeLayer ({ 10, 20 }, { 64, 32 });
    renderer.pushRenderTarget (layer.get());
    ...                                        // draw into the layer
    renderer.popRenderTarget();
    quadRender.drawTexture (*layer->colourTexture);
    @endcode

    Render thread, with the context current (creation, attaching, release).
*/
struct KilnRenderTarget : public KilnGPUReleasable
{
    KilnRenderTarget (KilnGLName framebuffer, bool owns, KilnPointF where, KilnPointF extent)
        : framebufferId (framebuffer), ownsFramebuffer (owns), position (where), size (extent)
    {
    }

    /** A new framebuffer, owned, with a colour texture of `size`. */
    static std::shared_ptr<KilnRenderTarget> makeLayer (KilnPointF position, KilnPointF size);

    /** Framebuffer 0 with the size of the current viewport. */
    static KilnRenderTarget forCurrentViewport();

    /** (Re)creates the colour texture at the current size (each side
        truncated) and attaches it; nothing for framebuffer 0. */
    void attachTexture();

    /** Deletes the framebuffer when owned, then releases and drops the
        colour texture. */
    void release() override;

    KilnGLName framebufferId = 0;
    bool ownsFramebuffer = false;
    KilnPointF position; ///< where the content belongs, in device pixels
    KilnPointF size;     ///< width and height in pixels
    std::shared_ptr<KilnTexture> colourTexture;
};
