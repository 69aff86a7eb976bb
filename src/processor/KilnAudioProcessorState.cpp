// Saved state and MIDI map of KilnAudioProcessor: the host's state blob
// (KilnSavedState), the plug-in state it carries (KilnPluginState), and the
// MIDI map's way from the plug-in state to the audio thread and back from
// MIDI learn.

#include "processor/KilnAudioProcessor.h"

namespace juce
{
namespace
{
/** The processor's parameters answering whether they allow a plain value. */
class ParameterValueCheck final : public KilnMidiValueCheck
{
public:
    explicit ParameterValueCheck (const std::array<KilnAudioParameter*, KilnAudioProcessor::numParameters>& all)
        : parameters (all)
    {
    }

    bool isValueEnabled (uint32_t index, float plainValue) const noexcept override
    {
        if (index >= parameters.size() || parameters[index] == nullptr)
            return false;
        return parameters[index]->isValueEnabled (plainValue);
    }

private:
    const std::array<KilnAudioParameter*, KilnAudioProcessor::numParameters>& parameters;
};
} // namespace

//==============================================================================
void KilnAudioProcessor::getStateInformation (MemoryBlock& destData)
{
    try
    {
        const std::lock_guard<std::recursive_mutex> hostCall (hostCallMutex);

        std::array<float, numParameters> values {};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = parameters[i]->getValue();

        KilnSavedState::write (destData, values, *pluginState.createCopyOfElement());
    }
    catch (...)
    {
        // Out of memory: the host gets the block it passed in, not a crash.
    }
}

void KilnAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    try
    {
        const std::lock_guard<std::recursive_mutex> hostCall (hostCallMutex);

        // A blob that cannot be read changes nothing: the plug-in keeps
        // working with what it has.
        auto contents = KilnSavedState::read (data, sizeInBytes);
        if (! contents)
            return;

        if (contents->pluginState != nullptr)
        {
            // Counted first: a learn job from before this load carries a
            // smaller count and is dropped (see storeLearnedMidiMap).
            adoptedStates.fetch_add (1);
            pluginState.adopt (std::move (contents->pluginState));
            pluginState.announceAdoption(); // the MIDI map goes to the audio thread
        }

        applyLoadedValues (contents->values);
    }
    catch (...)
    {
        // Nothing may escape to the host.
    }
}

void KilnAudioProcessor::applyLoadedValues (const std::array<KilnSavedState::LoadedValue, numParameters>& values)
{
    using Kind = KilnSavedState::LoadedValue::Kind;

    for (size_t i = 0; i < values.size(); ++i)
    {
        auto& parameter = *parameters[i];
        const auto& loaded = values[i];

        // A missing value keeps the current one; a value that is no finite
        // number never reaches the rounding: the parameter takes its default.
        if (loaded.kind == Kind::number)
            parameter.setValue (loaded.normalisedValue);
        else if (loaded.kind == Kind::unreadable)
            parameter.setValue (parameter.getDefaultValue());
        else
            parameter.setValue (parameter.getValue());

        parameter.sendValueChangedMessageToListeners (parameter.getValue());
    }
}

//==============================================================================
std::optional<KilnAudioProcessor::MidiParameterChange>
KilnAudioProcessor::midiParameterChange (const MidiEvent& event, const MidiMap& map) const noexcept
{
    return KilnMidiMapping::parameterChangeForEvent (event, map, ParameterValueCheck (parameters));
}

bool KilnAudioProcessor::learnMidiBinding (const MidiEvent& candidate, int targetIndex) noexcept
{
    try
    {
        if (! KilnMidiMapping::learnBinding (audioMidiMap, candidate, targetIndex))
            return false;
    }
    catch (...)
    {
        return false; // no memory for the new entry
    }

    // A full ring would drop the job: then it is not even built, and the
    // binding works here but is not stored. The job, with its copy of the
    // map, is destroyed on the message thread after it ran.
    if (! asyncQueue.hasRoom())
        return true;

    try
    {
        asyncQueue.push ([this, learned = audioMidiMap, states = audioMidiMapStates] (KilnLockFreeAsyncUpdateQueue*) {
            storeLearnedMidiMap (learned, states);
        });
    }
    catch (...)
    {
    }
    return true;
}

void KilnAudioProcessor::storeLearnedMidiMap (const MidiMap& learned, uint32_t statesAdopted)
{
    {
        const std::lock_guard<std::recursive_mutex> hostCall (hostCallMutex);

        // A state loaded after the map the audio thread learned on replaced
        // that map: the loaded one wins, and the audio thread gets it too.
        if (statesAdopted != adoptedStates.load())
            return;

        pluginState.setMidiMap (learned);
    }
    midiMapChanged();
}

void KilnAudioProcessor::midiMapUpdated()
{
    // The count is read before the map, so it is never newer than the map.
    const auto states = adoptedStates.load();
    handMidiMapToAudioThread (pluginState.getMidiMap(), states);
    midiMapChanged();
}

bool KilnAudioProcessor::handMidiMapToAudioThread (MidiMap map)
{
    return handMidiMapToAudioThread (std::move (map), adoptedStates.load());
}

bool KilnAudioProcessor::handMidiMapToAudioThread (MidiMap map, uint32_t statesAdopted)
{
    // The audio thread swaps maps: the one it gives up stays in the job's
    // capture and is freed on this thread when the job's slot is reused.
    return audioQueue.push ([handedOver = std::move (map), statesAdopted] (KilnAudioProcessor* processor) mutable {
        processor->audioMidiMap.swap (handedOver);
        processor->audioMidiMapStates = statesAdopted;
    });
}
} // namespace juce
