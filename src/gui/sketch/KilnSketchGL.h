#pragma once

#include "gui/foundation/gpu/GLBindingSaver.h"
#include "gui/foundation/gpu/KilnRenderTarget.h"

#include <array>

/** The GL state the sketch's compositing reads and puts back, kept apart so
    that the sketch's toolkit sources never see the GL's declarations.

    Render thread, with the GL context current. */
namespace KilnSketchGL
{
using Viewport = std::array<int, 4>;

/** The current viewport {x, y, width, height}. */
Viewport readViewport();

/** The framebuffer bound now, as a target of the current viewport's size
    that owns nothing. */
KilnRenderTarget boundFramebufferTarget();

/** Records the framebuffer binding in `saver`. */
void saveFramebuffer (GLBindingSaver& saver);

/** Records the framebuffer, 2D texture and vertex-array bindings in `saver`. */
void saveDrawBindings (GLBindingSaver& saver);

/** After a layer drew: the viewport given, blending on, additive blend
    equation, blend colour zero. */
void restoreAfterDraw (const Viewport& viewport);

/** Premultiplied source-over blending: GL_ONE, GL_ONE_MINUS_SRC_ALPHA. */
void blendPremultiplied();
} // namespace KilnSketchGL
