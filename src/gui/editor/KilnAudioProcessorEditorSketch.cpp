// The file drops onto the editor, which only the sketch may take.

#include "gui/editor/KilnAudioProcessorEditor.h"

namespace juce
{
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
