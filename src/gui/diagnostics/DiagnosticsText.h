#pragma once

#include "gui/diagnostics/DiagnosticsInfo.h"
#include "gui/diagnostics/DiagnosticsTextRun.h"
#include "processor/KilnCPUUsage.h"

#include <memory>

/** The diagnostics report built from the information and the two live
    load figures, as styled runs.

    The brief variant (`forPopup`, shown in the diagnostics menu) has one
    centred heading "<product> Info", the fields Architecture, Build,
    Channels, DSP Usage, GPU Usage, Format, HiDPI, Latency (when both the
    sample rate and the latency are known), Max Buffer Size and Version,
    and ends with the centred "Click to Copy to Clipboard" without a line
    break. The full variant (the clipboard's) starts with "# <product>
    Info", adds DAW, Presets, Sample Rate and Settings, and the sections
    "### System Info", "### Preferences" and "### Tests". A missing name
    reads "?"; a load figure that is missing or not measured yet reads
    "Loading...".

    Numbers are written and read the same whatever the C locale.

    @code
    DiagnosticsRuns runs;
    buildDiagnosticsText (runs, info, processor.getProcessingUsage(), processor.getRenderUsage(), false);
    juce::SystemClipboard::copyTextToClipboard (joinDiagnosticsRuns (runs));
    @endcode

    Message thread (any thread may call it: the load figures are read
    atomically, each once).
*/
void buildDiagnosticsText (DiagnosticsRuns& runs, DiagnosticsInfo info, const std::shared_ptr<KilnCPUUsage>& dspUsage,
                           const std::shared_ptr<KilnCPUUsage>& gpuUsage, bool forPopup);

/** The DSP load: "Loading..." for a missing record or a value that is
    negative or not finite, else the value with one decimal and "%". */
juce::String diagnosticsDspUsageText (const KilnCPUUsage* usage);

/** The GPU load: "Loading..." as for the DSP load, else "< 1%" below 1,
    else the whole percent (rounded down) and "%". */
juce::String diagnosticsGpuUsageText (const KilnCPUUsage* usage);

/** The latency in ms for a latency in samples and a sample rate in kHz,
    both given as texts: with d = ceil (max (-log10 (ms), 0)) decimals when d
    is above 0, else rounded to the nearest integer (halves away from 0);
    "0" when the result is not a positive finite number. */
juce::String diagnosticsLatencyMilliseconds (const juce::String& latencySamples, const juce::String& sampleRateKHz);
