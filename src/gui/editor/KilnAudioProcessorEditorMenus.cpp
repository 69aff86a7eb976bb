// The editor's side of the menus: removing MIDI bindings from the stored map,
// and the banner's menu buttons put back when a menu closes.

#include "gui/editor/KilnAudioProcessorEditor.h"

namespace juce
{
void KilnAudioProcessorEditor::midiClearMap (std::vector<std::pair<KilnAudioProcessor::MidiMessageType, int>> keys)
{
    auto& state = processor.getPluginState();
    midiMap = state.getMidiMap();
    for (const auto& key : keys)
        midiMap.erase (key);
    state.setMidiMap (midiMap);
    midiMapHandOver.handOver();
}

void KilnAudioProcessorEditor::resetMenuButtons()
{
    if (bannerToolbar != nullptr)
        bannerToolbar->resetMenuButtons();
}
} // namespace juce
