#include "processor/midi/KilnMidiMapSource.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace juce
{
void KilnMidiMapSource::addMidiChanges (const MidiBuffer& midi, uint32_t numSamples,
                                        KilnParameterChanges& changes) noexcept
{
    const bool learning = owner.isMidiLearnActive();
    const int learnTarget = owner.getMidiLearnTarget();
    const int blockLength = static_cast<int> (std::min<uint32_t> (numSamples, INT32_MAX));

    std::optional<KilnMidiEvent> candidate;

    for (const auto metadata : midi)
    {
        const auto event = KilnMidiMapping::decodeMessage (metadata.data, metadata.numBytes,
                                                           metadata.samplePosition, blockLength);
        if (addChange (event, changes))
            continue; // a full list drops the change, never turns it into a binding

        // Only a message that can be bound is worth learning: a clock or
        // sysex message after the controller must not push it out.
        if (learning && learnTarget != -1 && event.type != KilnMidiMessageType::None)
            candidate = event;
    }

    if (candidate && owner.learnMidiBinding (*candidate, learnTarget))
        addChange (*candidate, changes);
}

bool KilnMidiMapSource::addChange (const KilnMidiEvent& event, KilnParameterChanges& changes) const noexcept
{
    const auto change = owner.audioMidiParameterChange (event);
    if (! change)
        return false;
    changes.add (event.samplePosition, change->normalisedValue, change->parameterIndex);
    return true;
}
} // namespace juce
