/*
 * Answers geometry questions about a laid-out paragraph in code points, although the paragraph
 * itself counts UTF-16 units. A table built once from the shown text converts positions on the way
 * in and results on the way out. The text must therefore be the one the paragraph was laid out
 * from.
 */
#include "gui/controls/texteditor/KilnParagraphMetrics.h"

#include <algorithm>

KilnParagraphMetrics::KilnParagraphMetrics (std::shared_ptr<const KilnParagraph> shown, const std::u32string& shownText) : paragraph (std::move (shown))
{
    utf16Starts.reserve (shownText.size() + 1);
    std::size_t units = 0;
    for (const char32_t c : shownText)
    {
        utf16Starts.push_back (units);
        // Code points above U+FFFF take a surrogate pair: for "a", an emoji and "b" the table
        // becomes 0, 1, 3, 4, the last being the total.
        units += c > 0xFFFF ? 2 : 1;
    }
    utf16Starts.push_back (units);
}

bool KilnParagraphMetrics::isEmpty() const
{
    return paragraph == nullptr || paragraph->isEmpty() || paragraph->getParagraph() == nullptr;
}

float KilnParagraphMetrics::textWidth() const
{
    return isEmpty() ? 0.0f : paragraph->getParagraph()->getLongestLine();
}

std::optional<KilnTextBox> KilnParagraphMetrics::firstBox (KilnTextRange range) const
{
    // An empty range is answered here, so a caret position without a selection has no box.
    if (isEmpty() || range.isEmpty())
        return std::nullopt;
    const auto boxes = paragraph->getParagraph()->getRectsForRange (unsigned (toUtf16 (range.start)), unsigned (toUtf16 (range.end)),
                                                                    skia::textlayout::RectHeightStyle::kMax,
                                                                    skia::textlayout::RectWidthStyle::kTight);
    if (boxes.empty())
        return std::nullopt;
    const auto& r = boxes.front().rect;
    return KilnTextBox { r.left(), r.top(), r.right(), r.bottom() };
}

std::size_t KilnParagraphMetrics::positionAt (float x, float y) const
{
    if (isEmpty())
        return 0;
    const auto found = paragraph->getParagraph()->getGlyphPositionAtCoordinate (x, y);
    return toCodePoint (std::size_t (std::max (0, found.position)));
}

KilnTextRange KilnParagraphMetrics::wordAround (std::size_t position) const
{
    if (isEmpty())
        return {};
    const auto word = paragraph->getParagraph()->getWordBoundary (unsigned (toUtf16 (position)));
    return { toCodePoint (word.start), toCodePoint (word.end) };
}

std::size_t KilnParagraphMetrics::toUtf16 (std::size_t codePoint) const
{
    // The table has at least the total in it, so the subtraction cannot wrap; with starts 0, 1, 3,
    // 4, code point 9 is clamped to the entry 4.
    return utf16Starts[std::min (codePoint, utf16Starts.size() - 1)];
}

std::size_t KilnParagraphMetrics::toCodePoint (std::size_t utf16) const
{
    // Finds the first start not below the position: with starts 0, 1, 3, 4, unit 2 inside the pair
    // gives index 2, the position after the emoji. Units past the total give the last index.
    const auto after = std::lower_bound (utf16Starts.begin(), utf16Starts.end(), utf16);
    return std::size_t (std::min (after, utf16Starts.end() - 1) - utf16Starts.begin());
}
