#pragma once

// The product's 28 parameters in a bare processor, with a recorder of what
// the host hears from them: the parameter suites and the control suites
// act on the real parameter objects through it.
//
//   swivel_test::ParameterHost processor ({ { KilnParam::MasterPan, 30.0f } });
//   auto& pan = processor.at (KilnParam::MasterPan);
//   pan.beginGesture (KilnAudioParameter::mouseSource);
//   ... processor.host.begins[KilnParam::MasterPan] == 1

#include "processor/parameters/KilnAudioParameter.h"
#include "product/KilnParameterTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace swivel_test
{
/** What the host hears: value changes and gesture begins and ends, per parameter. */
struct HostRecorder : juce::AudioProcessorListener
{
    std::map<int, int> changes, begins, ends;
    std::vector<std::pair<char, int>> events; ///< 'b' begin, 'v' value, 'e' end, with the parameter index

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        ++changes[index];
        events.emplace_back ('v', index);
    }

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        ++begins[index];
        events.emplace_back ('b', index);
    }

    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        ++ends[index];
        events.emplace_back ('e', index);
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

/** A processor that owns the 28 parameters, built as the plug-in builds them. */
class ParameterHost : public juce::AudioProcessor
{
public:
    explicit ParameterHost (std::map<uint32_t, float> initialValues = {})
    {
        for (const auto& info : parameterInfoTable)
        {
            const auto index = static_cast<uint32_t> (info.index);
            const auto initial = initialValues.contains (index) ? initialValues[index] : info.defaultValue;
            auto parameter = std::make_unique<KilnAudioParameter> (
                juce::ParameterID { juce::String (info.index), info.versionHint }, info.name, initial);
            parameters.push_back (parameter.get());
            addParameter (parameter.release());
        }
        addListener (&host);
    }

    ~ParameterHost() override { removeListener (&host); }

    KilnAudioParameter& at (uint32_t index) { return *parameters.at (index); }

    HostRecorder host;

    const juce::String getName() const override { return "host"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

private:
    std::vector<KilnAudioParameter*> parameters;
};
} // namespace swivel_test
