// The sketch in the editor's frame: whether a pass draws it, its two calls on
// either path, the tick's watch for meter blocks that call for a pass, and
// file drops, which only the sketch may take.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/KilnEditorFaults.h"

namespace juce
{
bool KilnAudioProcessorEditor::sketchMayDraw (uint64_t passesBefore) const
{
    return passesBefore > 0 && ! (modalViewer != nullptr && modalViewer->modalShown.load());
}

void KilnAudioProcessorEditor::renderSketch (float deviceScale, bool onGLPath, uint64_t passesBefore)
{
    sketchDrawnThisPass = false;
    if (! sketchMayDraw (passesBefore))
        return;
    KilnSketchAbstract::RenderContext context;
    context.loader = onGLPath ? (Seams::glLoader != nullptr ? Seams::glLoader : &OpenGLHelpers::getExtensionFunction)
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

void KilnAudioProcessorEditor::compositeSketchOnCPUPath (SkCanvas& frame)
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
    return std::exchange (blocksQueuedSeen, queued) != queued;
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
