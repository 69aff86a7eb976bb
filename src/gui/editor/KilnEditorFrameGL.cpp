/*
 * Reads the viewport and sets the clear and blend state through kilnGL(), so an OpenGL context
 * must be current on the calling thread.
 */
#include "gui/editor/KilnEditorFrameGL.h"

#include "gui/foundation/gpu/KilnGLFunctions.h"

namespace KilnEditorFrameGL
{
Viewport readViewport()
{
    GLint viewport[4] {};
    kilnGL().glGetIntegerv (GL_VIEWPORT, viewport);
    return { viewport[0], viewport[1], viewport[2], viewport[3] };
}

void clearFrame()
{
    const auto& gl = kilnGL();
    gl.glEnable (GL_MULTISAMPLE);
    gl.glClearColor (0.2f, 0.2f, 0.2f, 1.0f);
    gl.glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// The source colour is added unscaled, so it must already be multiplied by its alpha.
void blendPremultiplied()
{
    kilnGL().glEnable (GL_BLEND);
    kilnGL().glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void blendStraight()
{
    kilnGL().glEnable (GL_BLEND);
    kilnGL().glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
} // namespace KilnEditorFrameGL
