// The editor's path without OpenGL: the same tick hands its trees to the
// frame composed on a thread of its own (KilnEditorCPUFrame), which draws
// from the same background, sketch and scaffolds through the calls below;
// the message thread shows it.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/window/KilnEditorFaults.h"

namespace juce
{
namespace
{
/** Passes asked for when the path starts: the first frame, and one more. */
constexpr int firstCPUPasses = 2;
} // namespace

void KilnAudioProcessorEditor::drawWithoutOpenGL (const std::string& reason, bool showNotice)
{
    if (cpuPath.load())
        return;
    drawingPathReason = reason;
    if (openGLContext.isAttached())
        openGLContext.detach();
    cpuFrame.updateGeometry (hostScaleFactor);
    backgroundDirty.store (true);
    cpuPath.store (true);
    if (showNotice)
        cpuFrame.getNotice().show (reason, uiScale);
    cpuFrame.startWorker();
    passScheduler.setPassesOwed (firstCPUPasses);
}

//==============================================================================
const KilnDrawTree& KilnAudioProcessorEditor::beginCPUPass()
{
    lastRenderStartNs.store (KilnEditorPassScheduler::steadyClockNs());
    gpuUsage->start();
    runRenderJobs();
    sketchFrame.configure();
    sketchFrame.deliverMeters();
    return drawTreeMailbox.read();
}

bool KilnAudioProcessorEditor::updateCPUBackground (int width, int height, float scale)
{
    const bool dirty = backgroundDirty.exchange (false);
    const auto paintLayers = [this] (Image& image, float imageScale) { paintBackgroundLayers (image, imageScale); };
    bool repainted = false;
    KilnEditorFaults::guard (KilnEditorFaults::Step::layoutPaint, [&] {
        if (background.update (dirty, width, height, scale, paintLayers, nullptr)
            == KilnEditorBackground::Outcome::repainted)
        {
            sketchHost.rebuilt.store (true);
            repainted = true;
        }
    });
    return repainted;
}

void KilnAudioProcessorEditor::showCPUFocusRing (const KilnFocusRingParent::RingSlot& ring)
{
    focusRingParent->updateShownRing (ring);
}

Rectangle<int> KilnAudioProcessorEditor::drawCPUSketch (float deviceScale, uint64_t passesBefore)
{
    sketchFrame.render (deviceScale, nullptr, passesBefore);
    return sketchFrame.redrawOnCPUPath();
}

void KilnAudioProcessorEditor::endCPUPass()
{
    gpuUsage->stop (1, 60.0);
}

void KilnAudioProcessorEditor::paintOverChildren (Graphics& g)
{
    if (cpuPath.load())
        cpuFrame.paint (g);
}
} // namespace juce
