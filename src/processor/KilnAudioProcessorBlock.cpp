// Block processing of KilnAudioProcessor: the audio thread's side of the
// processor (jobs for the audio thread, MIDI-driven parameter changes that
// split the block, values and transport for the engine, host bypass, the
// processing load, and telling the host about MIDI-driven changes).

#include "processor/KilnAudioProcessor.h"

#include "dsp/host/LYRPublicDSP.h"
#include "product/KilnParameterTable.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace juce
{
namespace
{

bool forwardsPreviousValue (int index)
{
    return parameterInfoTable.at (size_t (index)).forwardPreviousValue != 0;
}
}

//==============================================================================
void KilnAudioProcessor::processBlock (AudioBuffer<float>& buffer, MidiBuffer& midi)
{
    processBlockInternal (buffer, midi, active);
}

void KilnAudioProcessor::processBlockBypassed (AudioBuffer<float>& buffer, MidiBuffer& midi)
{
    processBlockInternal (buffer, midi, hostBypassed);
}

void KilnAudioProcessor::setMidiChangeSource (KilnMidiChangeSource* source) noexcept
{
    midiChangeSource.store (source, std::memory_order_release);
}

void KilnAudioProcessor::processBlockInternal (AudioBuffer<float>& buffer, MidiBuffer& midi, BypassState state)
{
    drainAudioQueue();

    const auto numSamples = uint32_t (std::max (buffer.getNumSamples(), 0));
    auto* host = activeEngineHost.load (std::memory_order_acquire);
    if (host == nullptr || blockBuffers == nullptr)
    {
        // No engine (not prepared yet, or the configuration was refused):
        // silence, never the stale or uninitialised content of output
        // channels the host gave no input for.
        buffer.clear();
        return;
    }

    blockChanges.clear();
    if (auto* source = midiChangeSource.load (std::memory_order_acquire))
        source->addMidiChanges (midi, numSamples, blockChanges);

    bypassState.set (state);

    hostData.read (getPlayHead());
    hostData.postToEditor (host->getEngine()->isPlaying(), editorTimerQueue, editorRenderQueue);

    if (numSamples > 0)
    {
        processingUsage->start();
        runSubBlocks (*host, buffer, numSamples);
        processingUsage->stop (numSamples, host->getHostConfig().sampleRate);
        clearChannelsBeyondOutput (buffer);
    }

    notifyHostOfMidiChanges();
}

void KilnAudioProcessor::runSubBlocks (LYRPublicDSP& host, AudioBuffer<float>& buffer, uint32_t numSamples)
{
    // The engine host's buffers hold one prepared block: a longer block is
    // processed in pieces of at most that size, and the pieces' boundaries
    // split it as MIDI-driven changes do. Each sub-block is read from and
    // written to the host's buffer in place.
    const auto& config = host.getHostConfig();
    const auto maxLength = uint32_t (config.blockSize);
    auto& dsp = *host.getEngine();
    const bool bypassChanged = bypassState.get() != valuesBypassState;
    valuesBypassState = bypassState.get();
    bool allValues = engineNeedsAllValues.exchange (false, std::memory_order_acq_rel) || bypassChanged;

    blockChanges.forEachSubBlock (numSamples, maxLength, [&] (const ParameterChanges::SubBlock& sub) {
        for (const auto& change : sub.changes)
            if (change.parameterIndex < uint32_t (numParameters))
                parameters[change.parameterIndex]->setValue (change.normalisedValue);

        prepareValuesForEngine (config, allValues);
        allValues = false;
        if (bypassState.get() == hostBypassed)
        {
            // The host bypasses us: the engine host crossfades to its own
            // latency-compensated bypass; the parameter itself stays as it is.
            currentValues[LYRPublicDSP::masterOnOff].set (0.0f);
            previousValues[LYRPublicDSP::masterOnOff].invalidate();
            preparedIndices |= uint32_t { 1 } << LYRPublicDSP::masterOnOff;
        }

        hostData.forSubBlock (sub.start, config.sampleRate).handTo (host);
        handPreparedValuesToEngine (dsp);

        pointViewsAt (buffer, sub.start);
        host.process (blockBuffers->inputView, blockBuffers->outputView, sub.length(), false);
    });
}

void KilnAudioProcessor::prepareValuesForEngine (const LYRAbstractDSP::HostConfig& config, bool all) noexcept
{
    // One check when nothing changed; otherwise only the values of the
    // parameters marked as changed (all of them for a new engine or a change
    // of the host bypass).
    const uint32_t marked = valueChanges.takeChanged();
    if (marked == 0 && ! all)
        return;

    const bool monoToStereo = config.numInputChannels == 1 && config.numOutputChannels == 2;

    for (uint32_t bits = (all ? ~uint32_t { 0 } : marked) & allParameterBits; bits != 0; bits &= bits - 1)
    {
        const int i = std::countr_zero (bits);
        auto& parameter = *parameters[size_t (i)];
        if (! parameter.takeAudioChange() && ! all)
            continue;
        if (forwardsPreviousValue (i))
            previousValues[size_t (i)].set (parameter.takePreviousValueForAudio());
        currentValues[size_t (i)].set (i == KilnParam::LevelPanMode && monoToStereo ? 0.0f : parameter.getValueForAudio());
        preparedIndices |= uint32_t { 1 } << i;
    }
}

void KilnAudioProcessor::handPreparedValuesToEngine (LYRAbstractDSP& dsp) noexcept
{
    for (uint32_t bits = std::exchange (preparedIndices, 0); bits != 0; bits &= bits - 1)
    {
        const auto i = size_t (std::countr_zero (bits));
        auto& previous = previousValues[i];
        auto& current = currentValues[i];
        if (previous.isValid() && current.isValid() && previous.get() != current.get())
            dsp.setParameter (unsigned (i), previous.get(), LYRAbstractDSP::Snap::no);
        if (current.isValid())
            dsp.setParameter (unsigned (i), current.get(), LYRAbstractDSP::Snap::no);
        previous.invalidate();
        current.invalidate();
    }
}

//==============================================================================
void KilnAudioProcessor::pointViewsAt (AudioBuffer<float>& buffer, uint32_t start) noexcept
{
    // The engine host reads the host's samples straight from its buffer: it
    // copies a piece's input before it writes that piece's output, so the
    // views may share the channels. Bus channels the buffer lacks are null
    // (silent input, output dropped).
    const auto point = [&buffer, start] (LYRChannelArray<float>& view, int busChannels) {
        const auto channels = uint32_t (std::max (std::min (busChannels, buffer.getNumChannels()), 0));
        for (uint32_t c = 0; c < view.getNumChannels(); ++c)
            view.setChannelPointer (c, c < channels ? buffer.getWritePointer (int (c), int (start)) : nullptr);
    };
    point (blockBuffers->inputView, getMainBusNumInputChannels());
    point (blockBuffers->outputView, getMainBusNumOutputChannels());
}

void KilnAudioProcessor::clearChannelsBeyondOutput (AudioBuffer<float>& buffer) noexcept
{
    const int written = std::min (getMainBusNumOutputChannels(), int (blockBuffers->outputView.getNumChannels()));
    for (int c = std::max (written, 0); c < buffer.getNumChannels(); ++c)
        buffer.clear (c, 0, buffer.getNumSamples());
}

//==============================================================================
void KilnAudioProcessor::notifyHostOfMidiChanges()
{
    bool anyChanged = false;
    for (const auto& change : blockChanges.getChanges())
    {
        if (change.parameterIndex >= uint32_t (numParameters))
            continue;
        parameters[change.parameterIndex]->markMidiChangePending();
        anyChanged = true;
    }

    // A full ring drops the job; the marks stay and go with the next one.
    if (anyChanged)
        asyncQueue.push ([this] (KilnLockFreeAsyncUpdateQueue*) { sendMidiChangesToHost(); });
}

void KilnAudioProcessor::sendMidiChangesToHost()
{
    // Inside a gesture, so that hosts which record automation only while a
    // control is touched record it: begin, value, end.
    for (auto* parameter : parameters)
    {
        if (! parameter->takeMidiChangePending())
            continue;
        parameter->beginGesture (KilnAudioParameter::programmaticSource);
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
        parameter->endGesture (KilnAudioParameter::programmaticSource);
    }
}
} // namespace juce
