#pragma once

// A GPU renderer on a test context, drawing into a frame framebuffer of a
// given size, and one render pass as the editor runs it. Link EGL, GLX and X11
// as GLTestContext.h says.
//
//   swivel_test::GLTestRenderer gl (48, 32);
//   ASSERT_TRUE (gl.ready()) << gl.problem();
//   std::vector<uint32_t> pixels;
//   gl.renderPass (topLevelNodes, &pixels);   // needs KilnScaffold.h included

#include "gui/foundation/gpu/KilnGLFunctions.h"
#include "gui/foundation/gpu/KilnGPURenderer.h"
#include "support/CompositeTopLevel.h"
#include "support/GLTestContext.h"

#include <memory>
#include <string>
#include <vector>

namespace swivel_test
{
class GLTestRenderer
{
public:
    GLTestRenderer (int frameWidth, int frameHeight) : width (frameWidth), height (frameHeight)
    {
        if (! context.isCurrent())
            return;
        renderer = std::make_unique<KilnGPURenderer> (&GLTestContext::loader);
        if (renderer->isUsable())
            frame = KilnRenderTarget::makeLayer ({}, { float (width), float (height) });
    }

    ~GLTestRenderer()
    {
        if (! ready())
            return;
        frame->release();
        renderer->releaseGPUResources();
    }

    GLTestRenderer (const GLTestRenderer&) = delete;
    GLTestRenderer& operator= (const GLTestRenderer&) = delete;

    bool ready() const { return frame != nullptr; }

    /** Why the renderer is not ready. */
    std::string problem() const { return context.isCurrent() ? renderer->getProblem() : context.problem(); }

    KilnGPURenderer::Impl& impl() { return *renderer->getImpl(); }

    /** One render pass over the top-level nodes at the renderer's scales:
        the frame cleared, premultiplied blending, the nodes applied, updated
        and composited; the frame's pixels (0xAARRGGBB, top row first) are
        read into `pixels` when given. */
    template <typename Nodes>
    void renderPass (const Nodes& topLevel, std::vector<uint32_t>* pixels = nullptr)
    {
        const auto& gl = kilnGL();
        renderer->pushRenderTarget (frame.get());
        impl().clearCurrentTarget();
        gl.glEnable (GL_BLEND);
        gl.glBlendFunc (GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        compositeTopLevel (topLevel, renderer.get());

        gl.glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        if (pixels != nullptr)
        {
            gl.glBindFramebuffer (GL_FRAMEBUFFER, frame->framebufferId);
            *pixels = GLTestContext::readPixels (width, height);
        }
        renderer->popRenderTarget();
    }

    const int width, height;
    GLTestContext context;
    std::unique_ptr<KilnGPURenderer> renderer;
    std::shared_ptr<KilnRenderTarget> frame;
};
} // namespace swivel_test
