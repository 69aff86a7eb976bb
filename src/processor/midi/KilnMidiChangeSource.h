#pragma once

#include "processor/midi/KilnParameterChanges.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

/** Where block processing gets the parameter changes a block's MIDI causes.

    Once per block, before the block is split, the processor hands the block's
    MIDI to its source, which adds one change per mapped event at the event's
    sample position (clamped into the block) and may learn new bindings. The
    processor then splits the block at those positions, so each change takes
    effect at its sample, and afterwards tells the host about every parameter
    that was changed.

    The MIDI map is the processor's source; tests put a stand-in in its place
    (KilnAudioProcessor::setMidiChangeSource).

    Threads: addMidiChanges() runs on the audio thread and must not lock or
    throw; it should not allocate. */
class KilnMidiChangeSource
{
public:
    virtual ~KilnMidiChangeSource() = default;

    /** Adds the changes `midi` causes to `changes` (which holds none yet).
        @param midi        the block's MIDI, read only
        @param numSamples  the block's length; events at or beyond it count as
                           its last sample
        @param changes     where the changes go (KilnParameterChanges::add) */
    virtual void addMidiChanges (const juce::MidiBuffer& midi, uint32_t numSamples,
                                 KilnParameterChanges& changes) noexcept = 0;
};
