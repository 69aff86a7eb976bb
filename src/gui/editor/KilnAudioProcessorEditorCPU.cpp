// The editor's path without OpenGL: the same tick hands its trees to the
// frame composed on a thread of its own (KilnEditorCPUFrame), which draws
// from the render pass's background, sketch and scaffolds; the message
// thread shows it.

#include "gui/editor/KilnAudioProcessorEditor.h"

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
    renderPass.repaintBackgroundAtNextPass();
    cpuPath.store (true);
    if (showNotice)
        cpuFrame.getNotice().show (reason, uiScale);
    cpuFrame.startWorker();
    passScheduler.setPassesOwed (firstCPUPasses);
}

void KilnAudioProcessorEditor::paintOverChildren (Graphics& g)
{
    if (cpuPath.load())
        cpuFrame.paint (g);
}
} // namespace juce
