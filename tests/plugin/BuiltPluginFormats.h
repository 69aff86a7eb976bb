#pragma once

// The built VST3 and LV2 bundles as JUCE's hosting finds them. The bundles'
// paths and the LV2 URI come from compile definitions (SWIVEL_VST3_BUNDLE,
// SWIVEL_LV2_BUNDLE, SWIVEL_LV2_URI).

#include <juce_audio_processors/juce_audio_processors.h>

namespace swivel_test
{
struct FormatCase
{
    const char* formatName;
    const char* bundle;
    const char* identifier; ///< what the format looks plug-ins up by
};

inline const FormatCase builtFormats[] = {
    { "VST3", SWIVEL_VST3_BUNDLE, SWIVEL_VST3_BUNDLE },
    { "LV2", SWIVEL_LV2_BUNDLE, SWIVEL_LV2_URI }, // LV2 names plug-ins by URI, found in searched folders
};

/** Adds JUCE's formats to the manager and the description of the built
    plug-in of `format` to `descriptions` (none when it is not found). */
inline void findBuiltPlugin (juce::AudioPluginFormatManager& formatManager, const FormatCase& format,
                             juce::OwnedArray<juce::PluginDescription>& descriptions)
{
    formatManager.addDefaultFormats();
    for (auto* candidate : formatManager.getFormats())
        if (candidate->getName() == format.formatName)
        {
            const juce::File bundle (format.bundle);
            candidate->searchPathsForPlugins (juce::FileSearchPath (bundle.getParentDirectory().getFullPathName()),
                                              false, false);
            candidate->findAllTypesForFile (descriptions, format.identifier);
        }
}
} // namespace swivel_test
