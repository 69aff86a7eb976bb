#pragma once

// A processor with its parameter manager and preset controller, wired as the
// plug-in wires them, over preset files a test writes; it records the
// controller's signals and the re-broadcast parameter changes as text.

#include "model/presets/KilnPresetController.h"
#include "model/undo/KilnParameterManager.h"
#include "processor/KilnAudioProcessor.h"

#include "support/PresetFixtures.h"

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace swivel_test
{
struct WiredPresetInstance
{
    /** Writes the documents given (a null document: no file), then builds
        and loads. */
    explicit WiredPresetInstance (const json& userDocument, const json& factoryDocument = nullptr)
    {
        if (! userDocument.is_null())
            files.writeUserDocument (userDocument);
        if (! factoryDocument.is_null())
            files.writeFactoryDocument (factoryDocument);

        controller = std::make_shared<KilnPresetController> (processor, files.locations());
        manager.setPresetController (controller);
        controller->presetAboutToChange.connect (&manager, &KilnParameterManager::beginStateChange);
        controller->presetChanged.connect (&manager, &KilnParameterManager::endStateChange);
        controller->presetRecorded.connect (&processor.getPluginState(), &juce::KilnPluginState::setLastPresetRecorded);
        controller->registerPresetFiles();
        record();
    }

    /** Records the controller's signals and the parameter changes from now on. */
    void record()
    {
        auto& c = *controller;
        c.sectionOpened.connect ([this] (unsigned int s) { heard.push_back ("opened " + std::to_string (s)); });
        c.presetAboutToChange.connect ([this] (juce::String u) { heard.push_back ("aboutToChange " + u.toStdString()); });
        c.modifiedChanged.connect ([this] (bool m) { heard.push_back (m ? "modified" : "unmodified"); });
        c.presetNameChanged.connect ([this] (const juce::String& n, bool fresh) {
            heard.push_back ("name " + n.toStdString() + (fresh ? "" : " restored"));
        });
        c.presetRecorded.connect ([this] (const juce::String& u) { heard.push_back ("recorded " + u.toStdString()); });
        c.presetIndexChanged.connect ([this] (unsigned int i) { heard.push_back ("index " + std::to_string (i)); });
        c.presetChanged.connect ([this] (juce::String u) { heard.push_back ("changed " + u.toStdString()); });
        c.presetsReloaded.connect ([this] { heard.push_back ("reloaded"); });
        c.defaultPresetChanged.connect ([this] { heard.push_back ("defaultChanged"); });
        manager.parameterValueChanged.connect ([this] (int i, float) { heard.push_back ("value " + std::to_string (i)); });
    }

    /** The plain values of the parameters, in the given order, joined by blanks. */
    std::string values (std::initializer_list<int> indices)
    {
        std::ostringstream text;
        const char* separator = "";
        for (int i : indices)
        {
            text << separator << processor.getKilnParameter (i).getPlainValue();
            separator = " ";
        }
        return text.str();
    }

    PresetFiles files;
    juce::ScopedJuceInitialiser_GUI juceInit;
    juce::KilnAudioProcessor processor;
    KilnParameterManager manager { processor, processor.getUndoManager() };
    std::shared_ptr<KilnPresetController> controller;
    std::vector<std::string> heard;
};
} // namespace swivel_test
