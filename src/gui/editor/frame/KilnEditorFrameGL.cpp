/*
 * Wraps the GL state calls of a render pass as small functions over the table that kilnGL()
 * returns. readPassState() is called before the pass changes anything and restorePassState()
 * afterwards; the blend functions keep no record of what they replace.
 */
#include "gui/editor/frame/KilnEditorFrameGL.h"

#include "gui/foundation/gpu/KilnGLFunctions.h"

namespace KilnEditorFrameGL
{
Viewport readViewport()
{
    GLint viewport[4] {};
    kilnGL().glGetIntegerv (GL_VIEWPORT, viewport);
    return { viewport[0], viewport[1], viewport[2], viewport[3] };
}

PassState readPassState()
{
    const auto& gl = kilnGL();
    PassState state;
    state.viewport = readViewport();
    state.blending = gl.glIsEnabled (GL_BLEND) == GL_TRUE;
    gl.glGetIntegerv (GL_BLEND_SRC_RGB, &state.sourceColour);
    gl.glGetIntegerv (GL_BLEND_DST_RGB, &state.destinationColour);
    gl.glGetIntegerv (GL_BLEND_SRC_ALPHA, &state.sourceAlpha);
    gl.glGetIntegerv (GL_BLEND_DST_ALPHA, &state.destinationAlpha);
    return state;
}

void restorePassState (const PassState& state)
{
    const auto& gl = kilnGL();
    gl.glViewport (state.viewport.x, state.viewport.y, state.viewport.width, state.viewport.height);
    if (state.blending)
        gl.glEnable (GL_BLEND);
    else
        gl.glDisable (GL_BLEND);
    // Restored even with blending off, since GL keeps the factors independently of the switch.
    gl.glBlendFuncSeparate (GLenum (state.sourceColour), GLenum (state.destinationColour), GLenum (state.sourceAlpha),
                            GLenum (state.destinationAlpha));
}

void clearFrame()
{
    const auto& gl = kilnGL();
    gl.glEnable (GL_MULTISAMPLE);
    gl.glClearColor (0.2f, 0.2f, 0.2f, 1.0f);
    gl.glClear (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Half-transparent white is stored as 0.5, so over a 0.2 backdrop it gives 0.5 + 0.2 * 0.5 = 0.6.
void blendPremultiplied()
{
    kilnGL().glEnable (GL_BLEND);
    kilnGL().glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Here the same white is stored as 1.0 and multiplied by its alpha while blending.
void blendStraight()
{
    kilnGL().glEnable (GL_BLEND);
    kilnGL().glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
} // namespace KilnEditorFrameGL
