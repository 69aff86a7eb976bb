/*
 * Builds the report's runs one push at a time and joins them back into plain text. A field becomes
 * three runs, so "Build: " and "7" join as "Build: 7\n"; nothing is put between runs, so a label
 * must carry its own separator.
 */
#include "gui/diagnostics/DiagnosticsTextRun.h"

namespace DiagnosticsTextStyles
{
namespace
{
// The four styles differ just in font id and justification; colour, outline and size are fixed
// here, so a change reaches them all.
KilnTextStyle reportStyle (int32_t fontId, int32_t justification)
{
    return KilnTextStyle (fontId, 0xFF000000, justification, 0xFF111111, 0, 14.0f);
}
} // namespace

KilnTextStyle base() { return reportStyle (0, 0); }
KilnTextStyle heading() { return reportStyle (1, 1); }
KilnTextStyle value() { return reportStyle (2, 0); }
KilnTextStyle note() { return reportStyle (1, 0); }
} // namespace DiagnosticsTextStyles

void appendDiagnosticsHeading (DiagnosticsRuns& runs, const juce::String& text)
{
    runs.push_back ({ text + "\n", DiagnosticsTextStyles::heading() });
}

void appendDiagnosticsField (DiagnosticsRuns& runs, const juce::String& label, const juce::String& value)
{
    runs.push_back ({ label, DiagnosticsTextStyles::base() });
    runs.push_back ({ value, DiagnosticsTextStyles::value() });
    appendDiagnosticsLineBreak (runs);
}

void appendDiagnosticsLineBreak (DiagnosticsRuns& runs)
{
    runs.push_back ({ "\n", DiagnosticsTextStyles::base() });
}

juce::String joinDiagnosticsRuns (const DiagnosticsRuns& runs)
{
    juce::String text;
    for (const auto& run : runs)
        text += run.text;
    return text;
}
