#pragma once

#include "gui/diagnostics/DiagnosticsInfo.h"
#include "gui/sketch/ForgeSketchAudioParams.h"
#include "model/prefs/KilnUserPrefRegistry.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace juce
{
class KilnAudioProcessorEditor;
}

/** What the diagnostics collect only for the full report (the clipboard
    copy), gathered only when asked for. */
struct DiagnosticsFullSources
{
    juce::String daw;                    ///< the host's name, never a path
    std::optional<juce::String> setting; ///< the settings as a preset URL, when the editor can give one
    juce::String model, os, processor;
    int cores = 0;
    juce::String preferences; ///< diagnosticsPreferencesText
};

/** What the diagnostics information is made of. */
struct DiagnosticsSources
{
    int wrapperType = 0; ///< juce::AudioProcessor::WrapperType
    std::string version;
    std::optional<ForgeSketchAudioParams> hostConfiguration; ///< none before the first one
    float hostScaleFactor = 1.0f;
    std::vector<int32_t> presetKinds; ///< each preset's kind: 0 factory, 1 user
    std::function<DiagnosticsFullSources()> full;
};

/** The diagnostics information from its sources: "architecture",
    "version", "format", the host configuration's "sampleRate" (kHz, up to
    six significant digits), "bufferSize", "channels" and "latency" when
    there is one, "scale" (two decimals), "numFactoryPresets",
    "numUserPresets" and "prefsTest" (KilnPreferenceSelfTest, run for both
    variants); for the full information (`forPopup` false) also "daw",
    "setting" (when given), "model", "os", "processor", "cores" and
    "preferences". Saves the maker-wide preference domain once more at the
    end. Numbers are written the same whatever the C locale.

    Message thread; writes the preference store; never throws from the
    self-test. */
DiagnosticsInfo buildDiagnosticsMap (const DiagnosticsSources& sources, bool forPopup);

/** The diagnostics information of an editor: its processor's wrapper type,
    host configuration copy and presets, its host scale factor, and for the
    full information the host's name, the machine as Linux describes it
    (platform/system: no names of the user or the machine) and the editor's
    preferences. */
DiagnosticsInfo buildDiagnosticsMap (juce::KilnAudioProcessorEditor& editor, bool forPopup);

/** The name of a processor channel layout index (the toolkit's
    description, "Quadraphonic" shortened to "Quad", " Surround" dropped). */
juce::String channelLayoutName (int layoutIndex);

/** The toolkit's name of a plug-in wrapper type; empty for an unknown one. */
juce::String wrapperTypeName (int wrapperType);

/** The host's name: the toolkit's description of it, or, for a host it
    does not know ("Unknown"), the file name of the host's executable
    (never its folders), or "Unknown" without one. */
juce::String diagnosticsHostName (const juce::String& hostDescription, const juce::String& hostExecutablePath);

/** The preference ids in the order their display names sort byte-wise (a
    name `nameOf` gives as empty first); equal names keep their order. */
std::vector<juce::KilnUserPrefs::Prefs> sortPreferenceIdsByName (
    std::vector<juce::KilnUserPrefs::Prefs> ids, const std::function<std::string (juce::KilnUserPrefs::Prefs)>& nameOf);

/** One line "name: value text\n" per preference of the registry, sorted by name. */
juce::String diagnosticsPreferencesText (const juce::KilnUserPrefs::PrefRegistry& preferences);
