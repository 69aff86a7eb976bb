/*
 * Draws the editor's frames, either whole in renderOpenGL() or in separate CPU steps that the
 * caller runs from beginCPUPass() to finishCPUSketchFrame(). handOver() puts the draw nodes and
 * focus ring into a mailbox, from which a pass reads its tree. Both paths begin with beginPass()
 * and share the background, its dirty flag and the sketch frame. The GL path also keeps a status,
 * which decides when the context is checked in full, and a count of completed passes.
 */
#include "gui/editor/render/KilnEditorRenderPass.h"

#include "gui/editor/frame/KilnEditorFrameGL.h"
#include "gui/editor/frame/KilnEditorPassScheduler.h"
#include "gui/editor/render/KilnEditorSketchFrame.h"
#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/gpu/KilnRenderTarget.h"
#include "gui/sketch/host/KilnSketchPublic.h"

#include <mutex>

using namespace juce;

namespace
{
/** Gives the pass's GL state back on every way out of the pass: every
    render target popped (the last pop restores the bindings), then the
    viewport and blending as they were. */
class PassStateScope
{
public:
    PassStateScope (KilnEditorRenderPass::Host& passHost, KilnGPURenderer* rendererToUnwind)
        : host (passHost), renderer (rendererToUnwind), state (KilnEditorFrameGL::readPassState())
    {
        // The GL state was already read in the initialiser list, so changes the host makes here
        // are undone at the end too.
        host.passStarting();
    }

    ~PassStateScope()
    {
        // renderFrame() leaves its render target pushed on every way out, and this loop takes it
        // off.
        if (auto* impl = renderer != nullptr ? renderer->getImpl() : nullptr)
            while (! impl->targetStack.empty())
                impl->popRenderTarget();
        KilnEditorFrameGL::restorePassState (state);
        // Comes last, so the host is told only once the GL state is back.
        host.passEnded();
    }

    PassStateScope (const PassStateScope&) = delete;
    PassStateScope& operator= (const PassStateScope&) = delete;

private:
    KilnEditorRenderPass::Host& host;
    KilnGPURenderer* renderer;
    KilnEditorFrameGL::PassState state;
};
} // namespace

KilnEditorRenderPass::KilnEditorRenderPass (Host& passHost, OpenGLContext& openGLContext, KilnSketchPublic& sketch,
                                            KilnEditorSketchFrame& frameSketch, const std::shared_ptr<KilnCPUUsage>& usage)
    : host (passHost), context (openGLContext), sketchHost (sketch), sketchFrame (frameSketch), renderUsage (usage)
{
}

KilnEditorRenderPass::~KilnEditorRenderPass() = default;

//==============================================================================
void KilnEditorRenderPass::handOver (const std::vector<KilnDrawNode>& nodes, const KilnFocusRingParent::RingSlot& ring)
{
    auto staged = drawTreeMailbox.write();
    staged->paneOffset = 0.0f;
    staged->nodes = nodes;
    staged->focusRing = ring;
    // Without this mark renderFrame() stops after the background update and draws no tree.
    staged->collected = true;
}

void KilnEditorRenderPass::invalidateBackground()
{
    // The next background update of either path takes the flag and clears it, so several calls
    // between two passes count as one.
    backgroundDirty.store (true);
    backgroundChanged = true;
}

//==============================================================================
void KilnEditorRenderPass::newOpenGLContextCreated()
{
    // Releases what belonged to an earlier context before its renderer is replaced.
    releaseGLResources();
    auto* loader = host.glLoader();
    loadGLMultisampleEntryPoints (multisampleEntryPoints, loader);
    gpuRenderer = std::make_unique<KilnGPURenderer> (loader);
    if (auto* impl = gpuRenderer->getImpl())
    {
        impl->zoom = host.passZoom();
        // Only a starting value: renderFrame() works the scale out again from the viewport in each
        // pass.
        impl->quadRender->pixelScale = host.passZoom() * impl->renderScale;
    }
    // The background was released above, so it has to be painted again even if nothing in it
    // changed.
    backgroundDirty.store (true);
}

void KilnEditorRenderPass::openGLContextClosing()
{
    releaseGLResources();
}

void KilnEditorRenderPass::releaseGLResources()
{
    background.release();
    sketchFrame.releaseGLResources();
    // The renderer object itself stays, so a null pointer in findGPUProblem() means that no
    // context was ever created, not that one was closed.
    if (gpuRenderer != nullptr)
        gpuRenderer->releaseGPUResources();
}

void KilnEditorRenderPass::beginPass()
{
    lastRenderStartNs.store (KilnEditorPassScheduler::steadyClockNs());
    renderUsage->start();
    host.runRenderJobs();
    sketchFrame.configure();
    sketchFrame.deliverMeters();
}

// Returns the first problem found, or an empty string when there is none. The null check has to
// come first because the next test uses the renderer.
std::string KilnEditorRenderPass::findGPUProblem() const
{
    if (gpuRenderer == nullptr)
        return "The editor cannot draw with OpenGL: its context was never created.";
    if (! gpuRenderer->isUsable())
        return gpuRenderer->getProblem();
    if (! context.isActive())
        return "The editor cannot draw with OpenGL: its context is not active.";
    if (! context.isAttached() || context.getTargetComponent() == nullptr)
        return "The editor cannot draw with OpenGL: its context is not attached to the editor.";
    return {};
}

void KilnEditorRenderPass::markGPUUnusable (const std::string& problem)
{
    // The text is in place before the status that announces it.
    gpuProblem = problem;
    renderStatus.store (gpuUnusable);
    kilnReportUnusableGPUOnce (problem);
}

void KilnEditorRenderPass::renderOpenGL()
{
    if (! host.passMayDraw())
        return;
    // Runs ahead of the GPU check, so the host's render jobs are carried out even in a pass that
    // then cannot draw.
    beginPass();

    // The full check runs until a frame has completed and whenever the renderer is missing or
    // unusable. A failure sets the status to gpuUnusable, so the next pass checks again, and
    // drawing resumes once the problem has gone.
    if (renderStatus.load() != passCompleted || gpuRenderer == nullptr || ! gpuRenderer->isUsable())
        if (const auto problem = findGPUProblem(); ! problem.empty())
            return markGPUUnusable (problem);

    const PassStateScope restoreOnExit (host, gpuRenderer.get());
    renderFrame();
}

void KilnEditorRenderPass::renderFrame()
{
    auto* impl = gpuRenderer->getImpl();
    const auto passesBefore = completedPasses.load();
    const auto viewport = KilnEditorFrameGL::readViewport();
    impl->renderScale = host.deviceScale (viewport.width);
    impl->zoom = host.passZoom();
    // With a device scale of 2 and a zoom of 1.5, one layout unit covers 3 pixels.
    impl->quadRender->pixelScale = impl->renderScale * host.passZoom();

    auto frame = KilnRenderTarget::forCurrentViewport();
    gpuRenderer->pushRenderTarget (&frame);
    KilnEditorFrameGL::clearFrame();

    if (! updateBackground (*impl, viewport.width, viewport.height))
        return markGPUUnusable ("The editor cannot draw with OpenGL: its background image gives no drawing context.");

    const auto& tree = drawTreeMailbox.read();
    // Before the first tree arrives the pass ends here with a cleared frame and is not counted as
    // completed.
    if (! tree.collected)
        return;
    {
        // The lock covers just this assignment and is released before the sketch is rendered
        // below.
        const std::lock_guard lock (sketchHost.mutex);
        sketchHost.paneOffset = tree.paneOffset;
    }
    sketchFrame.render (impl->renderScale * host.passZoom(), host.glLoader(), passesBefore);

    // Background and sketch are drawn in this order with premultiplied blending, so the sketch
    // lies over the background and the tree's components over both.
    KilnEditorFrameGL::blendPremultiplied();
    background.draw (*impl->quadRender);
    sketchFrame.compositeOnGLPath();
    KilnEditorFrameGL::blendStraight();
    host.showFocusRing (tree.focusRing);
    KilnEditorFaults::guard (KilnEditorFaults::Step::compositing, [&] { compositeTree (tree); });

    // Lets the following passes skip the full check as long as the renderer stays usable.
    renderStatus.store (passCompleted);
    host.frameDrawn (viewport.width, viewport.height);
    completedPasses.fetch_add (1);
    renderUsage->stop (1, 60.0);
}

bool KilnEditorRenderPass::updateBackground (KilnGPURenderer::Impl& impl, int width, int height)
{
    // Reading and clearing in one step keeps a request that arrives during the repaint for the
    // next pass.
    const bool dirty = backgroundDirty.exchange (false);
    const float scale = impl.renderScale * host.passZoom();
    auto outcome = KilnEditorBackground::Outcome::unchanged;
    const auto paintLayers = [this] (Image& image, float imageScale) { host.paintBackgroundLayers (image, imageScale); };
    KilnEditorFaults::guard (KilnEditorFaults::Step::layoutPaint, [&] {
        outcome = background.update (dirty, width, height, scale, paintLayers, &impl);
    });
    if (outcome == KilnEditorBackground::Outcome::noDrawingContext)
        return false;
    if (outcome == KilnEditorBackground::Outcome::repainted)
    {
        // Set only after a repaint; the viewport size given to the quad renderer changes with it.
        sketchHost.rebuilt.store (true);
        impl.quadRender->viewportSize = { unsigned (width), unsigned (height) };
    }
    return true;
}

void KilnEditorRenderPass::compositeTree (const KilnDrawTree& tree)
{
    KilnEditorFrameGL::blendPremultiplied();
    const auto nodes = tree.nodes;
    // Three separate loops, so every node has its state applied before any is updated, and all are
    // updated before the first is composited.
    for (const auto& node : nodes)
        node.scaffold->applyDrawNode (node);
    for (const auto& node : nodes)
        node.scaffold->updateGPUTree (gpuRenderer.get());
    for (const auto& node : nodes)
        node.scaffold->compositeGPUTree (gpuRenderer.get());
    KilnEditorFrameGL::blendStraight();
}

//==============================================================================
const KilnDrawTree& KilnEditorRenderPass::beginCPUPass()
{
    beginPass();
    // Nothing here tests whether a tree was collected, so the caller has to look at that mark
    // itself.
    return drawTreeMailbox.read();
}

bool KilnEditorRenderPass::updateCPUBackground (int width, int height, float scale)
{
    const bool dirty = backgroundDirty.exchange (false);
    const auto paintLayers = [this] (Image& image, float imageScale) { host.paintBackgroundLayers (image, imageScale); };
    bool repainted = false;
    KilnEditorFaults::guard (KilnEditorFaults::Step::layoutPaint, [&] {
        // The null pointer takes the place of the GL renderer. Outcomes other than a repaint all
        // return false, so the caller cannot tell a missing drawing context from an unchanged
        // background.
        if (background.update (dirty, width, height, scale, paintLayers, nullptr)
            == KilnEditorBackground::Outcome::repainted)
        {
            sketchHost.rebuilt.store (true);
            repainted = true;
        }
    });
    return repainted;
}

Rectangle<int> KilnEditorRenderPass::drawCPUSketch (float deviceScale, uint64_t passesBefore)
{
    // The scale is passed on as given, whereas the GL path first multiplies its render scale by
    // the zoom; the loader is null because no GL is used.
    sketchFrame.render (deviceScale, nullptr, passesBefore);
    return sketchFrame.redrawOnCPUPath();
}

void KilnEditorRenderPass::compositeCPUSketch (SkCanvas& frame)
{
    sketchFrame.compositeOnCPUPath (frame);
}

// The CPU steps leave the render status and the completed-pass count untouched, so they do not
// affect when the GL path runs its full check.
void KilnEditorRenderPass::finishCPUSketchFrame()
{
    sketchFrame.finishCPUFrame();
}
