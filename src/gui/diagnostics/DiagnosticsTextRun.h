#pragma once

#include "gui/foundation/text/KilnTextStyle.h"

#include <juce_core/juce_core.h>

#include <vector>

/** One styled piece of the diagnostics report. A report is a sequence of
    runs whose texts carry their own line breaks; joined, they give the
    plain text. */
struct DiagnosticsTextRun
{
    juce::String text;
    KilnTextStyle style;
};

using DiagnosticsRuns = std::vector<DiagnosticsTextRun>;

/** The report's four styles, all black, size 14, outline 0xFF111111 of width
    0: base (font id 0, left), heading (font id 1, centred), value (font id
    2, left) and note (font id 1, left). */
namespace DiagnosticsTextStyles
{
KilnTextStyle base();
KilnTextStyle heading();
KilnTextStyle value();
KilnTextStyle note();
} // namespace DiagnosticsTextStyles

/** Appends text + "\n" in the heading style. */
void appendDiagnosticsHeading (DiagnosticsRuns& runs, const juce::String& text);

/** Appends the label (base style), the value (value style) and "\n" (base style). */
void appendDiagnosticsField (DiagnosticsRuns& runs, const juce::String& label, const juce::String& value);

/** Appends "\n" in the base style. */
void appendDiagnosticsLineBreak (DiagnosticsRuns& runs);

/** The runs' texts joined, nothing between them. */
juce::String joinDiagnosticsRuns (const DiagnosticsRuns& runs);
