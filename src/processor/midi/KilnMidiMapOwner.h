#pragma once

#include "processor/midi/KilnMidiMap.h"

#include <optional>

/** What a KilnMidiMapSource asks of the processor it serves: the MIDI learn
    state, the change an event causes under the audio thread's map, and the
    binding of a learned event.

    Threads: every call comes from the audio thread; none may allocate (MIDI
    learn's binding aside), lock or throw. */
class KilnMidiMapOwner
{
public:
    virtual ~KilnMidiMapOwner() = default;

    /** True while MIDI learn is switched on. */
    virtual bool isMidiLearnActive() const noexcept = 0;

    /** The parameter a learned binding goes to (the focused control's), -1 for none. */
    virtual int getMidiLearnTarget() const noexcept = 0;

    /** The change the event causes under the audio thread's map, or nothing. */
    virtual std::optional<KilnMidiParameterChange> audioMidiParameterChange (const KilnMidiEvent& event) const noexcept = 0;

    /** Binds the candidate's key to parameter `targetIndex` in the audio
        thread's map and has the map stored; false, changing nothing, when it
        cannot be bound. */
    virtual bool learnMidiBinding (const KilnMidiEvent& candidate, int targetIndex) noexcept = 0;
};
