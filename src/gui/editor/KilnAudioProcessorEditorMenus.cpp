// The editor's side of the menus: removing MIDI bindings from the stored map.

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
} // namespace juce
