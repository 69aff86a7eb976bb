/*
 * Gathers facts about the plug-in, its host and its settings into a map from key to display text.
 * buildDiagnosticsMap fills the common entries, adds the host's audio configuration when there is
 * one, and calls for the fuller system details only when the map is not meant for the popup. An
 * entry whose source is absent is left out, so readers of the map have to cope with missing keys.
 * The other functions turn raw indices, paths and preferences into the texts shown.
 */
#include "gui/editor/menus/KilnDiagnosticsMap.h"

#include "gui/editor/menus/KilnPreferenceSelfTest.h"
#include "processor/KilnAudioProcessor.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace
{
using DiagnosticsPrefId = juce::KilnUserPrefs::Prefs;

/** Up to six significant digits, no trailing zeros (printf's %g), in the classic locale. */
juce::String diagnosticsGeneralNumber (double value)
{
    std::ostringstream text;
    // A stream takes on the global locale, which could write a decimal comma; the classic one
    // keeps the point.
    text.imbue (std::locale::classic());
    text << value;
    return text.str();
}

juce::String diagnosticsUnsignedNumber (int64_t value)
{
    // Clamped before the cast: -1 gives "0", where the bare cast would give 18446744073709551615.
    return juce::String (static_cast<juce::uint64> (std::max<int64_t> (value, 0)));
}

void addDiagnosticsHostConfiguration (DiagnosticsInfo& info, const ForgeSketchAudioParams& configuration)
{
    // Given in kHz: 44100 becomes "44.1" and 48000 becomes "48".
    info["sampleRate"] = diagnosticsGeneralNumber (configuration.hostSampleRate / 1000.0);
    info["bufferSize"] = diagnosticsUnsignedNumber (configuration.hostBlockSize);
    info["channels"] = channelLayoutName (configuration.inputLayout) + " -> " + channelLayoutName (configuration.outputLayout);
    info["latency"] = diagnosticsUnsignedNumber (configuration.latencySamples);
}

void addDiagnosticsFullInformation (DiagnosticsInfo& info, const DiagnosticsFullSources& full)
{
    info["daw"] = full.daw;
    // Without a setting the key is left out rather than stored empty.
    if (full.setting)
        info["setting"] = *full.setting;
    info["model"] = full.model;
    info["os"] = full.os;
    info["processor"] = full.processor;
    info["cores"] = juce::String (full.cores);
    info["preferences"] = full.preferences;
}
} // namespace

DiagnosticsInfo buildDiagnosticsMap (const DiagnosticsSources& sources, bool forPopup)
{
    DiagnosticsInfo info;
    info["architecture"] = "x86_64";
    info["version"] = juce::String::fromUTF8 (sources.version.c_str());
    info["format"] = wrapperTypeName (sources.wrapperType);
    if (sources.hostConfiguration)
        addDiagnosticsHostConfiguration (info, *sources.hostConfiguration);
    // Two decimals in every case, so a factor of 1.5 reads "1.50".
    info["scale"] = juce::String (sources.hostScaleFactor, 2);
    // Kind 0 counts as a factory preset and kind 1 as a user preset; another value would show in
    // neither. Kinds 0, 0, 1 give 2 and 1.
    info["numFactoryPresets"] = diagnosticsUnsignedNumber (std::count (sources.presetKinds.begin(), sources.presetKinds.end(), 0));
    info["numUserPresets"] = diagnosticsUnsignedNumber (std::count (sources.presetKinds.begin(), sources.presetKinds.end(), 1));
    info["prefsTest"] = KilnPreferenceSelfTest::run() ? "Passed" : "Failed";
    // sources.full is a callable, so its details are collected at this point and not at all for
    // the popup.
    if (! forPopup && sources.full)
        addDiagnosticsFullInformation (info, sources.full());
    KilnPreferenceSelfTest::synchronise();
    return info;
}

// Shortens the layout's description for display: "5.1 Surround" becomes "5.1".
juce::String channelLayoutName (int layoutIndex)
{
    return juce::KilnAudioProcessor::channelSetForLayoutIndex (layoutIndex)
        .getDescription()
        .replace ("Quadraphonic", "Quad")
        .replace (" Surround", "");
}

juce::String wrapperTypeName (int wrapperType)
{
    // The position in the table is the wrapper type's number, so the order must not change: 2
    // gives "VST3". Numbers outside, such as -1 or 9, give an empty text.
    static const char* const names[] = { "Undefined", "VST", "VST3", "AU", "AUv3", "AAX", "Standalone", "Unity", "LV2" };
    if (wrapperType < 0 || wrapperType >= static_cast<int> (std::size (names)))
        return {};
    return names[wrapperType];
}

juce::String diagnosticsHostName (const juce::String& hostDescription, const juce::String& hostExecutablePath)
{
    if (hostDescription != "Unknown" && hostDescription.isNotEmpty())
        return hostDescription;
    // "/usr/bin/host" gives "host", and a path without a slash is kept whole. An empty path, or
    // one ending in a slash, leaves nothing and falls back to "Unknown".
    const auto fileName = hostExecutablePath.fromLastOccurrenceOf ("/", false, false);
    return fileName.isNotEmpty() ? fileName : juce::String ("Unknown");
}

std::vector<DiagnosticsPrefId> sortPreferenceIdsByName (std::vector<DiagnosticsPrefId> ids, const std::function<std::string (DiagnosticsPrefId)>& nameOf)
{
    std::vector<std::pair<std::string, DiagnosticsPrefId>> named;
    // Each name is fetched once and kept beside its id, so the sort does not call nameOf again at
    // every comparison.
    for (auto id : ids)
        named.emplace_back (nameOf (id), id);
    // Plain byte order, so capitals come before small letters. Stable, so ids with equal names
    // keep the order they came in.
    std::stable_sort (named.begin(), named.end(), [] (const auto& a, const auto& b) { return a.first < b.first; });
    // `named` has one entry per id, so writing back over the by-value copy fills it exactly.
    for (size_t index = 0; index < named.size(); ++index)
        ids[index] = named[index].second;
    return ids;
}

juce::String diagnosticsPreferencesText (const juce::KilnUserPrefs::PrefRegistry& preferences)
{
    const std::vector<DiagnosticsPrefId> listed = { DiagnosticsPrefId::language, DiagnosticsPrefId::alwaysOpenAdvPane, DiagnosticsPrefId::granularity, DiagnosticsPrefId::doubleClickKeyEntry,
                                                    DiagnosticsPrefId::darkMode, DiagnosticsPrefId::metering, DiagnosticsPrefId::scrolling, DiagnosticsPrefId::tooltips,
                                                    DiagnosticsPrefId::hoverMarkers, DiagnosticsPrefId::gpuAcceleration, DiagnosticsPrefId::uiScale };
    const auto sorted = sortPreferenceIdsByName (listed, [&] (DiagnosticsPrefId id) {
        // An id without a registered preference sorts under an empty name, ahead of the named
        // ones, and the loop below then skips it.
        const auto* preference = preferences.get (id);
        return preference != nullptr ? preference->getName() : std::string();
    });
    juce::String text;
    for (auto id : sorted)
        if (const auto* preference = preferences.get (id))
            text += juce::String::fromUTF8 ((preference->getName() + ": " + preference->getCurrentValueText() + "\n").c_str());
    return text;
}
