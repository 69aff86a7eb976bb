// The editor's keyboard focus: the Tab order over the parameter controls,
// and the focused parameter handed to the processor and the sketch host.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/tasks/KilnKeyboardFocusTraverser.h"

namespace juce
{
std::unique_ptr<ComponentTraverser> KilnAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<KilnKeyboardFocusTraverser> (*this, controlRoom.getControls(), advancedPane.isOpen());
}

void KilnAudioProcessorEditor::globalFocusChanged (Component* focused)
{
    int index = -1;
    if (const auto* ring = dynamic_cast<const KilnFocusRing*> (focused))
        if (const auto& slot = ring->getRingData())
            index = slot->load()->index;
    sketchHost.pendingFocusIndex.store (index);
    sketchHost.focusIndexChanged.store (true);
    processor.midiLearnTarget.store (index);
}
} // namespace juce
