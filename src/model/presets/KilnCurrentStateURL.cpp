/*
 * Reads the processor's plain parameter values by index and passes them to KilnPresetURL for
 * encoding.
 */
#include "model/presets/KilnCurrentStateURL.h"

#include "processor/KilnAudioProcessor.h"

KilnPresetURL::ParameterValues captureParameterValues (juce::KilnAudioProcessor& processor)
{
    KilnPresetURL::ParameterValues values {};
    for (size_t index = 0; index < values.size(); ++index)
        values[index] = processor.getKilnParameter (int (index)).getPlainValue();
    return values;
}

juce::String getCurrentStateURL (juce::KilnAudioProcessor& processor)
{
    // Any temporary returned by encode lives until the full expression ends, so c_str() stays
    // valid while fromUTF8 copies it.
    return juce::String::fromUTF8 (KilnPresetURL::encode (captureParameterValues (processor)).c_str());
}

juce::String getCurrentStateQuery (juce::KilnAudioProcessor& processor)
{
    return juce::String::fromUTF8 (KilnPresetURL::encodeQuery (captureParameterValues (processor)).c_str());
}
