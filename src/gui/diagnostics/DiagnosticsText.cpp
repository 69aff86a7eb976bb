/*
 * Builds the diagnostics text as a list of styled runs, from a map of named values and two usage
 * meters. The small formatters turn loads and latency into text and have a fallback for values
 * that can't be shown. buildDiagnosticsText appends the lines in a fixed order and ends with
 * either a click hint for the popup or the longer system, preferences and tests sections.
 */
#include "gui/diagnostics/DiagnosticsText.h"

#include "gui/diagnostics/KilnBuildIdentifier.h"
#include "product/KilnPluginInfo.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
/** The load to show, or nothing while there is none. */
std::optional<float> shownLoad (const KilnCPUUsage* usage)
{
    if (usage == nullptr)
        return std::nullopt;
    // Loaded once, so the value that is tested is the one returned. The negated comparison also
    // turns away NaN, and infinity is caught by the second test.
    const float value = usage->value.load();
    if (! (value >= 0.0f) || ! std::isfinite (value))
        return std::nullopt;
    return value;
}

/** A number written by the toolkit's own parser, whatever the C locale. */
float numberOfText (const juce::String& text)
{
    // The parser moves the pointer it is given, so it needs a variable of its own and not a
    // temporary.
    auto characters = text.getCharPointer();
    return static_cast<float> (juce::CharacterFunctions::readDoubleValue (characters));
}

juce::String infoValue (const DiagnosticsInfo& info, const std::string& name)
{
    const auto found = info.find (name);
    // A missing name shows as a question mark, so its line still appears; a missing scale reads
    // "?x".
    return found != info.end() ? found->second : juce::String ("?");
}

void appendLatencyLine (DiagnosticsRuns& runs, const DiagnosticsInfo& info)
{
    // Unlike the other fields, the whole line is left out unless both values are present. This
    // also ensures that the at() calls below find their entries.
    if (info.count ("sampleRate") == 0 || info.count ("latency") == 0)
        return;
    const auto& latency = info.at ("latency");
    runs.push_back ({ "Latency: ", DiagnosticsTextStyles::base() });
    runs.push_back ({ latency, DiagnosticsTextStyles::value() });
    runs.push_back ({ " (" + diagnosticsLatencyMilliseconds (latency, info.at ("sampleRate")) + " ms)",
                      DiagnosticsTextStyles::note() });
    appendDiagnosticsLineBreak (runs);
}

void appendClickLine (DiagnosticsRuns& runs)
{
    auto style = DiagnosticsTextStyles::note();
    // DiagnosticsParagraphs starts a new paragraph where the justification changes, so this line
    // stands apart when the runs before it use another one.
    style.justification = 1;
    runs.push_back ({ "Click to Copy to Clipboard", style });
}

void appendFullSections (DiagnosticsRuns& runs, const DiagnosticsInfo& info)
{
    appendDiagnosticsField (runs, "Sample Rate: ", infoValue (info, "sampleRate") + " kHz");
    appendDiagnosticsField (runs, "Settings: ", infoValue (info, "setting"));
    appendDiagnosticsLineBreak (runs);
    appendDiagnosticsHeading (runs, "### System Info");
    appendDiagnosticsField (runs, "Model: ", infoValue (info, "model"));
    appendDiagnosticsField (runs, "OS: ", infoValue (info, "os"));
    appendDiagnosticsField (runs, "Processor: ", infoValue (info, "processor"));
    appendDiagnosticsField (runs, "Processor Cores: ", infoValue (info, "cores"));
    appendDiagnosticsLineBreak (runs);
    appendDiagnosticsHeading (runs, "### Preferences");
    // Added as it stands, without a label, because the heading above already names it.
    runs.push_back ({ infoValue (info, "preferences"), DiagnosticsTextStyles::base() });
    appendDiagnosticsLineBreak (runs);
    appendDiagnosticsHeading (runs, "### Tests");
    appendDiagnosticsField (runs, "Prefs Test: ", infoValue (info, "prefsTest"));
}
} // namespace

juce::String diagnosticsDspUsageText (const KilnCPUUsage* usage)
{
    const auto load = shownLoad (usage);
    // One decimal is kept, so 12.34 reads "12.3%".
    return load ? juce::String (*load, 1) + "%" : juce::String ("Loading...");
}

juce::String diagnosticsGpuUsageText (const KilnCPUUsage* usage)
{
    const auto load = shownLoad (usage);
    if (! load)
        return "Loading...";
    // Rounded down to a whole percent: 7.9 reads "7%", and anything below 1, including 0, reads "<
    // 1%".
    const float whole = std::floor (*load);
    return whole < 1.0f ? juce::String ("< 1%") : juce::String (static_cast<int64_t> (whole)) + "%";
}

juce::String diagnosticsLatencyMilliseconds (const juce::String& latencySamples, const juce::String& sampleRateKHz)
{
    // Samples divided by kHz are already milliseconds, so no factor of 1000 is needed: 512 samples
    // at 48 kHz give about 10.67.
    const float ms = numberOfText (latencySamples) / numberOfText (sampleRateKHz);
    // A rate of 0 makes the division infinite or NaN; both end here as "0", as do zero and
    // negative results.
    if (! (ms > 0.0f) || ! std::isfinite (ms))
        return "0";
    // Gives just enough decimals to reach the first digit that isn't zero: 0.5 needs 1 and 0.02
    // needs 2. From 1 ms upwards none are used, so 10.67 is rounded to "11".
    const int decimals = static_cast<int> (std::ceil (std::max (-std::log10 (ms), 0.0f)));
    if (decimals > 0)
        return juce::String (ms, decimals);
    return juce::String (static_cast<int64_t> (std::llround (ms)));
}

// Appends to the runs without clearing them, so a caller that reuses a list must empty it first.
// Either usage pointer may be null, which reads "Loading...".
void buildDiagnosticsText (DiagnosticsRuns& runs, DiagnosticsInfo info, const std::shared_ptr<KilnCPUUsage>& dspUsage,
                           const std::shared_ptr<KilnCPUUsage>& gpuUsage, bool forPopup)
{
    const auto dspText = diagnosticsDspUsageText (dspUsage.get());
    const auto gpuText = diagnosticsGpuUsageText (gpuUsage.get());
    const auto productName = juce::String::fromUTF8 (KilnPluginInfo::get().productName.c_str());

    // The "# " mark is a heading prefix for the full text; the popup shows the plain title. The
    // popup also leaves out the DAW and preset lines below.
    appendDiagnosticsHeading (runs, (forPopup ? "" : "# ") + productName + " Info");
    appendDiagnosticsField (runs, "Architecture: ", infoValue (info, "architecture"));
    appendDiagnosticsField (runs, "Build: ", kilnBuildIdentifier());
    appendDiagnosticsField (runs, "Channels: ", infoValue (info, "channels"));
    appendDiagnosticsField (runs, "DSP Usage: ", dspText);
    appendDiagnosticsField (runs, "GPU Usage: ", gpuText);
    if (! forPopup)
        appendDiagnosticsField (runs, "DAW: ", infoValue (info, "daw"));
    appendDiagnosticsField (runs, "Format: ", infoValue (info, "format"));
    appendDiagnosticsField (runs, "HiDPI: ", infoValue (info, "scale") + "x");
    appendLatencyLine (runs, info);
    appendDiagnosticsField (runs, "Max Buffer Size: ", infoValue (info, "bufferSize"));
    if (! forPopup)
        appendDiagnosticsField (runs, "Presets: ",
                                infoValue (info, "numFactoryPresets") + " (Factory), " + infoValue (info, "numUserPresets")
                                    + " (User)");
    appendDiagnosticsField (runs, "Version: ", infoValue (info, "version"));
    if (forPopup)
        appendClickLine (runs);
    else
        appendFullSections (runs, info);
}
