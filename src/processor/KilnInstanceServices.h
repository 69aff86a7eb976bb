#pragma once

#include "processor/KilnPresetDefaults.h"

#include <memory>

class KilnPresetController;
class KilnParameterManager;

namespace juce
{
class AudioProcessorEditor;
class KilnAudioProcessor;
}

/** The services of one plug-in instance that live in the layers above the
    processor: the undo recorder, the preset catalogue and the editor. The
    processor owns them and hands them out by their own types, which it only
    names; it reads the catalogue through KilnPresetDefaults.

    @see KilnInstanceServicesFactory */
struct KilnInstanceServices
{
    /** Owns the parameter manager; the deleter comes from the layer that knows its type. */
    using ParameterManagerOwner = std::unique_ptr<KilnParameterManager, void (*) (KilnParameterManager*)>;

    /** The parameter manager, built with the processor and its undo manager. */
    ParameterManagerOwner parameterManager { nullptr, nullptr };

    /** The preset controller (shared: the editor keeps one). */
    std::shared_ptr<KilnPresetController> presetController;

    /** The same controller, as the processor reads it. */
    KilnPresetDefaults* presetDefaults = nullptr;

    /** Builds a new editor window for the processor (message thread); null
        when the instance has no editor of its own. */
    using EditorMaker = juce::AudioProcessorEditor* (*) (juce::KilnAudioProcessor& processor);
    EditorMaker editorMaker = nullptr;
};

/** Builds the services of a processor under construction. The processor
    calls it once from its constructor, after its plug-in state and undo
    manager and before its parameters exist; the factory connects the
    services' signals to each other and to the processor and loads the
    presets, so that the parameters can start on the default preset.

    The plug-in's entry point (src/plugin) passes the one implementation; a
    processor built without a factory has no presets. Message thread. */
class KilnInstanceServicesFactory
{
public:
    virtual ~KilnInstanceServicesFactory() = default;

    virtual KilnInstanceServices createServices (juce::KilnAudioProcessor& processor) = 0;
};
