#pragma once

/** The few OpenGL calls of the editor's render pass, kept out of the sources
    that see the toolkit's own GL declarations. Render thread, with the
    context current and the GPU layer's entry points loaded. */
namespace KilnEditorFrameGL
{
struct Viewport
{
    int x = 0, y = 0, width = 0, height = 0;

    bool operator== (const Viewport&) const noexcept = default;
};

/** The state the pass changes and gives back as it found it: the viewport
    and the blending. */
struct PassState
{
    Viewport viewport;
    bool blending = false;
    int sourceColour = 0, destinationColour = 0, sourceAlpha = 0, destinationAlpha = 0;

    bool operator== (const PassState&) const noexcept = default;
};

/** The state in force now. */
PassState readPassState();

/** Puts back a state read before. */
void restorePassState (const PassState& state);

/** The current viewport. */
Viewport readViewport();

/** Multisampling on, and the current target cleared to the editor's
    backdrop, dark grey (0.2, 0.2, 0.2, 1), with depth and stencil. */
void clearFrame();

/** Blending of premultiplied colours (one, one minus source alpha), as the
    component textures are composited. */
void blendPremultiplied();

/** Blending of straight colours (source alpha, one minus source alpha). */
void blendStraight();
} // namespace KilnEditorFrameGL
