/*
 * Shapes styled UTF-8 text into lines through Pango, then paints and answers geometry queries from
 * the stored result. layout comes first: it fetches the font environment and replaces laidOut, and
 * until then paint draws nothing and queries return zeros or empty values. Callers count UTF-16
 * units while the laid-out result counts UTF-8 bytes, so positions converts offsets on the way in
 * and out.
 */
#include "platform/skia/textlayout/Paragraph.h"

#include "platform/skia/canvas/CairoShape.h"
#include "platform/skia/canvas/SkCanvasPriv.h"
#include "platform/skia/text/Utf8Text.h"
#include "platform/skia/textlayout/FontEnvironment.h"
#include "platform/skia/textlayout/PangoParagraphShaper.h"
#include "platform/skia/textlayout/PangoThreadContext.h"

#include <cmath>

namespace skia::textlayout
{
// The index is built from the member text, not from the emptied parameter, so text must stay
// declared before positions in the class.
Paragraph::Paragraph (std::string utf8, std::vector<sklayer::StyledRange> ranges, const ParagraphStyle& style, sk_sp<FontCollection> fonts) : text (std::move (utf8)),
                                                                                                                                              styles (std::move (ranges)),
                                                                                                                                              paragraphStyle (style),
                                                                                                                                              fontCollection (std::move (fonts)),
                                                                                                                                              positions (std::make_unique<sklayer::Utf16Index> (text))
{
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
Paragraph::~Paragraph() = default;

void Paragraph::layout (SkScalar width)
{
    // NaN becomes 0, while infinity passes through unchanged and means no wrapping. getMaxWidth
    // reports this stored value.
    layoutWidth = std::isnan (width) ? 0.0f : width;
    // A paragraph built without a collection gets a default one at its first layout and keeps it
    // for later ones.
    if (fontCollection == nullptr)
        fontCollection = sk_make_sp<FontCollection>();
    // Fetched again at each layout, and held in a member so the environment lives on beside the
    // result shaped with it.
    environment = fontCollection->environment();
    laidOut = std::make_unique<sklayer::LaidOutParagraph> (
        sklayer::shapeWithPango (text, styles, paragraphStyle, *environment, sklayer::pangoContextFor (environment), layoutWidth));
}

void Paragraph::paint (SkCanvas* canvas, SkScalar x, SkScalar y) const
{
    if (canvas == nullptr || laidOut == nullptr || ! SkIsFinite (x, y) || ! SkCanvasPriv::MatrixCanDraw (*canvas))
        return;
    cairo_t* cr = SkCanvasPriv::Cairo (*canvas);
    cairo_save (cr);
    const cairo_matrix_t deviceFromLocal = sklayer::toCairoMatrix (canvas->getTotalMatrix());
    // Replaces cairo's matrix instead of multiplying into it, so the canvas's total matrix alone
    // places the text. The surrounding save and restore keep this and the operator from leaking
    // into later drawing.
    cairo_set_matrix (cr, &deviceFromLocal);
    cairo_set_operator (cr, CAIRO_OPERATOR_OVER);
    laidOut->draw (cr, x, y);
    cairo_restore (cr);
    SkCanvasPriv::FinishDraw (*canvas);
}

void Paragraph::updateTextAlign (TextAlign textAlign)
{
    // Stored even before the first layout, so that a later layout starts from the new alignment.
    paragraphStyle.setTextAlign (textAlign);
    if (laidOut != nullptr)
        laidOut->align (textAlign);
}

SkScalar Paragraph::getHeight() const
{
    return laidOut != nullptr ? laidOut->height() : 0.0f;
}

SkScalar Paragraph::getMaxWidth() const
{
    return layoutWidth;
}

SkScalar Paragraph::getLongestLine() const
{
    return laidOut != nullptr ? laidOut->longestLine() : 0.0f;
}

std::vector<TextBox> Paragraph::getRectsForRange (unsigned start, unsigned end, RectHeightStyle rectHeightStyle, RectWidthStyle) const
{
    // Empty and reversed ranges give no boxes. The width style is accepted but has no effect.
    if (laidOut == nullptr || start >= end)
        return {};
    return laidOut->boxesFor (positions->toUtf8 (start), positions->toUtf8 (end), rectHeightStyle);
}

PositionWithAffinity Paragraph::getGlyphPositionAtCoordinate (SkScalar dx, SkScalar dy) const
{
    if (laidOut == nullptr || ! SkIsFinite (dx, dy))
        return {};
    // The offset is in bytes: in "éa" the "a" starts at byte 2, which is UTF-16 offset 1.
    const auto [offset, affinity] = laidOut->positionAt (dx, dy);
    return { int32_t (positions->toUtf16 (offset)), affinity };
}

SkRange<size_t> Paragraph::getWordBoundary (unsigned offset) const
{
    if (laidOut == nullptr)
        return {};
    const auto [start, end] = laidOut->wordAround (positions->toUtf8 (offset));
    return { positions->toUtf16 (start), positions->toUtf16 (end) };
}

void Paragraph::getLineMetrics (std::vector<LineMetrics>& metrics) const
{
    // Cleared before the check, so a reused vector holds no old lines when there is no layout.
    metrics.clear();
    if (laidOut == nullptr)
        return;
    for (const auto& line : laidOut->lines)
    {
        LineMetrics m;
        m.fStartIndex = positions->toUtf16 (line.start);
        m.fEndIndex = positions->toUtf16 (line.end);
        m.fEndExcludingWhitespaces = positions->toUtf16 (line.visibleEnd);
        m.fHardBreak = line.hardBreak;
        // With top 20, baseline 35 and height 22, the ascent is 15 and the descent 42 - 35 = 7,
        // which add up to the height.
        m.fAscent = line.baseline - line.top;
        m.fDescent = line.top + line.height - line.baseline;
        m.fHeight = line.height;
        m.fWidth = line.visibleWidth;
        m.fLeft = line.offset;
        m.fBaseline = line.baseline;
        // The size before the push is the zero-based line number.
        m.fLineNumber = metrics.size();
        metrics.push_back (m);
    }
}

int32_t Paragraph::unresolvedGlyphs() const
{
    return laidOut != nullptr ? laidOut->unresolvedGlyphs : 0;
}
} // namespace skia::textlayout
