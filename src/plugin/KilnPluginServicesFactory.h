#pragma once

#include "model/presets/KilnPresetLocations.h"
#include "processor/KilnInstanceServices.h"

#include <optional>

/** Builds each new processor's services: its parameter manager (over the
    processor's undo manager) and its preset controller, with the
    controller's signals connected and the presets of the files at
    `locations` loaded, and the maker of its editor window.

    Connections made here (the processor's construction, message thread):
    - presetAboutToChange and presetChanged to the parameter manager's
      beginStateChange and endStateChange: a preset switch is one undo step;
    - presetRecorded to the plug-in state's setLastPresetRecorded;
    - defaultPresetChanged to the processor's updateParameterDefaultsFromPreset.

    @code
    KilnPluginServicesFactory factory;                  // the current user's files
    auto* processor = new juce::KilnAudioProcessor (&factory);
    @endcode
*/
class KilnPluginServicesFactory final : public KilnInstanceServicesFactory
{
public:
    /** A factory of services reading the current user's preset files, as the
        environment names them when each instance is built. */
    KilnPluginServicesFactory() = default;

    /** A factory of services reading the preset files at fixed places. */
    explicit KilnPluginServicesFactory (KilnPresetLocations presetFiles);

    KilnInstanceServices createServices (juce::KilnAudioProcessor& processor) override;

private:
    std::optional<KilnPresetLocations> fixedLocations;
};
