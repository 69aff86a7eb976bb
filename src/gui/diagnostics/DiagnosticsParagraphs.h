#pragma once

#include "gui/diagnostics/DiagnosticsTextRun.h"
#include "gui/foundation/text/KilnParagraph.h"

#include <memory>
#include <optional>
#include <vector>

class SkCanvas;

/** The diagnostics runs set as paragraphs: consecutive runs with the same
    justification form one paragraph, and the last run of each loses the
    text after its last "\n" (a paragraph ends without an empty line); a
    group without text leaves its paragraph empty for the next group to
    fill. Laid out at measuringWidth when made, the paragraphs stack with
    paragraphSpacing between them.

    @code
    DiagnosticsParagraphs paragraphs (runs, textColour);
    const auto size = paragraphs.getSize();          // longest line, total height
    paragraphs.layout (size.width + 20);
    paragraphs.paint (canvas, componentWidth);       // centred, with separators
    @endcode

    Message thread (the thread that made it).
*/
class DiagnosticsParagraphs
{
public:
    static constexpr float measuringWidth = 1000.0f;
    static constexpr float paragraphSpacing = 8.0f;
    /** The inset of the drawn paragraphs from the top left corner. */
    static constexpr float inset = 4.0f;
    /** The separators' alpha over the text colour. */
    static constexpr uint32_t separatorAlpha = 0x26;

    /** The runs' paragraphs laid out at measuringWidth; `colour` replaces
        every run's colour when given. */
    explicit DiagnosticsParagraphs (const DiagnosticsRuns& runs, std::optional<uint32_t> colour = std::nullopt);

    struct Size
    {
        float width = 0;  ///< the longest line of any paragraph
        float height = 0; ///< the paragraphs' heights and the spacing between them
    };

    /** The space the paragraphs take; a paragraph without text counts as 0 by 0. */
    Size getSize() const;

    /** Lays every paragraph out again at `width`. */
    void layout (float width);

    /** Draws the paragraphs for a component `width` wide, moved in by
        `inset`: each centred both ways in the width less the inset, from
        the top down, with a 1-unit separator line in the text colour at
        separatorAlpha (inset from both sides) in the middle of the spacing
        before each paragraph after the first. */
    void paint (SkCanvas* canvas, float width, uint32_t textColour) const;

    size_t size() const noexcept { return paragraphs.size(); }
    const KilnParagraph& operator[] (size_t index) const { return *paragraphs.at (index); }

private:
    void add (const juce::String& text, KilnTextStyle style, bool startsGroup);

    std::vector<std::unique_ptr<KilnParagraph>> paragraphs;
};
