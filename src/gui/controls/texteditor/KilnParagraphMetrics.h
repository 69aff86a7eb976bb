#pragma once

#include "gui/controls/texteditor/KilnTextMetrics.h"
#include "gui/foundation/text/KilnParagraph.h"

#include <memory>
#include <string>
#include <vector>

/** KilnTextMetrics of a laid-out paragraph: turns the code-point positions
    of its text into the paragraph's UTF-16 positions and back.

    Threads: it only reads the paragraph through its const queries, so it
    may run while another thread paints the same paragraph.
*/
class KilnParagraphMetrics final : public KilnTextMetrics
{
public:
    /** Metrics of `paragraph`, which shows `shownText`; a null or never laid
        out paragraph is empty. */
    KilnParagraphMetrics (std::shared_ptr<const KilnParagraph> paragraph, const std::u32string& shownText);

    bool isEmpty() const override;
    float textWidth() const override;
    std::optional<KilnTextBox> firstBox (KilnTextRange range) const override;
    std::size_t positionAt (float x, float y) const override;
    KilnTextRange wordAround (std::size_t position) const override;

    /** The UTF-16 position of a code-point position (clamped to the text). */
    std::size_t toUtf16 (std::size_t codePoint) const;

    /** The code-point position of a UTF-16 position; the second half of a
        surrogate pair counts as its character's end. */
    std::size_t toCodePoint (std::size_t utf16) const;

private:
    std::shared_ptr<const KilnParagraph> paragraph;
    std::vector<std::size_t> utf16Starts; ///< of each code point, then the total
};
