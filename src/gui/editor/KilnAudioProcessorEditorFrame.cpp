// The editor's frame: the timer tick that takes the processor's news and
// hands the component tree over to the render pass, and what the render
// pass asks of the window.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"

#include "gui/controls/base/KilnControl.h"
#include "gui/editor/window/KilnEditorFaults.h"
#include "gui/foundation/components/KilnDrawNodeCollection.h"
#include "gui/foundation/components/KilnVisibleWindow.h"

namespace juce
{
namespace
{
// Runs the queue's waiting jobs and carries on after one that throws. With three jobs of which the
// second throws, the first attempt ends at the second job and the next attempt runs the third. The
// capacity bounds the attempts, so a ring full of throwing jobs cannot hold the thread in this
// loop.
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
    // While the display refresh drives the ticks, the timer does nothing, so a tick is not run
    // twice. Otherwise it runs the tick itself and then tries to move over to the display refresh.
    if (passScheduler.displayRefreshTicks())
        return;
    runTick();
    passScheduler.followDisplayRefresh();
}

// Takes the processor's news first, then asks the layers what has to be redrawn, and requests a
// pass last. The draw tree is therefore collected after the controls have received their new
// values and tempo.
void KilnAudioProcessorEditor::runTick()
{
    passScheduler.tickStarted();
    runTimerJobs();
    midiMapHandOver.retry();
    const bool freshConfiguration = takeHostConfiguration();
    const bool linkedChange = takeParameterValues();
    handHostTempoToControls();
    // Done once after all values are pushed, however many linked parameters changed in this tick.
    if (linkedChange)
        controlRoom.refreshControlAvailability();
    animatedValue.onEditorTick();
    // Here and below the call stands left of the ||, so it runs even when a change is already
    // known. With the operands swapped, short-circuiting would skip its work.
    bool changed = queryRedraws() || freshConfiguration;
    changed = sketchFrame.meterBlocksArrived() || changed;
    const bool sketchOwed = sketchFrame.owesAFrame (renderPass.getLastPassStartNs());
    sketchHost.publishFocusRing();
    const auto ring = focusRingParent->followFocus (*this);
    changed = rootLayer.needsRedraw (false) || changed;
    changed = (modalStack != nullptr && modalStack->getModalViewer().needsRedraw (false)) || changed;
    changed = handDrawTreeToRenderPass (ring) || changed;
    watchForAFirstPass();
    requestRepaint (changed, sketchOwed);
    // Cleared only now, because the tempo handover above reads the changed flag; left set, it
    // would push the same tempo again at the next tick.
    hostTempo.changed = hostTempo.rose = hostTempo.fell = false;
    hostTempo.previous = hostTempo.value;
    animatedValue.advance();
}

void KilnAudioProcessorEditor::runTimerJobs()
{
    drainGuarded (processor.editorTimerQueue, this, KilnEditorFaults::Step::timerJob);
}

// Returns true when the tick should count the configuration as a change. Before the first one is
// taken, even a value that is not fresh is tried, provided it is valid; a fresh one is taken
// without that check.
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
    // Only a fresh reading gets here with a configuration already held, so this returns true: the
    // frame is redrawn, but the controls and layouts are left as they are.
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

// Both layouts get the same list before the background is invalidated, since paintBackgroundLayers
// paints it from these layouts.
void KilnAudioProcessorEditor::updateHiddenParameters()
{
    if (! controlRoom.collectHiddenParameters())
        return;
    mainLayout.setHiddenParameters (controlRoom.getHiddenParameters());
    advancedLayout.setHiddenParameters (controlRoom.getHiddenParameters());
    renderPass.invalidateBackground();
}

// Hands each parameter's pending update to the controls and reports whether one of those updated
// has a link map. The same index addresses the processor, the control room and the parameter
// table, so their orders must agree.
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

// Asks each visible layer, even after one has said yes, and skips the layers outside the visible
// window.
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
    recollectSkiaDrawNodes (tickDrawNodes, *this);
    // The render pass only reports that the GPU is unusable; the switch of path happens here, on
    // the tick. The cpuPath test keeps it from being repeated once that path is taken.
    if (renderPass.getRenderStatus() == KilnEditorRenderPass::gpuUnusable && ! cpuPath.load())
        drawWithoutOpenGL (renderPass.getGPUProblem());
    const bool changed = passScheduler.drawTreeChanged (tickDrawNodes);
    renderPass.handOver (tickDrawNodes, ring);
    return changed;
}

// The deadline is consulted only while OpenGL is attached, no pass has completed and the editor is
// visible, so a hidden editor is not taken for a failed one.
void KilnAudioProcessorEditor::watchForAFirstPass()
{
    if (cpuPath.load() || ! openGLContext.isAttached() || renderPass.getCompletedPasses() > 0 || ! kilnIsInVisibleWindow (*this))
        return;
    if (passScheduler.firstPassOverdue())
    {
        const std::string problem ("The editor cannot draw with OpenGL: no frame came within 2 s of showing.");
        kilnReportUnusableGPUOnce (problem);
        drawWithoutOpenGL (problem);
    }
}

// Records what is owed before choosing a path, and takes it only when that path can draw. A pass
// owed while nothing can draw thus stays owed for a later tick.
void KilnAudioProcessorEditor::requestRepaint (bool changed, bool oneMore)
{
    const KilnEditorPassScheduler::WindowKey window { getWidth(), getHeight(), hostScaleFactor, uiScale,
                                                      float (Component::getApproximateScaleFactorForComponent (this)) };
    changed = passScheduler.windowChanged (window) || changed;
    // The background flag is asked first so that it is taken on every call, whatever the other two
    // conditions say. Before any OpenGL pass has run, each tick counts as a change.
    if (renderPass.takeBackgroundChanged() || animatedValue.active.load()
        || (renderPass.getRenderStatus() == KilnEditorRenderPass::noPassYet && ! cpuPath.load()))
        changed = true;
    passScheduler.owePasses (changed, oneMore);
    if (cpuPath.load())
    {
        cpuFrame.updateGeometry (hostScaleFactor);
        // isStarted comes first: taking the owed pass before the CPU frame can draw would lose it.
        if (cpuFrame.isStarted() && passScheduler.takeOwedPass())
            cpuFrame.triggerPass();
        return;
    }
    if (! openGLContext.isAttached() || openGLContext.getTargetComponent() == nullptr)
        return;
    if (passScheduler.takeOwedPassSpacedFrom (renderPass.getLastPassStartNs()))
        openGLContext.triggerRepaint();
}

//==============================================================================
bool KilnAudioProcessorEditor::passMayDraw()
{
    // The seam may be set while the render thread runs, so the pointer is loaded once, and the
    // null test and the call see the same value. The other atomic seams below follow the same
    // pattern.
    auto* mayDraw = KilnEditorSeams::passMayDraw.load();
    return mayDraw == nullptr || mayDraw();
}

void KilnAudioProcessorEditor::runRenderJobs()
{
    drainGuarded (processor.editorRenderQueue, this, KilnEditorFaults::Step::renderJob);
}

KilnGLProcLoader KilnAudioProcessorEditor::glLoader() const
{
    return KilnEditorSeams::glLoader != nullptr ? KilnEditorSeams::glLoader : &OpenGLHelpers::getExtensionFunction;
}

// A viewport 1418 pixels wide over an unscaled width of 709 gives 2.0. A width of 0 gives 1, which
// avoids the division.
float KilnAudioProcessorEditor::deviceScale (int viewportWidth) const
{
    const int width = unscaledWidth.load();
    return width > 0 ? float (viewportWidth) / float (width) : 1.0f;
}

void KilnAudioProcessorEditor::paintBackgroundLayers (Image& image, float scale)
{
    if (auto* seam = KilnEditorSeams::beforeLayoutPaint.load())
        seam();
    advancedLayout.paintIntoImage (image, scale);
    mainLayout.paintIntoImage (image, scale);
}

void KilnAudioProcessorEditor::showFocusRing (const KilnFocusRingParent::RingSlot& ring)
{
    focusRingParent->updateShownRing (ring);
}

void KilnAudioProcessorEditor::passStarting()
{
    if (auto* seam = KilnEditorSeams::passStarting.load())
        seam (*this);
}

void KilnAudioProcessorEditor::passEnded()
{
    if (auto* seam = KilnEditorSeams::passEnded.load())
        seam (*this);
}

void KilnAudioProcessorEditor::frameDrawn (int width, int height)
{
    if (auto* seam = KilnEditorSeams::frameDrawn.load())
        seam (*this, width, height);
}
} // namespace juce
