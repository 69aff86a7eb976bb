/*
 * Switches MIDI learn on and off for the editor. One toggle flips the flag kept here, hands the
 * new value to the processor, the toolbar button, the controls and the sketch host, and ends by
 * creating or destroying the overlay. The overlay exists just while learning is on, so its pointer
 * also tells the resize code whether there is anything to fit.
 */
#include "gui/editor/tasks/KilnEditorMidiLearn.h"

#include "gui/controls/base/KilnControl.h"
#include "gui/controls/button/KilnTextButton.h"
#include "gui/sketch/host/KilnSketchPublic.h"
#include "processor/KilnAudioProcessor.h"

#include <utility>

KilnEditorMidiLearn::KilnEditorMidiLearn (juce::KilnAudioProcessor& owner, KilnSketchPublic& host,
                                          const std::vector<std::shared_ptr<KilnControl>>& parameterControls,
                                          juce::Component& parent, LearnButton button)
    : processor (owner), sketchHost (host), controls (parameterControls), overlayParent (parent), learnButton (std::move (button))
{
}

void KilnEditorMidiLearn::toggleMidiLearn()
{
    midiLearnOn = ! midiLearnOn;
    processor.midiLearnActive.store (midiLearnOn);
    auto& button = learnButton();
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
        // JUCE looks up a component's cursor again on this call, so it follows the change of the
        // control's flag.
        control->updateMouseCursor();
    }
    sketchHost.midiLearnActive.store (midiLearnOn);
    showMidiLearnOverlay (midiLearnOn);
}

void KilnEditorMidiLearn::fitOverlayToParent()
{
    // A resize while learning is off needs no record, because a new overlay takes the parent's
    // bounds when it is created.
    if (midiLearnOverlay != nullptr)
        midiLearnOverlay->setBounds (overlayParent.getLocalBounds());
}

void KilnEditorMidiLearn::showMidiLearnOverlay (bool shown)
{
    if (shown && midiLearnOverlay == nullptr)
    {
        midiLearnOverlay = std::make_shared<KilnMidiLearnOverlay>();
        // The overlay covers the whole parent, so clicks have to fall through it to reach the
        // controls being learned.
        midiLearnOverlay->setInterceptsMouseClicks (false, false);
        midiLearnOverlay->setWantsKeyboardFocus (false);
        midiLearnOverlay->setBounds (overlayParent.getLocalBounds());
        overlayParent.addAndMakeVisible (*midiLearnOverlay);
    }
    else if (! shown && midiLearnOverlay != nullptr)
    {
        // The parent holds a plain pointer and no ownership, so the overlay leaves it before the
        // reference here is dropped.
        overlayParent.removeChildComponent (midiLearnOverlay.get());
        midiLearnOverlay.reset();
    }
}
