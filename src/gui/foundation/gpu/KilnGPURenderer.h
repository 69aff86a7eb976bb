#pragma once

#include "gui/foundation/gpu/GLBindingSaver.h"
#include "gui/foundation/gpu/KilnGLTypes.h"
#include "gui/foundation/gpu/KilnQuadShader.h"
#include "gui/foundation/gpu/KilnRenderTarget.h"
#include "gui/foundation/gpu/SingleQuadRender.h"

#include <memory>
#include <string>
#include <vector>

/** The GL compositing object of one OpenGL context: it draws textured quads,
    keeps a stack of render targets and owns every texture and render target
    made for compositing.

    Made on the render thread when the context is created, with the context
    current; releaseGPUResources() when the context closes. A renderer that
    cannot work in its context (no OpenGL 3.2 or later, missing entry points,
    a shader that does not compile or link) says why in one sentence through
    getProblem(), on stderr once per process, and draws nothing; everything
    that composites treats it as absent.

    @code
    KilnGPURenderer renderer (loader);               // context current
    if (! renderer.isUsable())
        showFallback (renderer.getProblem());
    auto frame = KilnRenderTarget::forCurrentViewport();
    renderer.pushRenderTarget (&frame);
    ...                                              // draw quads
    renderer.popRenderTarget();                      // frees orphaned objects
    @endcode
*/
class KilnGPURenderer
{
public:
    /** The renderer's state. */
    class Impl
    {
    public:
        explicit Impl (const KilnQuadShaderSources& sources);

        /** Restores the bindings recorded by a push that was never popped;
            drops the objects without GL calls. */
        ~Impl();

        /** Makes `target` current (a null target changes nothing) and pushes
            it; the first push records the bindings in force. */
        void pushRenderTarget (KilnRenderTarget* target);

        /** Pops, and makes the new top current; the last pop restores the
            recorded bindings and releases every orphaned object. */
        void popRenderTarget();

        /** Clears the current target to transparent (0, 0, 0, 0). */
        void clearCurrentTarget();

        /** Takes ownership of a texture or render target made for compositing. */
        void addReleasable (std::shared_ptr<KilnGPUReleasable> object);

        /** Releases every object, the quad's buffers and the program. */
        void releaseGPUResources();

        std::shared_ptr<SingleQuadRender> quadRender;
        std::vector<KilnRenderTarget*> targetStack;
        std::vector<std::shared_ptr<KilnGPUReleasable>> releasables;
        GLBindingSaver bindings;
        float renderScale = 1.0f; ///< device pixels per editor unit
        float zoom = 1.0f;        ///< the editor's zoom factor

    private:
        void makeCurrent (const KilnRenderTarget& target);
        void sweepOrphans();
    };

    /** A renderer for the current context, its entry points resolved through
        `loader`, drawing with the built-in shader or with `sources`. */
    explicit KilnGPURenderer (KilnGLProcLoader loader,
                              const KilnQuadShaderSources& sources = KilnQuadShaderSources::builtIn());
    ~KilnGPURenderer();

    KilnGPURenderer (const KilnGPURenderer&) = delete;
    KilnGPURenderer& operator= (const KilnGPURenderer&) = delete;

    /** Whether the renderer can draw in its context. */
    bool isUsable() const noexcept { return impl != nullptr && problem.empty(); }

    /** Why the renderer cannot draw, as one sentence; empty when it can. */
    const std::string& getProblem() const noexcept { return problem; }

    /** The state; null when the renderer is not usable. */
    Impl* getImpl() noexcept { return isUsable() ? impl.get() : nullptr; }

    void pushRenderTarget (KilnRenderTarget* target);
    void popRenderTarget();

    /** Called when the context closes: releases every GL object. */
    void releaseGPUResources();

private:
    void start (KilnGLProcLoader loader, const KilnQuadShaderSources& sources);
    void fail (std::string sentence);

    std::unique_ptr<Impl> impl;
    std::string problem;
};

/** Writes why OpenGL cannot be used, one sentence, on stderr: the first
    sentence of the process only, so that a problem the renderer found and
    its user reports again appears once. Any thread. */
void kilnReportUnusableGPUOnce (const std::string& sentence);

/** Whether a GL version text as glGetString reports it ("4.5 (Core Profile)
    Mesa ...") names OpenGL 3.2 or later, the oldest the renderer works with. */
bool kilnGLVersionIsSufficient (const char* versionText) noexcept;
