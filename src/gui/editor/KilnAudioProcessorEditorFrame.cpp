// The editor's frame: the timer tick that takes the processor's news and
// hands the component tree over, and the render pass that draws it, with the
// context's creation and close.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"

#include "gui/controls/base/KilnControl.h"
#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/editor/frame/KilnEditorFrameGL.h"
#include "gui/foundation/components/KilnDrawNodeCollection.h"
#include "gui/foundation/components/KilnScaffold.h"
#include "gui/foundation/components/KilnVisibleWindow.h"
#include "gui/foundation/gpu/KilnRenderTarget.h"

namespace juce
{
namespace
{
/** Gives the pass's GL state back on every way out of the pass: every
    render target popped (the last pop restores the bindings), then the
    viewport and blending as they were. */
class PassStateScope
{
public:
    PassStateScope (KilnAudioProcessorEditor& passEditor, KilnGPURenderer* rendererToUnwind)
        : editor (passEditor), renderer (rendererToUnwind), state (KilnEditorFrameGL::readPassState())
    {
        if (auto* seam = KilnEditorSeams::passStarting.load())
            seam (editor);
    }

    ~PassStateScope()
    {
        if (auto* impl = renderer != nullptr ? renderer->getImpl() : nullptr)
            while (! impl->targetStack.empty())
                impl->popRenderTarget();
        KilnEditorFrameGL::restorePassState (state);
        if (auto* seam = KilnEditorSeams::passEnded.load())
            seam (editor);
    }

    PassStateScope (const PassStateScope&) = delete;
    PassStateScope& operator= (const PassStateScope&) = delete;

private:
    KilnAudioProcessorEditor& editor;
    KilnGPURenderer* renderer;
    KilnEditorFrameGL::PassState state;
};

/** The GL entry-point loader: the test seam's, or the toolkit's. */
KilnGLProcLoader glLoader()
{
    return KilnEditorSeams::glLoader != nullptr ? KilnEditorSeams::glLoader : &OpenGLHelpers::getExtensionFunction;
}

template <typename Queue>
void drainGuarded (Queue& jobs, KilnAudioProcessorEditor* editor, KilnEditorFaults::Step step)
{
    if (! jobs.isConsumerActive())
        jobs.registerConsumer();
    // A throwing job has been taken off the ring: drain on after it.
    for (int32_t attempt = 0; attempt < jobs.getCapacity(); ++attempt)
        if (KilnEditorFaults::guard (step, [&] { jobs.drain (editor); }))
            return;
}
} // namespace

//==============================================================================
void KilnAudioProcessorEditor::timerCallback()
{
    if (passScheduler.displayRefreshTicks())
        return;
    runTick();
    passScheduler.followDisplayRefresh();
}

void KilnAudioProcessorEditor::runTick()
{
    passScheduler.tickStarted();
    runTimerJobs();
    midiMapHandOver.retry();
    const bool freshConfiguration = takeHostConfiguration();
    const bool linkedChange = takeParameterValues();
    handHostTempoToControls();
    if (linkedChange)
        controlRoom.refreshControlAvailability();
    animatedValue.onEditorTick();
    bool changed = queryRedraws() || freshConfiguration;
    changed = sketchFrame.meterBlocksArrived() || changed;
    const bool sketchOwed = sketchFrame.owesAFrame (lastRenderStartNs.load());
    sketchHost.publishFocusRing();
    const auto ring = focusRingParent->followFocus (*this);
    changed = rootLayer.needsRedraw (false) || changed;
    changed = (modalStack != nullptr && modalStack->getModalViewer().needsRedraw (false)) || changed;
    changed = handDrawTreeToRenderPass (ring) || changed;
    watchForAFirstPass();
    requestRepaint (changed, sketchOwed);
    hostTempo.changed = hostTempo.rose = hostTempo.fell = false;
    hostTempo.previous = hostTempo.value;
    animatedValue.advance();
}

void KilnAudioProcessorEditor::runTimerJobs()
{
    drainGuarded (processor.editorTimerQueue, this, KilnEditorFaults::Step::timerJob);
}

bool KilnAudioProcessorEditor::takeHostConfiguration()
{
    auto& published = processor.uiParamsForTimer;
    const bool fresh = published.read();
    if (fresh)
        sketchFrame.followMeterTransport (published.current().meterMessaging);
    if (! fresh && haveHostConfiguration)
        return false;
    const auto params = ForgeSketchAudioParams::from (published.current());
    if (! fresh && ! params.isValid())
        return false;
    if (haveHostConfiguration && params == hostConfiguration)
        return fresh;
    hostConfiguration = params;
    haveHostConfiguration = true;
    ++hostConfigurationsTaken;
    controlRoom.refreshControlAvailability();
    controlRoom.reapplyControlVisibility();
    updateHiddenParameters();
    return true;
}

void KilnAudioProcessorEditor::updateHiddenParameters()
{
    if (! controlRoom.collectHiddenParameters())
        return;
    mainLayout.setHiddenParameters (controlRoom.getHiddenParameters());
    advancedLayout.setHiddenParameters (controlRoom.getHiddenParameters());
    invalidateBackground();
}

void KilnAudioProcessorEditor::invalidateBackground()
{
    backgroundDirty.store (true);
    backgroundChanged = true;
}

bool KilnAudioProcessorEditor::takeParameterValues()
{
    bool linkedChange = false;
    for (int index = 0; index < KilnAudioProcessor::numParameters; ++index)
    {
        auto& parameter = processor.getKilnParameter (index);
        float current = 0.0f, previous = 0.0f;
        if (parameter.takeUIUpdate (current, previous))
        {
            controlRoom.pushParameterValue (unsigned (index), parameter.getUIValue(), current);
            linkedChange = linkedChange || ! KilnParameterTable::records()[size_t (index)].linkMap.empty();
        }
    }
    return linkedChange;
}

void KilnAudioProcessorEditor::handHostTempoToControls()
{
    if (! hostTempo.changed)
        return;
    for (const auto& control : controlRoom.getControls())
        if (control != nullptr && control->isTempoSyncable)
            control->hostTempo.set (hostTempo.value);
}

bool KilnAudioProcessorEditor::queryRedraws()
{
    bool redraw = false;
    for (auto* layer : { &mainLayer, &sidebarLayer, &advancedPaneLayer, &bottomLayer })
        if (kilnIsInVisibleWindow (*layer))
            redraw = layer->needsRedraw (false) || redraw;
    return redraw;
}

bool KilnAudioProcessorEditor::handDrawTreeToRenderPass (const KilnFocusRingParent::RingSlot& ring)
{
    std::vector<KilnDrawNode> nodes;
    collectSkiaDrawNodes (nodes, *this);
    if (renderStatus.load() == gpuUnusable && ! cpuPath.load())
        drawWithoutOpenGL (gpuProblem);
    const bool changed = passScheduler.drawTreeChanged (nodes);
    auto staged = drawTreeMailbox.write();
    staged->paneOffset = 0.0f;
    staged->nodes = std::move (nodes);
    staged->focusRing = ring;
    staged->collected = true;
    return changed;
}

void KilnAudioProcessorEditor::watchForAFirstPass()
{
    if (cpuPath.load() || ! openGLContext.isAttached() || completedPasses.load() > 0 || ! kilnIsInVisibleWindow (*this))
        return;
    if (passScheduler.firstPassOverdue())
    {
        const std::string problem ("The editor cannot draw with OpenGL: no frame came within 2 s of showing.");
        kilnReportUnusableGPUOnce (problem);
        drawWithoutOpenGL (problem);
    }
}

void KilnAudioProcessorEditor::requestRepaint (bool changed, bool oneMore)
{
    const KilnEditorPassScheduler::WindowKey window { getWidth(), getHeight(), hostScaleFactor, uiScale,
                                                      float (Component::getApproximateScaleFactorForComponent (this)) };
    changed = passScheduler.windowChanged (window) || changed;
    if (std::exchange (backgroundChanged, false) || animatedValue.active.load()
        || (renderStatus.load() == noPassYet && ! cpuPath.load()))
        changed = true;
    passScheduler.owePasses (changed, oneMore);
    if (cpuPath.load())
    {
        cpuFrame.updateGeometry (hostScaleFactor);
        if (cpuFrame.isStarted() && passScheduler.takeOwedPass())
            cpuFrame.triggerPass();
        return;
    }
    if (! openGLContext.isAttached() || openGLContext.getTargetComponent() == nullptr)
        return;
    if (passScheduler.takeOwedPassSpacedFrom (lastRenderStartNs.load()))
        openGLContext.triggerRepaint();
}

//==============================================================================
void KilnAudioProcessorEditor::newOpenGLContextCreated()
{
    releaseGLResources();
    auto* loader = glLoader();
    loadGLMultisampleEntryPoints (multisampleEntryPoints, loader);
    gpuRenderer = std::make_unique<KilnGPURenderer> (loader);
    if (auto* impl = gpuRenderer->getImpl())
    {
        impl->zoom = uiScale;
        impl->quadRender->pixelScale = uiScale * impl->renderScale;
    }
    backgroundDirty.store (true);
}

void KilnAudioProcessorEditor::openGLContextClosing()
{
    releaseGLResources();
}

void KilnAudioProcessorEditor::releaseGLResources()
{
    background.release();
    sketchFrame.releaseGLResources();
    if (gpuRenderer != nullptr)
        gpuRenderer->releaseGPUResources();
}

void KilnAudioProcessorEditor::runRenderJobs()
{
    drainGuarded (processor.editorRenderQueue, this, KilnEditorFaults::Step::renderJob);
}

std::string KilnAudioProcessorEditor::findGPUProblem() const
{
    if (gpuRenderer == nullptr)
        return "The editor cannot draw with OpenGL: its context was never created.";
    if (! gpuRenderer->isUsable())
        return gpuRenderer->getProblem();
    if (! openGLContext.isActive())
        return "The editor cannot draw with OpenGL: its context is not active.";
    if (! openGLContext.isAttached() || openGLContext.getTargetComponent() == nullptr)
        return "The editor cannot draw with OpenGL: its context is not attached to the editor.";
    return {};
}

void KilnAudioProcessorEditor::markGPUUnusable (const std::string& problem)
{
    gpuProblem = problem;
    renderStatus.store (gpuUnusable);
    kilnReportUnusableGPUOnce (problem);
}

float KilnAudioProcessorEditor::deviceScale (int viewportWidth) const
{
    const int width = unscaledWidth.load();
    return width > 0 ? float (viewportWidth) / float (width) : 1.0f;
}

void KilnAudioProcessorEditor::renderOpenGL()
{
    if (auto* mayDraw = KilnEditorSeams::passMayDraw.load(); mayDraw != nullptr && ! mayDraw())
        return;
    lastRenderStartNs.store (KilnEditorPassScheduler::steadyClockNs());
    gpuUsage->start();
    runRenderJobs();
    sketchFrame.configure();
    sketchFrame.deliverMeters();

    if (renderStatus.load() != passCompleted || gpuRenderer == nullptr || ! gpuRenderer->isUsable())
        if (const auto problem = findGPUProblem(); ! problem.empty())
            return markGPUUnusable (problem);

    const PassStateScope restoreOnExit (*this, gpuRenderer.get());
    renderFrame();
}

void KilnAudioProcessorEditor::renderFrame()
{
    auto* impl = gpuRenderer->getImpl();
    const auto passesBefore = completedPasses.load();
    const auto viewport = KilnEditorFrameGL::readViewport();
    renderScale = uiScale;
    impl->renderScale = deviceScale (viewport.width);
    impl->zoom = uiScale;
    impl->quadRender->pixelScale = impl->renderScale * uiScale;

    auto frame = KilnRenderTarget::forCurrentViewport();
    gpuRenderer->pushRenderTarget (&frame);
    KilnEditorFrameGL::clearFrame();

    if (! updateBackground (*impl, viewport.width, viewport.height))
        return markGPUUnusable ("The editor cannot draw with OpenGL: its background image gives no drawing context.");

    const auto& tree = drawTreeMailbox.read();
    if (! tree.collected)
        return;
    {
        const std::lock_guard lock (sketchHost.mutex);
        sketchHost.paneOffset = tree.paneOffset;
    }
    sketchFrame.render (impl->renderScale * uiScale, glLoader(), passesBefore);

    KilnEditorFrameGL::blendPremultiplied();
    background.draw (*impl->quadRender);
    sketchFrame.compositeOnGLPath();
    KilnEditorFrameGL::blendStraight();
    focusRingParent->updateShownRing (tree.focusRing);
    KilnEditorFaults::guard (KilnEditorFaults::Step::compositing, [&] { compositeTree (tree); });

    renderStatus.store (passCompleted);
    if (auto* seam = KilnEditorSeams::frameDrawn.load())
        seam (*this, viewport.width, viewport.height);
    completedPasses.fetch_add (1);
    gpuUsage->stop (1, 60.0);
}

bool KilnAudioProcessorEditor::updateBackground (KilnGPURenderer::Impl& impl, int width, int height)
{
    const bool dirty = backgroundDirty.exchange (false);
    const float scale = impl.renderScale * uiScale;
    auto outcome = KilnEditorBackground::Outcome::unchanged;
    const auto paintLayers = [this] (Image& image, float imageScale) { paintBackgroundLayers (image, imageScale); };
    KilnEditorFaults::guard (KilnEditorFaults::Step::layoutPaint, [&] {
        outcome = background.update (dirty, width, height, scale, paintLayers, &impl);
    });
    if (outcome == KilnEditorBackground::Outcome::noDrawingContext)
        return false;
    if (outcome == KilnEditorBackground::Outcome::repainted)
    {
        sketchHost.rebuilt.store (true);
        impl.quadRender->viewportSize = { unsigned (width), unsigned (height) };
    }
    return true;
}

void KilnAudioProcessorEditor::paintBackgroundLayers (Image& image, float scale)
{
    if (auto* seam = KilnEditorSeams::beforeLayoutPaint.load())
        seam();
    advancedLayout.paintIntoImage (image, scale);
    mainLayout.paintIntoImage (image, scale);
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
