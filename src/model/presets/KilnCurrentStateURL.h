#pragma once

#include "model/presets/KilnPresetURL.h"

#include <juce_core/juce_core.h>

namespace juce
{
class KilnAudioProcessor;
}

/** The 28 current plain values of a processor's parameters, each read
    through the parameter's plain-value getter. Message thread. */
KilnPresetURL::ParameterValues captureParameterValues (juce::KilnAudioProcessor& processor);

/** The preset URL of a processor's current state:
    KilnPresetURL::encode (captureParameterValues (processor)). */
juce::String getCurrentStateURL (juce::KilnAudioProcessor& processor);

/** The query part of getCurrentStateURL ("?" and the pairs, or empty). */
juce::String getCurrentStateQuery (juce::KilnAudioProcessor& processor);
