#pragma once

#include "platform/skia/textlayout/DartTypes.h"
#include "platform/skia/textlayout/TextStyle.h"

#include <limits>
#include <string>

namespace skia::textlayout
{
/** How a paragraph is laid out: its default text style, alignment, a line
    limit and an ellipsis.

    With an ellipsis and no line limit the first line is the last one: the
    text becomes one line cut with the ellipsis where it does not fit, hard
    line breaks included. The ellipsis drawn is always "…" (U+2026).
*/
class ParagraphStyle
{
public:
    ParagraphStyle() = default;

    const TextStyle& getTextStyle() const { return textStyle; }
    void setTextStyle (const TextStyle& style) { textStyle = style; }

    TextAlign getTextAlign() const { return align; }
    void setTextAlign (TextAlign newAlign) { align = newAlign; }

    /** The most lines shown; unlimited by default. */
    size_t getMaxLines() const { return maxLines; }
    void setMaxLines (size_t lines) { maxLines = lines; }
    bool unlimited_lines() const { return maxLines == std::numeric_limits<size_t>::max(); }

    /** An empty ellipsis switches it off. */
    void setEllipsis (const std::u16string& ellipsis) { hasEllipsis = ! ellipsis.empty(); }
    void setEllipsis (const SkString& ellipsis) { hasEllipsis = ! ellipsis.isEmpty(); }
    bool ellipsized() const { return hasEllipsis; }

private:
    TextStyle textStyle;
    size_t maxLines = std::numeric_limits<size_t>::max();
    TextAlign align = TextAlign::kLeft;
    bool hasEllipsis = false;
};
} // namespace skia::textlayout
