/*
 * Creates, resizes and frees the surfaces that quads are drawn into. makeLayer() generates a
 * framebuffer and lets attachTexture() give it storage; after changing size, attachTexture() must
 * run again to replace that storage. release() zeroes the name it deletes, so a repeated call does
 * nothing.
 */
#include "gui/foundation/gpu/KilnRenderTarget.h"

#include "gui/foundation/gpu/GLBindingSaver.h"
#include "gui/foundation/gpu/KilnGLFunctions.h"

std::shared_ptr<KilnRenderTarget> KilnRenderTarget::makeLayer (KilnPointF position, KilnPointF size)
{
    GLuint framebuffer = 0;
    kilnGL().glGenFramebuffers (1, &framebuffer);
    auto target = std::make_shared<KilnRenderTarget> (framebuffer, true, position, size);
    target->attachTexture();
    return target;
}

KilnRenderTarget KilnRenderTarget::forCurrentViewport()
{
    GLint viewport[4] = {};
    kilnGL().glGetIntegerv (GL_VIEWPORT, viewport);
    return KilnRenderTarget (0, false, {}, { static_cast<float> (viewport[2]), static_cast<float> (viewport[3]) });
}

void KilnRenderTarget::attachTexture()
{
    if (framebufferId == 0)
        return;

    const auto& gl = kilnGL();
    const GLBindingSaver saved ({ GL_FRAMEBUFFER_BINDING });

    if (colourTexture != nullptr)
    {
        // Other holders of the shared pointer may remain, so the GL texture is deleted explicitly;
        // they then see a textureId of 0.
        colourTexture->release();
        colourTexture.reset();
    }

    // A size of 64.9 x 32.5 gives a 64 x 32 texture, and a quad of that size.
    colourTexture = std::make_shared<KilnTexture> (static_cast<int> (size.x), static_cast<int> (size.y));
    colourTexture->quadPosition = position;
    gl.glBindFramebuffer (GL_FRAMEBUFFER, framebufferId);
    gl.glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture->textureId, 0);
    colourTexture->flipY = true;
}

void KilnRenderTarget::release()
{
    if (ownsFramebuffer && framebufferId != 0)
    {
        kilnGL().glDeleteFramebuffers (1, &framebufferId);
        framebufferId = 0;
    }
    if (colourTexture != nullptr)
    {
        colourTexture->release();
        colourTexture.reset();
    }
}
