/*
 * Wraps Skia's paragraph builder so that text can be collected once and laid out again for
 * different widths. Runs go into the builder, layout() turns them into a paragraph, and paint()
 * positions the result. The validity of layoutWidth links these steps: adding text or rebuilding
 * clears it, layout() sets it, and paint() reads it.
 */
#include "gui/foundation/text/KilnParagraph.h"

#include "product/KilnFontId.h"

namespace
{

skia::textlayout::TextAlign textAlignOf (int32_t justification)
{
    using skia::textlayout::TextAlign;
    return justification == 2 ? TextAlign::kRight : justification == 1 ? TextAlign::kCenter
                                                                       : TextAlign::kLeft;
}

skia::textlayout::TextStyle paragraphStyleOf (const KilnTextStyle& style)
{
    skia::textlayout::TextStyle textStyle;
    textStyle.setFontFamilies ({ SkString (KilnFontFamilyNames::forFontId (style.fontId)) });
    textStyle.setColor (style.colour);
    textStyle.setFontSize (style.size);
    textStyle.addFontFeature (SkString ("tnum"), 1);
    if (style.fontId == KilnFontId::numbersNarrow)
        textStyle.addFontFeature (SkString ("ss01"), 1);
    return textStyle;
}

/** Where a length sits in the span from start to end: at its start (0), at
    its end (2), or centred (any other alignment). */
float alignedStart (int32_t alignment, float start, float end, float length)
{
    if (alignment == 0)
        return start;
    if (alignment == 2)
        return end - length;
    // A length of 80 in a span from 0 to 120 starts at 20. A length of 160 starts at -20 and
    // overhangs both ends equally.
    return start + (end - start - length) / 2;
}
} // namespace

KilnParagraph::KilnParagraph (const KilnTypefaces& fonts) : typefaces (fonts)
{
}

KilnParagraph::~KilnParagraph() = default;

void KilnParagraph::buildParagraph (bool withEllipsis)
{
    layoutWidth.invalidate();
    justification = 1;
    empty = true;

    skia::textlayout::ParagraphStyle style;
    if (withEllipsis)
        style.setEllipsis (u"\u2026");
    // The builder keeps a font collection from the typefaces, and replacing it discards the runs
    // gathered so far.
    builder = skia::textlayout::ParagraphBuilder::make (style, typefaces.paragraphFontCollection());
    paragraph.reset();
}

void KilnParagraph::addText (const std::string& text, const KilnTextStyle& style)
{
    if (builder == nullptr)
        return;
    // Push and pop stay paired so that one run's style does not leak into the next.
    builder->pushStyle (paragraphStyleOf (style));
    builder->addText (text.data(), text.size());
    builder->pop();
    // Alignment applies to the paragraph as a whole, so the last run added decides it. Even an
    // empty string ends the empty state.
    justification = style.justification;
    layoutWidth.invalidate();
    empty = false;
}

void KilnParagraph::layout (float width)
{
    // The empty flag also guards the builder: it turns false only in addText(), which requires
    // one. Validity is tested before the width is read, because reading an unset width throws.
    if (empty || (layoutWidth.isValid() && layoutWidth.get() == width))
        return;
    layoutWidth.set (width);
    // The builder is kept after building, so a new width can build again from the same runs.
    paragraph = builder->Build();
    // The alignment is known only once the runs are in, and it has to be set before the lines are
    // laid out.
    paragraph->updateTextAlign (textAlignOf (justification));
    paragraph->layout (width);
}

void KilnParagraph::paint (SkCanvas* canvas, int32_t hAlign, int32_t vAlign, const SkRect& rect) const
{
    if (paragraph == nullptr || empty)
        return;
    // After addText() the old paragraph still exists but its width is invalid, so this read throws
    // instead of painting outdated text.
    const float width = layoutWidth.get();
    const float x = alignedStart (hAlign, rect.left(), rect.right(), width);
    const float y = alignedStart (vAlign, rect.top(), rect.bottom(), paragraph->getHeight());
    paragraph->paint (canvas, x + offsetX, y + offsetY);
}
