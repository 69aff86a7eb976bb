#pragma once

#include "gui/editor/tasks/KilnMidiLearnOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace juce
{
class KilnAudioProcessor;
}
class KilnControl;
class KilnSketchPublic;
class KilnTextButton;

/** The editor's MIDI-learn switch: whether learning is on, told to the
    processor, the sketch host, the "MIDI Learn" toolbar button and the
    parameter controls, with the overlay shown while it is on.

    Message thread. */
class KilnEditorMidiLearn
{
public:
    /** The "MIDI Learn" toolbar button, asked for at each switch. */
    using LearnButton = std::function<KilnTextButton&()>;

    /** Every argument must outlive this; `controls` holds parameter i's
        control at position i (null where there is none) and the overlay is
        shown over `overlayParent`. */
    KilnEditorMidiLearn (juce::KilnAudioProcessor& processor, KilnSketchPublic& sketchHost,
                         const std::vector<std::shared_ptr<KilnControl>>& controls, juce::Component& overlayParent,
                         LearnButton learnButton);

    KilnEditorMidiLearn (const KilnEditorMidiLearn&) = delete;
    KilnEditorMidiLearn& operator= (const KilnEditorMidiLearn&) = delete;

    /** Flips MIDI-learn mode: stores it in the processor and the sketch
        host, flashes the "MIDI Learn" button until learning stops, keeps the
        controls from taking values (and from taking the focus on a click
        under double-click key entry) while learning, and shows the
        KilnMidiLearnOverlay over the overlay parent exactly while it is on. */
    void toggleMidiLearn();

    bool isMidiLearnOn() const noexcept { return midiLearnOn; }

    /** The overlay while MIDI learn is on, else null. */
    KilnMidiLearnOverlay* getMidiLearnOverlay() const noexcept { return midiLearnOverlay.get(); }

    /** Fits the overlay, while shown, to the overlay parent's bounds. */
    void fitOverlayToParent();

private:
    void showMidiLearnOverlay (bool shown);

    juce::KilnAudioProcessor& processor;
    KilnSketchPublic& sketchHost;
    const std::vector<std::shared_ptr<KilnControl>>& controls;
    juce::Component& overlayParent;
    LearnButton learnButton;
    bool midiLearnOn = false;
    std::shared_ptr<KilnMidiLearnOverlay> midiLearnOverlay;
};
