/*
 * Reads, records and resets the GL state around the drawing of sketch layers, working on whichever
 * context is current.
 */
#include "gui/sketch/KilnSketchGL.h"

#include "gui/foundation/gpu/KilnGLFunctions.h"

namespace KilnSketchGL
{
Viewport readViewport()
{
    GLint values[4] = {};
    kilnGL().glGetIntegerv (GL_VIEWPORT, values);
    return { values[0], values[1], values[2], values[3] };
}

KilnRenderTarget boundFramebufferTarget()
{
    GLint framebuffer = 0;
    kilnGL().glGetIntegerv (GL_FRAMEBUFFER_BINDING, &framebuffer);
    const auto viewport = readViewport();
    // Values 2 and 3 are the viewport's width and height; the framebuffer's own size is not
    // queried.
    return KilnRenderTarget (KilnGLName (framebuffer), false, {}, { float (viewport[2]), float (viewport[3]) });
}

void saveFramebuffer (GLBindingSaver& saver)
{
    saver.record ({ GL_FRAMEBUFFER_BINDING });
}

void saveDrawBindings (GLBindingSaver& saver)
{
    saver.record ({ GL_FRAMEBUFFER_BINDING, GL_TEXTURE_BINDING_2D, GL_VERTEX_ARRAY_BINDING });
}

void restoreAfterDraw (const Viewport& viewport)
{
    // Sets fixed blend values, not the earlier ones, and leaves the blend function alone, so
    // blendPremultiplied has to run before the next layer is composited.
    const auto& gl = kilnGL();
    gl.glViewport (viewport[0], viewport[1], viewport[2], viewport[3]);
    gl.glEnable (GL_BLEND);
    gl.glBlendEquation (GL_FUNC_ADD);
    gl.glBlendColor (0.0f, 0.0f, 0.0f, 0.0f);
}

void blendPremultiplied()
{
    kilnGL().glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}
} // namespace KilnSketchGL
