#pragma once

#include "core/types/LYRChecked.h"
#include "gui/foundation/text/KilnTextStyle.h"
#include "platform/skia/textlayout/ParagraphBuilder.h"

#include <cstdint>
#include <memory>
#include <string>

/** A paragraph of styled text: built, filled with runs of text, laid out for
    a width and painted aligned in a rectangle.

    @code
    KilnParagraph label;
    label.buildParagraph (false);
    label.addText ("Level", KilnTextStyle (KilnFontId::textRegular, 0xD9000000, 1, 0xFF111111, 0, 14));
    label.layout (120);                                   // again at 120: nothing to do
    label.paint (canvas, 1, 1, SkRect::MakeWH (120, 30)); // centred both ways
    @endcode

    Life cycle: built (empty), text added, laid out for a width, painted any
    number of times; laying out again at the same width does nothing;
    building again starts over. Painting after text was added and before the
    next layout is a caller's error and throws std::runtime_error
    "LYRChecked: value not valid".

    Each run is set in its font id's family of the paragraph font collection
    (KilnTypefaces) with tabular figures; font id 5 also with stylistic set 1
    (its narrow figures). Characters a family lacks come from the system's
    fonts.

    Threads: built, filled and laid out by one thread at a time, its owner's
    (the message thread or a render thread). A laid-out paragraph that no one
    changes any more may be painted and queried (getParagraph()'s const
    members) by several threads together: a paragraph handed to a render
    thread is never built or laid out again, its owner makes a new one. The
    typefaces it was made with must outlive it.
*/
class KilnParagraph
{
public:
    /** A paragraph set in the given typefaces' collection (the product's by default). */
    explicit KilnParagraph (const KilnTypefaces& typefaces = KilnTypefaces::shared());
    ~KilnParagraph();

    KilnParagraph (const KilnParagraph&) = delete;
    KilnParagraph& operator= (const KilnParagraph&) = delete;

    /** Starts a new, empty paragraph (centred until text is added) and drops
        the laid-out one. With the ellipsis, the text is one line cut with
        "…" where it does not fit. */
    void buildParagraph (bool withEllipsis);

    /** Appends a run of UTF-8 text in a style and takes its justification;
        the paragraph needs laying out again. Nothing happens before
        buildParagraph. */
    void addText (const std::string& text, const KilnTextStyle& style);

    /** Lays the text out for a width, unless it is empty or already laid
        out at exactly that width. */
    void layout (float width);

    /** Draws the laid-out text in the rectangle {left, top, right, bottom}:
        the layout width is placed at the left edge (hAlign 0), against the
        right edge (2) or centred (any other value), and the laid-out height
        at the top (vAlign 0), the bottom (2) or centred; then moved by
        offsetX and offsetY. The lines sit inside the layout width by the
        text's own justification. Nothing is drawn without a laid-out
        paragraph or text; throws when text was added after the last layout. */
    void paint (SkCanvas* canvas, int32_t hAlign, int32_t vAlign, const SkRect& rect) const;

    /** True until text is added. */
    bool isEmpty() const { return empty; }

    /** The laid-out paragraph, for its height, longest line, width and
        queries of boxes, positions and words; null until the first layout. */
    const skia::textlayout::Paragraph* getParagraph() const { return paragraph.get(); }

    /** The width of the layout in force; empty when none is. */
    const LYRChecked<float>& getLayoutWidth() const { return layoutWidth; }

    /** 0 left, 1 centre, 2 right: the last run's. */
    int32_t getJustification() const { return justification; }

    float offsetX = 0; ///< added to the painted position
    float offsetY = 0;

private:
    const KilnTypefaces& typefaces;
    std::unique_ptr<skia::textlayout::Paragraph> paragraph;
    std::unique_ptr<skia::textlayout::ParagraphBuilder> builder;
    LYRChecked<float> layoutWidth;
    int32_t justification = 1;
    bool empty = true;
};
