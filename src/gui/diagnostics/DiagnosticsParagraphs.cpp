/*
 * Groups styled text runs into paragraphs by justification, then measures and draws them as one
 * stack. The constructor adds the runs in order and lays everything out, so sizes are available at
 * once; a later layout call changes what getSize and paint work with.
 */
#include "gui/diagnostics/DiagnosticsParagraphs.h"

#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/canvas/SkPaint.h"
#include "platform/skia/core/SkRect.h"

#include <algorithm>

namespace
{
/** The text of a group's last run: without what follows its last "\n". */
juce::String withoutTrailingLine (const juce::String& text)
{
    // "a\nb\n" becomes "a\nb", and text without a break is returned whole.
    const int lastBreak = text.lastIndexOfChar ('\n');
    return lastBreak < 0 ? text : text.substring (0, lastBreak);
}

struct ParagraphExtent
{
    float longestLine = 0;
    float height = 0;
};

ParagraphExtent extentOf (const KilnParagraph& paragraph)
{
    const auto* laidOut = paragraph.getParagraph();
    if (paragraph.isEmpty() || laidOut == nullptr)
        return {};
    return { laidOut->getLongestLine(), laidOut->getHeight() };
}
} // namespace

DiagnosticsParagraphs::DiagnosticsParagraphs (const DiagnosticsRuns& runs, std::optional<uint32_t> colour)
{
    for (size_t index = 0; index < runs.size(); ++index)
    {
        auto style = runs[index].style;
        if (colour)
            style.colour = *colour;
        // Groups are found by comparing neighbours. Justifications 0, 0, 1 start groups at runs 0
        // and 2 and end them at runs 1 and 2.
        const bool startsGroup = index == 0 || runs[index - 1].style.justification != style.justification;
        const bool endsGroup = index + 1 == runs.size() || runs[index + 1].style.justification != style.justification;
        add (endsGroup ? withoutTrailingLine (runs[index].text) : runs[index].text, style, startsGroup);
    }
    layout (measuringWidth);
}

void DiagnosticsParagraphs::add (const juce::String& text, KilnTextStyle style, bool startsGroup)
{
    // The first run always starts a group, so there is a paragraph to add to below. An empty last
    // paragraph is reused, so empty ones don't pile up.
    if (startsGroup && (paragraphs.empty() || ! paragraphs.back()->isEmpty()))
    {
        paragraphs.push_back (std::make_unique<KilnParagraph>());
        paragraphs.back()->buildParagraph (false);
    }
    if (text.isNotEmpty())
        paragraphs.back()->addText (text.toStdString(), style);
}

void DiagnosticsParagraphs::layout (float width)
{
    for (auto& paragraph : paragraphs)
        paragraph->layout (width);
}

DiagnosticsParagraphs::Size DiagnosticsParagraphs::getSize() const
{
    Size size;
    for (const auto& paragraph : paragraphs)
    {
        // Spacing is added once something has height: paragraphs of 20 and 12 give 20 + 8 + 12 =
        // 40.
        if (size.height != 0)
            size.height += paragraphSpacing;
        const auto extent = extentOf (*paragraph);
        size.width = std::max (size.width, extent.longestLine);
        size.height += extent.height;
    }
    return size;
}

void DiagnosticsParagraphs::paint (SkCanvas* canvas, float width, uint32_t textColour) const
{
    SkPaint separator;
    separator.setAntiAlias (true);
    separator.setStyle (SkPaint::kStroke_Style);
    separator.setStrokeWidth (1);
    separator.setColor ((textColour & 0x00FFFFFFu) | (separatorAlpha << 24));

    canvas->save();
    canvas->translate (inset, inset);
    float y = 0;
    for (size_t index = 0; index < paragraphs.size(); ++index)
    {
        if (index > 0)
        {
            const float middle = y + paragraphSpacing / 2;
            // Coordinates are already moved by the inset. For a width of 200 the line ends at 192
            // here, which is 196 in the component, leaving 4 free on both sides.
            canvas->drawLine (0, middle, width - 2 * inset, middle, separator);
            y += paragraphSpacing;
        }
        // Taken from the latest layout, so the positions match the width last passed to layout.
        const float height = extentOf (*paragraphs[index]).height;
        paragraphs[index]->paint (canvas, 1, 1, SkRect::MakeLTRB (0, y, width - inset, y + height));
        y += height;
    }
    canvas->restore();
}
