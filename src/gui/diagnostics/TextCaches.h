#pragma once

#include "gui/diagnostics/DiagnosticsInfo.h"
#include "gui/diagnostics/DiagnosticsTextRun.h"
#include "processor/KilnCPUUsage.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The diagnostics panel: the brief report with live load figures, drawn
    in the menu's colours, which copies the full report when clicked.

    It fills itself with the menu's background and draws the report's
    paragraphs centred, with faint separators between them
    (DiagnosticsParagraphs); once clicked, it shows "Diagnostics copied to
    clipboard" centred over a veil of the background at alpha 0xE6.

    Each paint builds the brief report afresh from its copy of the
    information and the load records it still reaches (the records are held
    weakly: once gone they read "Loading..."), so a repaint shows fresh
    figures. After a click it shows "Diagnostics copied to clipboard" in
    place of the report. A click calls the copy action (the owner's
    business: the action may find its target gone), sets the copied flag,
    repaints and passes the click on to the parent (the menu item).

    Message thread.
*/
class TextCaches : public juce::Component
{
public:
    /** The text shown once the report has been copied. */
    static constexpr const char* copiedText = "Diagnostics copied to clipboard";
    static constexpr float copiedTextSize = 18.0f;
    /** The panel is the text's longest line plus twice this wide. */
    static constexpr float horizontalMargin = 10.0f;
    /** The component is this much wider and taller than the panel. */
    static constexpr int border = 4;

    TextCaches (DiagnosticsInfo info, std::weak_ptr<KilnCPUUsage> dspUsage, std::weak_ptr<KilnCPUUsage> gpuUsage,
                std::function<void()> onCopy);
    ~TextCaches() override;

    /** Builds the runs and takes the size of their paragraphs laid out at
        their layout width: W + 20 by H, the component 4 larger (each
        truncated). */
    void measure();

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& event) override;

    bool isCopied() const noexcept { return copied; }
    const DiagnosticsRuns& getRuns() const noexcept { return runs; }
    float getPanelWidth() const noexcept { return panelWidth; }
    float getPanelHeight() const noexcept { return panelHeight; }

private:
    void rebuildRuns();
    void paintReport (juce::Graphics& g, uint32_t textColour) const;
    void paintCopied (juce::Graphics& g, uint32_t textColour, uint32_t background) const;

    DiagnosticsInfo info;
    bool copied = false;
    float panelWidth = 0, panelHeight = 0;
    DiagnosticsRuns runs;
    std::weak_ptr<KilnCPUUsage> dspUsage, gpuUsage;
    std::function<void()> onCopy;

    JUCE_DECLARE_NON_COPYABLE (TextCaches)
};
