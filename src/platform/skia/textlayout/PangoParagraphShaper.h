#pragma once

#include "platform/skia/textlayout/FontEnvironment.h"
#include "platform/skia/textlayout/LaidOutParagraph.h"
#include "platform/skia/textlayout/ParagraphStyle.h"

#include <pango/pango.h>

#include <string>
#include <vector>

namespace sklayer
{
/** A byte range of the paragraph's text in one style. */
struct StyledRange
{
    size_t start, end;
    skia::textlayout::TextStyle style;
};

/** Lays a paragraph out with Pango on the calling thread's context and
    reads the result into a LaidOutParagraph.

    Pango shapes (HarfBuzz, with the styles' font features), orders the
    runs (bidi, left-to-right paragraphs), breaks lines at word boundaries
    (inside a word only when it does not fit) and falls back by character.
    On top of it, as the paragraph interface has it: each style's line
    height is round(descent - ascent + leading) of its primary font; lines
    are aligned by their width without trailing white space; with an
    ellipsis and no line limit the whole text is one ellipsized line; a line
    limit without an ellipsis drops the lines after it. text must be valid
    UTF-8.
*/
LaidOutParagraph shapeWithPango (const std::string& text, const std::vector<StyledRange>& styles,
                                 const skia::textlayout::ParagraphStyle& paragraphStyle, const FontEnvironment& environment,
                                 PangoContext* context, float width);

/** The line height of a style: round(descent - ascent + leading). */
float lineHeightOf (const skia::textlayout::TextStyle& style, const FontEnvironment& environment);
} // namespace sklayer
