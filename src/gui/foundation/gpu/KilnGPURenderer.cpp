/*
 * Sets up GL compositing for a context and manages its stack of render targets. Construction loads
 * the entry points, checks the version and builds the quad's shader; a failure at any step leaves
 * a sentence in problem, which makes getImpl return null and pushes and pops do nothing. The first
 * push saves the caller's bindings, and the matching last pop restores them and then deletes
 * orphaned objects, so each push needs its pop.
 */
#include "gui/foundation/gpu/KilnGPURenderer.h"

#include "gui/foundation/gpu/KilnGLFunctions.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

void kilnReportUnusableGPUOnce (const std::string& sentence)
{
    static std::atomic<bool> reported { false };
    // The exchange tests and sets in one step, so of several threads reporting at once only one
    // prints.
    if (! reported.exchange (true))
        std::fprintf (stderr, "%s\n", sentence.c_str());
}

bool kilnGLVersionIsSufficient (const char* versionText) noexcept
{
    if (versionText == nullptr)
        return false;
    char* end = nullptr;
    const auto major = std::strtol (versionText, &end, 10);
    // For "3.2.0" the first number stops at the dot, giving major 3 and minor 2, which passes;
    // "2.1" fails and "4.0" passes on its major alone. A text that starts with a letter, such as
    // "OpenGL ES 3.2", yields no digits and is refused.
    if (end == versionText || *end != '.')
        return false;
    const auto minor = std::strtol (end + 1, nullptr, 10);
    return major > 3 || (major == 3 && minor >= 2);
}

//==============================================================================
KilnGPURenderer::Impl::Impl (const KilnQuadShaderSources& sources)
    : quadRender (std::make_shared<SingleQuadRender> (sources))
{
}

KilnGPURenderer::Impl::~Impl()
{
    if (bindings.isHeld())
        bindings.restore();
}

void KilnGPURenderer::Impl::makeCurrent (const KilnRenderTarget& target)
{
    const auto width = static_cast<int> (target.size.x);
    const auto height = static_cast<int> (target.size.y);
    const auto& gl = kilnGL();
    gl.glBindFramebuffer (GL_FRAMEBUFFER, target.framebufferId);
    gl.glViewport (0, 0, width, height);
    quadRender->viewportOffset = target.position;
    // Clamped at zero because a negative size converted to unsigned would wrap to a huge one.
    quadRender->viewportSize = { static_cast<unsigned> (std::max (width, 0)), static_cast<unsigned> (std::max (height, 0)) };
}

void KilnGPURenderer::Impl::pushRenderTarget (KilnRenderTarget* target)
{
    // Recorded for the outermost push only; doing it for nested ones would replace the caller's
    // bindings with those of the target below.
    if (targetStack.empty())
        bindings.record ({ GL_VERTEX_ARRAY_BINDING, GL_TEXTURE_BINDING_2D, GL_FRAMEBUFFER_BINDING });
    if (target != nullptr)
        makeCurrent (*target);
    // A null target is pushed as well, so that its pop does not remove someone else's entry.
    targetStack.push_back (target);
}

void KilnGPURenderer::Impl::popRenderTarget()
{
    if (targetStack.empty())
        return;
    targetStack.pop_back();

    if (! targetStack.empty())
    {
        if (targetStack.back() != nullptr)
            makeCurrent (*targetStack.back());
        return;
    }

    bindings.restore();
    // Leaves the saver not held, so the destructor rebinds only when a push is still open.
    bindings.clear();
    sweepOrphans();
}

void KilnGPURenderer::Impl::sweepOrphans()
{
    // The release has to happen before the entry is erased: dropping the last reference makes no
    // GL call, and the GL object would stay allocated.
    std::erase_if (releasables, [] (const auto& object) {
        if (! object->isOrphaned())
            return false;
        object->release();
        return true;
    });
}

void KilnGPURenderer::Impl::clearCurrentTarget()
{
    kilnGL().glClearColor (0.0f, 0.0f, 0.0f, 0.0f);
    kilnGL().glClear (GL_COLOR_BUFFER_BIT);
}

void KilnGPURenderer::Impl::addReleasable (std::shared_ptr<KilnGPUReleasable> object)
{
    releasables.push_back (std::move (object));
}

void KilnGPURenderer::Impl::releaseGPUResources()
{
    for (const auto& object : releasables)
        object->release();
    releasables.clear();
    quadRender->release();
}

//==============================================================================
KilnGPURenderer::KilnGPURenderer (KilnGLProcLoader loader, const KilnQuadShaderSources& sources)
{
    start (loader, sources);
}

// The order matters: glGetString is itself called through the loaded table, and the version is
// checked before Impl is built because its quad and shader rely on it.
void KilnGPURenderer::start (KilnGLProcLoader loader, const KilnQuadShaderSources& sources)
{
    std::string missing;
    if (! loadKilnGLFunctions (loader, &missing))
        return fail ("The GPU renderer cannot draw: the OpenGL entry point " + missing + " could not be found.");

    const auto* version = reinterpret_cast<const char*> (kilnGL().glGetString (GL_VERSION));
    if (version == nullptr)
        return fail ("The GPU renderer cannot draw: no OpenGL context is current.");
    if (! kilnGLVersionIsSufficient (version))
        return fail (std::string ("The GPU renderer cannot draw: it needs OpenGL 3.2 or later, and the context offers ")
                     + version + ".");

    impl = std::make_unique<Impl> (sources);
    // On failure impl stays allocated, while the text set by fail keeps getImpl null.
    if (! impl->quadRender->isUsable())
    {
        const auto& failure = impl->quadRender->shader->getFailure();
        fail ("The GPU renderer cannot draw: its shader failed, "
              + (failure.empty() ? std::string ("the quad's vertex array could not be made") : failure));
    }
}

KilnGPURenderer::~KilnGPURenderer() = default;

void KilnGPURenderer::fail (std::string sentence)
{
    problem = std::move (sentence);
    kilnReportUnusableGPUOnce (problem);
}

void KilnGPURenderer::pushRenderTarget (KilnRenderTarget* target)
{
    if (auto* state = getImpl())
        state->pushRenderTarget (target);
}

void KilnGPURenderer::popRenderTarget()
{
    if (auto* state = getImpl())
        state->popRenderTarget();
}

void KilnGPURenderer::releaseGPUResources()
{
    // Tests impl directly and not getImpl, so a renderer whose shader failed still releases what
    // its quad had created.
    if (impl != nullptr)
        impl->releaseGPUResources();
}
