// The editor's keyboard focus and MIDI learn: the Tab order over the
// parameter controls, the focused parameter handed to the processor and the
// sketch host, and MIDI-learn mode with its glowing frame.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/tasks/KilnKeyboardFocusTraverser.h"

namespace juce
{
std::unique_ptr<ComponentTraverser> KilnAudioProcessorEditor::createKeyboardFocusTraverser()
{
    return std::make_unique<KilnKeyboardFocusTraverser> (*this, controls, advancedPaneOpen);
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

//==============================================================================
void KilnAudioProcessorEditor::toggleMidiLearn()
{
    midiLearnOn = ! midiLearnOn;
    processor.midiLearnActive.store (midiLearnOn);
    auto& button = bannerToolbar->getItem (ForgeTaskButtonId::MidiLearn);
    if (midiLearnOn)
        button.flash (KilnTextButton::untilStopped);
    else
        button.stopFlash();
    for (const auto& control : controls)
    {
        if (control == nullptr)
            continue;
        control->midiLearnActive = midiLearnOn;
        control->setMouseClickGrabsKeyboardFocus (control->keyboardFocusMode.load() != 1);
        control->updateMouseCursor();
    }
    sketchHost.midiLearnActive.store (midiLearnOn);
    showMidiLearnOverlay (midiLearnOn);
}

void KilnAudioProcessorEditor::showMidiLearnOverlay (bool shown)
{
    if (shown && midiLearnOverlay == nullptr)
    {
        midiLearnOverlay = std::make_shared<KilnMidiLearnOverlay>();
        midiLearnOverlay->setInterceptsMouseClicks (false, false);
        midiLearnOverlay->setWantsKeyboardFocus (false);
        midiLearnOverlay->setBounds (rootLayer.getLocalBounds());
        rootLayer.addAndMakeVisible (*midiLearnOverlay);
    }
    else if (! shown && midiLearnOverlay != nullptr)
    {
        rootLayer.removeChildComponent (midiLearnOverlay.get());
        midiLearnOverlay.reset();
    }
}
} // namespace juce
