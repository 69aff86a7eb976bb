/*
 * Shows the brief report inside a menu item and swaps it for a confirmation after a click.
 * measure() has to run before the first paint, because it sets the layout width that painting
 * uses; painting then rebuilds the runs but keeps that size. The copied flag, set by a click,
 * decides which of the two views is drawn.
 */
#include "gui/diagnostics/TextCaches.h"

#include "gui/diagnostics/DiagnosticsParagraphs.h"
#include "gui/diagnostics/DiagnosticsText.h"
#include "gui/foundation/raster/KilnDrawWithSkia.h"
#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkRect.h"

#include <algorithm>

TextCaches::TextCaches (DiagnosticsInfo information, std::weak_ptr<KilnCPUUsage> dsp, std::weak_ptr<KilnCPUUsage> gpu,
                        std::function<void()> copyAction)
    : info (std::move (information)), dspUsage (std::move (dsp)), gpuUsage (std::move (gpu)), onCopy (std::move (copyAction))
{
}

TextCaches::~TextCaches() = default;

void TextCaches::rebuildRuns()
{
    runs.clear();
    // lock() gives null for a record that is gone, and otherwise keeps it alive while the text is
    // built.
    buildDiagnosticsText (runs, info, dspUsage.lock(), gpuUsage.lock(), true);
}

void TextCaches::measure()
{
    rebuildRuns();
    const auto size = DiagnosticsParagraphs (runs).getSize();
    panelWidth = size.width + 2 * horizontalMargin;
    panelHeight = size.height;
    // Truncation comes before the border is added: a panel 231.6 wide gives a component of 231 + 4
    // = 235.
    setSize (static_cast<int> (panelWidth) + border, static_cast<int> (panelHeight) + border);
}

void TextCaches::paint (juce::Graphics& g)
{
    rebuildRuns();
    const auto background = findColour (juce::PopupMenu::backgroundColourId);
    g.fillAll (background);
    const auto textColour = findColour (juce::PopupMenu::textColourId).getARGB();
    if (copied)
        paintCopied (g, textColour, background.getARGB());
    else
        paintReport (g, textColour);
}

void TextCaches::paintReport (juce::Graphics& g, uint32_t textColour) const
{
    DiagnosticsParagraphs paragraphs (runs, textColour);
    // Lays out at the measured width rather than the component's, so the lines break as they did
    // in measure().
    paragraphs.layout (panelWidth);
    const auto width = static_cast<float> (getWidth());
    drawWithSkia (
        g, [&] (SkCanvas* canvas) { paragraphs.paint (canvas, width, textColour); }, {},
        getLocalBounds().getBottomRight().toFloat());
}

void TextCaches::paintCopied (juce::Graphics& g, uint32_t textColour, uint32_t background) const
{
    KilnParagraph confirmation;
    confirmation.buildParagraph (false);
    confirmation.addText (copiedText, KilnTextStyle (KilnFontId::textItalic, textColour, 1, 0xFF111111, 0, copiedTextSize));
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    // Keeps the layout width positive: a component 20 wide would otherwise leave 20 - 20 = 0.
    confirmation.layout (std::max (width - 2 * horizontalMargin, 1.0f));
    drawWithSkia (
        g,
        [&] (SkCanvas* canvas) {
            SkPaint veil;
            veil.setAntiAlias (true);
            // Keeps the background's red, green and blue and replaces its alpha: 0xFF202020
            // becomes 0xE6202020.
            veil.setColor ((background & 0x00FFFFFFu) | 0xE6000000u);
            canvas->drawRect (SkRect::MakeWH (width, height), veil);
            confirmation.paint (canvas, 1, 1, SkRect::MakeWH (width, height));
        },
        {}, getLocalBounds().getBottomRight().toFloat());
}

void TextCaches::mouseDown (const juce::MouseEvent& event)
{
    // Calling an empty std::function would throw, so a panel without a copy action skips this and
    // still shows the confirmation.
    if (onCopy)
        onCopy();
    copied = true;
    repaint();
    if (auto* parent = getParentComponent())
        parent->mouseDown (event.getEventRelativeTo (parent));
}
