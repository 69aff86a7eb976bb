#pragma once

#include <string>

/** What the X display offers the editor's OpenGL context.

    JUCE's context on X11 fails in ways a plug-in cannot survive: without GLX
    its render thread uses a frame-buffer configuration it never got, and a
    3.2 core context the driver cannot make raises an X error that reaches the
    host's error handler (or Xlib's default one, which ends the process). The
    probe asks beforehand, on an X connection of its own: whether the display
    has GLX 1.3, a frame-buffer configuration for the editor's request (RGBA
    8 bits each, depth 16, with or without 4-sample multisampling) and a 3.2
    core-profile context, and, with that context current, which renderer
    draws (GL_RENDERER) and whether it is one that draws in software. While it runs, a temporary X error handler swallows
    the errors of its own connection and passes every other connection's on
    to the handler it replaced.

    @code
    const auto& gl = kilnDisplayGL();
    if (gl.usable)
        context.attachTo (editor);
    @endcode

    Threads: kilnDisplayGL() on the message thread (it probes once per
    process and says why on stderr once when the display falls short). */
struct KilnGLXProbe
{
    bool usable = false;
    std::string problem;   ///< one sentence; empty when usable
    std::string renderer;  ///< GL_RENDERER of the probe's context; empty when not read
    bool software = false; ///< the renderer draws in software
};

/** Whether a GL_RENDERER text names a renderer that draws in software:
    Mesa's llvmpipe, softpipe or swrast ("Software Rasterizer" in older
    versions), in any case, anywhere in the text. */
bool kilnIsSoftwareRenderer (const std::string& renderer);

/** Probes the display named by `displayName` (null: $DISPLAY) now. */
KilnGLXProbe probeGLXDisplay (const char* displayName);

/** The probe of $DISPLAY, made at the first call of the process. */
const KilnGLXProbe& kilnDisplayGL();
