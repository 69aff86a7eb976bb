// The editor's frame: the timer tick that hands the component tree over, and
// the render pass that composites it, with the context's creation and close.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/KilnEditorFrameGL.h"
#include "gui/foundation/components/KilnDrawNodeCollection.h"
#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/gpu/KilnRenderTarget.h"

#include <chrono>

namespace juce
{
namespace
{
constexpr int64_t minimumRepaintSpacingNs = 4'000'000;

int64_t steadyNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds> (
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/** Pops the pass's frame target on every way out of the pass. */
struct FrameTargetScope
{
    KilnGPURenderer& renderer;
    ~FrameTargetScope() { renderer.popRenderTarget(); }
};
} // namespace

//==============================================================================
void KilnAudioProcessorEditor::timerCallback()
{
    runTimerJobs();
    handDrawTreeToRenderPass();
    requestRepaint();
    hostTempo.changed = hostTempo.rose = hostTempo.fell = false;
    hostTempo.previous = hostTempo.value;
}

void KilnAudioProcessorEditor::runTimerJobs()
{
    auto& jobs = processor.editorTimerQueue;
    if (! jobs.isConsumerActive())
        jobs.registerConsumer();
    jobs.drain (this);
}

void KilnAudioProcessorEditor::handDrawTreeToRenderPass()
{
    std::vector<KilnDrawNode> nodes;
    collectSkiaDrawNodes (nodes, *this);
    if (renderStatus.load() == gpuUnusable)
    {
        if (openGLContext.isAttached())
            openGLContext.detach();
        return;
    }
    const auto ring = focusRingParent->followFocus (*this);
    auto staged = drawTreeMailbox.write();
    staged->paneOffset = 0.0f;
    staged->nodes = std::move (nodes);
    staged->focusRing = ring;
    staged->collected = true;
}

void KilnAudioProcessorEditor::requestRepaint()
{
    if (! openGLContext.isAttached())
        return;
    if (steadyNowNs() - lastRenderStartNs.load() >= minimumRepaintSpacingNs)
        openGLContext.triggerRepaint();
}

//==============================================================================
void KilnAudioProcessorEditor::newOpenGLContextCreated()
{
    releaseGLResources();
    loadGLMultisampleEntryPoints (multisampleEntryPoints, &OpenGLHelpers::getExtensionFunction);
    gpuRenderer = std::make_unique<KilnGPURenderer> (&OpenGLHelpers::getExtensionFunction);
    if (auto* impl = gpuRenderer->getImpl())
    {
        impl->zoom = uiScale;
        impl->quadRender->pixelScale = uiScale * impl->renderScale;
    }
}

void KilnAudioProcessorEditor::openGLContextClosing()
{
    releaseGLResources();
}

void KilnAudioProcessorEditor::releaseGLResources()
{
    sketchHost.releaseGLResources();
    if (gpuRenderer != nullptr)
        gpuRenderer->releaseGPUResources();
}

void KilnAudioProcessorEditor::runRenderJobs()
{
    auto& jobs = processor.editorRenderQueue;
    if (! jobs.isConsumerActive())
        jobs.registerConsumer();
    jobs.drain (this);
}

float KilnAudioProcessorEditor::deviceScale (int viewportWidth) const
{
    const int width = unscaledWidth.load();
    return width > 0 ? float (viewportWidth) / float (width) : 1.0f;
}

void KilnAudioProcessorEditor::renderOpenGL()
{
    lastRenderStartNs.store (steadyNowNs());
    runRenderJobs();

    auto* impl = gpuRenderer != nullptr ? gpuRenderer->getImpl() : nullptr;
    if (impl == nullptr)
    {
        renderStatus.store (gpuUnusable);
        return;
    }

    const auto viewport = KilnEditorFrameGL::readViewport();
    renderScale = uiScale;
    impl->renderScale = deviceScale (viewport.width);
    impl->zoom = uiScale;
    impl->quadRender->pixelScale = impl->renderScale * uiScale;

    auto frame = KilnRenderTarget::forCurrentViewport();
    gpuRenderer->pushRenderTarget (&frame);
    FrameTargetScope popFrame { *gpuRenderer };
    KilnEditorFrameGL::clearFrame();

    const auto& tree = drawTreeMailbox.read();
    if (! tree.collected)
        return;

    compositeTree (tree);
    renderStatus.store (passCompleted);
    if (Seams::frameDrawn != nullptr)
        Seams::frameDrawn (*this, viewport.width, viewport.height);
    completedPasses.fetch_add (1);
}

void KilnAudioProcessorEditor::compositeTree (const KilnDrawTree& tree)
{
    KilnEditorFrameGL::blendPremultiplied();
    const auto nodes = tree.nodes;
    for (const auto& node : nodes)
        node.scaffold->applyDrawNode (node);
    for (const auto& node : nodes)
        node.scaffold->updateGPUTree (gpuRenderer.get());
    for (const auto& node : nodes)
        node.scaffold->compositeGPUTree (gpuRenderer.get());
    KilnEditorFrameGL::blendStraight();
}
} // namespace juce
