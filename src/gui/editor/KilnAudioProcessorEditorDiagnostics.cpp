// The editor's diagnostics: the information it gathers for the diagnostics
// menu and the full report.

#include "gui/editor/KilnAudioProcessorEditor.h"

#include "gui/editor/menus/KilnDiagnosticsMap.h"
#include "model/presets/KilnPresetController.h"
#include "platform/system/KilnMachineModel.h"
#include "platform/system/KilnOperatingSystem.h"
#include "platform/system/KilnProcessorBrand.h"
#include "product/KilnPluginInfo.h"

namespace
{
/** The machine and the host as the full report names them. */
DiagnosticsFullSources collectDiagnosticsFullSources (juce::KilnAudioProcessorEditor& editor)
{
    DiagnosticsFullSources full;
    const auto hostPath = juce::File::getSpecialLocation (juce::File::hostApplicationPath).getFullPathName();
    full.setting = editor.getMenuActions().buildPresetUrl();
    full.daw = diagnosticsHostName (juce::PluginHostType().getHostDescription(), hostPath);
    full.model = juce::String::fromUTF8 (KilnMachineModel::describe ("/").c_str());
    full.os = juce::String::fromUTF8 (KilnOperatingSystem::describe ("/").c_str());
    full.processor = juce::String::fromUTF8 (KilnProcessorBrand::describe ("/").c_str());
    full.cores = juce::SystemStats::getNumPhysicalCpus();
    full.preferences = diagnosticsPreferencesText (editor.getPreferences());
    return full;
}
} // namespace

// Fills in the sources that are quick to read and leaves the machine and host details to a
// callable. The popup and the full report go through the same steps here; forPopup is only passed
// on.
DiagnosticsInfo buildDiagnosticsMap (juce::KilnAudioProcessorEditor& editor, bool forPopup)
{
    // The cast is not checked at run time, so the editor's processor must be a KilnAudioProcessor.
    auto& processor = *static_cast<juce::KilnAudioProcessor*> (editor.getAudioProcessor());
    DiagnosticsSources sources;
    sources.wrapperType = static_cast<int> (processor.wrapperType);
    sources.version = KilnPluginInfo::get().versionString;
    // Until a tick has taken a host configuration, the field keeps its default value.
    if (editor.hasHostConfiguration())
        sources.hostConfiguration = editor.getHostConfiguration();
    sources.hostScaleFactor = editor.getHostScaleFactor();
    // One flag per entry, in the controller's order. Without a preset controller the list stays
    // empty.
    if (const auto presets = processor.getPresetController())
        for (const auto& entry : presets->getEntries())
            sources.presetKinds.push_back (entry.isUser);
    // Nothing in collectDiagnosticsFullSources runs before this is called. It holds the editor by
    // reference, so it must not be called after the editor is gone.
    sources.full = [&editor] { return collectDiagnosticsFullSources (editor); };
    return buildDiagnosticsMap (sources, forPopup);
}

namespace juce
{
DiagnosticsInfo KilnAudioProcessorEditor::diagnosticsInfo (bool forPopup)
{
    return buildDiagnosticsMap (*this, forPopup);
}
} // namespace juce
