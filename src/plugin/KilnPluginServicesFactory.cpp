#include "plugin/KilnPluginServicesFactory.h"

#include "model/presets/KilnPresetController.h"
#include "processor/KilnAudioProcessor.h"

#include <utility>

KilnPluginServicesFactory::KilnPluginServicesFactory (KilnPresetLocations presetFiles)
    : fixedLocations (std::move (presetFiles))
{
}

KilnInstanceServices KilnPluginServicesFactory::createServices (juce::KilnAudioProcessor& processor)
{
    auto controller = std::make_shared<KilnPresetController> (
        processor, fixedLocations.value_or (KilnPresetLocations::forCurrentUser()));

    auto& pluginState = processor.getPluginState();
    controller->presetRecorded.connect (&pluginState, &juce::KilnPluginState::setLastPresetRecorded);
    controller->defaultPresetChanged.connect (&processor, &juce::KilnAudioProcessor::updateParameterDefaultsFromPreset);
    controller->registerPresetFiles();

    KilnInstanceServices services;
    services.presetDefaults = controller.get();
    services.presetController = std::move (controller);
    return services;
}
