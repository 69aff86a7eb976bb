// The sketch in the editor's frame: whether a pass draws it, its calls on
// either path, the tick's watch for meter blocks and owed frames that call
// for a pass, and file drops, which only the sketch may take.

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "gui/editor/KilnEditorSeams.h"

#include "gui/editor/window/KilnEditorFaults.h"

namespace juce
{
namespace
{
/** The sketch's full redraw comes once a second. */
constexpr int64_t fullRedrawSpacingNs = 1'000'000'000;
} // namespace

bool KilnAudioProcessorEditor::sketchMayDraw (uint64_t passesBefore) const
{
    return passesBefore > 0 && ! (modalStack != nullptr && modalStack->isModalShown());
}

void KilnAudioProcessorEditor::renderSketch (float deviceScale, bool onGLPath, uint64_t passesBefore)
{
    sketchDrawnThisPass = false;
    if (! sketchMayDraw (passesBefore))
        return;
    KilnSketchAbstract::RenderContext context;
    context.loader = onGLPath ? (KilnEditorSeams::glLoader != nullptr ? KilnEditorSeams::glLoader : &OpenGLHelpers::getExtensionFunction)
                              : nullptr;
    context.renderingScale = deviceScale;
    sketchDrawnThisPass = KilnEditorFaults::guard (KilnEditorFaults::Step::sketch,
                                                   [&] { sketchHost.renderSketch (context); });
}

void KilnAudioProcessorEditor::compositeSketchOnGLPath()
{
    if (sketchDrawnThisPass)
        KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.compositeSketch(); });
}

void KilnAudioProcessorEditor::compositeCPUSketch (SkCanvas& frame)
{
    if (sketchDrawnThisPass)
        KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.compositeSketch (frame); });
}

bool KilnAudioProcessorEditor::meterBlocksArrived()
{
    const auto transport = tickMeterTransport.lock();
    if (transport == nullptr)
        return false;
    const auto queued = transport->getBlocksQueued();
    if (std::exchange (blocksQueuedSeen, queued) == queued)
        return false;
    // Quiet blocks that would leave the resting picture as it is are
    // dropped here, so that they need no pass.
    return ! (sketchHost.isMeterPictureAtRest() && transport->dropQuietPending (sketchHost.getQuietMeterLevel()));
}

bool KilnAudioProcessorEditor::sketchOwesAFrame() const
{
    if (modalStack != nullptr && modalStack->isModalShown())
        return false;
    if (sketchAwaited.load())
        return true;
    switch (sketchHost.getOwedFrame())
    {
        case KilnSketchAbstract::OwedFrame::now: return true;
        case KilnSketchAbstract::OwedFrame::atFullRedraw:
            return KilnEditorPassScheduler::steadyClockNs() - lastRenderStartNs.load() >= fullRedrawSpacingNs;
        case KilnSketchAbstract::OwedFrame::none: break;
    }
    return false;
}

Rectangle<int> KilnAudioProcessorEditor::redrawSketchOnCPUPath()
{
    std::vector<KilnRectF> areas;
    if (sketchDrawnThisPass)
        KilnEditorFaults::guard (KilnEditorFaults::Step::sketch, [&] { sketchHost.redrawSketch (areas); });
    Rectangle<int> changed;
    for (const auto& area : areas)
    {
        const auto pixels = Rectangle<float> (area.x, area.y, area.width, area.height).getSmallestIntegerContainer();
        changed = changed.isEmpty() ? pixels : changed.getUnion (pixels);
    }
    return changed;
}

bool KilnAudioProcessorEditor::isInterestedInFileDrag (const StringArray& files)
{
    return files.size() == 1 && sketchHost.isInterestedInFileDrag (files);
}

void KilnAudioProcessorEditor::filesDropped (const StringArray& files, int x, int y)
{
    if (! files.isEmpty())
        sketchHost.filesDropped (files, x, y);
}
} // namespace juce
