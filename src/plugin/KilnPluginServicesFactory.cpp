/*
 * Creates the parameter manager and preset controller for one processor, wires their signals
 * together and returns them in a bundle. The manager comes first because the controller's signals
 * are connected to it, and the preset files are registered last.
 */
#include "plugin/KilnPluginServicesFactory.h"

#include "gui/editor/KilnAudioProcessorEditor.h"
#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "processor/KilnAudioProcessor.h"

#include <utility>

KilnPluginServicesFactory::KilnPluginServicesFactory (KilnPresetLocations presetFiles)
    : fixedLocations (std::move (presetFiles))
{
}

namespace
{
// Passed to the owner as its deleter, so deletion happens here, where the manager's full type is
// known.
void deleteParameterManager (KilnParameterManager* manager)
{
    delete manager;
}

juce::AudioProcessorEditor* makeEditor (juce::KilnAudioProcessor& processor)
{
    return new juce::KilnAudioProcessorEditor (processor);
}
} // namespace

KilnInstanceServices KilnPluginServicesFactory::createServices (juce::KilnAudioProcessor& processor)
{
    KilnInstanceServices services;
    services.parameterManager = KilnInstanceServices::ParameterManagerOwner (
        new KilnParameterManager (processor, processor.getUndoManager()), &deleteParameterManager);
    auto& manager = *services.parameterManager;

    // Without fixed locations the user's folders are looked up anew for each instance. value_or
    // evaluates its argument even when fixed ones exist.
    auto controller = std::make_shared<KilnPresetController> (
        processor, fixedLocations.value_or (KilnPresetLocations::forCurrentUser()));
    manager.setPresetController (controller);

    // A preset switch becomes one undo step.
    controller->presetAboutToChange.connect (&manager, &KilnParameterManager::beginStateChange);
    controller->presetChanged.connect (&manager, &KilnParameterManager::endStateChange);
    auto& pluginState = processor.getPluginState();
    controller->presetRecorded.connect (&pluginState, &juce::KilnPluginState::setLastPresetRecorded);
    controller->defaultPresetChanged.connect (&processor, &juce::KilnAudioProcessor::updateParameterDefaultsFromPreset);
    // Comes after the connections so that signals raised while registering reach their receivers.
    controller->registerPresetFiles();

    services.editorMaker = &makeEditor;
    // Taken before the move below, which leaves controller empty. It points at the same object
    // that presetController holds.
    services.presetDefaults = controller.get();
    services.presetController = std::move (controller);
    return services;
}
