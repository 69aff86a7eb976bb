// The plug-in's entry point: JUCE's format wrappers call createPluginFilter
// once per instance and own what it returns.

#include "plugin/KilnPluginServicesFactory.h"
#include "processor/KilnAudioProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    KilnPluginServicesFactory services;
    return new juce::KilnAudioProcessor (&services);
}
