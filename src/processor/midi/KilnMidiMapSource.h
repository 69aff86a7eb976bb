#pragma once

#include "processor/midi/KilnMidiChangeSource.h"
#include "processor/midi/KilnMidiMap.h"
#include "processor/midi/KilnMidiMapOwner.h"

namespace juce
{
/** The processor's own source of MIDI-driven parameter changes: its MIDI map,
    and MIDI learn. The processor serves it as its KilnMidiMapOwner.

    For each message of the block, in buffer order, it decodes the message
    (KilnMidiMapping::decodeMessage) and, when the audio thread's map binds it
    to a parameter that allows the value, adds the change at the message's
    position. While MIDI learn is on and a control has the keyboard focus
    (`midiLearnActive`, `midiLearnTarget`), the last bindable message that
    changed nothing becomes the learn candidate: after the loop it is bound to
    the focused parameter (KilnMidiMapOwner::learnMidiBinding) and applied at
    once, so the control that was just learned moves in this very block.

    @code
    processor.setMidiChangeSource (&midiMapSource); // the processor does this itself
    @endcode

    Threads: addMidiChanges() on the audio thread. It allocates only when it
    learns a binding (the map's new entry and the copy sent to the message
    thread), and never throws.
*/
class KilnMidiMapSource final : public KilnMidiChangeSource
{
public:
    explicit KilnMidiMapSource (KilnMidiMapOwner& ownerToServe) : owner (ownerToServe) {}

    void addMidiChanges (const MidiBuffer& midi, uint32_t numSamples, KilnParameterChanges& changes) noexcept override;

private:
    /** Adds the change the event causes (a full list drops it); false when it causes none. */
    bool addChange (const KilnMidiEvent& event, KilnParameterChanges& changes) const noexcept;

    KilnMidiMapOwner& owner;
};
} // namespace juce
