#pragma once

#include "platform/skia/canvas/SkCanvas.h"
#include "platform/skia/textlayout/DartTypes.h"
#include "platform/skia/textlayout/FontCollection.h"
#include "platform/skia/textlayout/ParagraphStyle.h"

#include <memory>
#include <string>
#include <vector>

namespace sklayer
{
class FontEnvironment;
struct LaidOutParagraph;
struct StyledRange;
class Utf16Index;
} // namespace sklayer

namespace skia::textlayout
{

/** Metrics of one laid-out line. Offsets count UTF-16 code units. */
struct LineMetrics
{
    size_t fStartIndex = 0;
    size_t fEndIndex = 0; ///< end of the line's text, hard break excluded
    size_t fEndExcludingWhitespaces = 0;
    bool fHardBreak = false;
    double fAscent = 0;  ///< from the baseline to the top of the line, positive
    double fDescent = 0; ///< from the baseline to the bottom of the line
    double fHeight = 0;
    double fWidth = 0;    ///< without trailing white space
    double fLeft = 0;     ///< where the alignment puts the line
    double fBaseline = 0; ///< from the paragraph's top
    size_t fLineNumber = 0;
};

/** A styled text laid out into lines for a width, drawn and queried.

    Made by ParagraphBuilder. Positions and ranges count UTF-16 code units
    of the text (the paragraph's UTF-8 text after invalid bytes became
    U+FFFD). Coordinates are the paragraph's: the top-left of the layout
    box at (0, 0).

    Threads: layout runs Pango on the calling thread (see
    PangoThreadContext); what it produces no longer uses Pango, so a
    paragraph laid out on one thread may be painted and queried on another.
    Once laid out, the const members only read the immutable laid-out result
    and the UTF-16 index: any number of threads may paint and query one
    paragraph together, as long as none lays it out or realigns it then.
*/
class Paragraph
{
public:
    ~Paragraph();

    /** Lays the text out for the width (no wrapping when it is infinite). */
    void layout (SkScalar width);

    /** Draws the laid-out text with the layout box's top-left at (x, y). */
    void paint (SkCanvas* canvas, SkScalar x, SkScalar y) const;

    /** Realigns the lines without laying them out again. */
    void updateTextAlign (TextAlign textAlign);

    SkScalar getHeight() const;
    SkScalar getMaxWidth() const;

    /** The widest line, trailing white space not counted. */
    SkScalar getLongestLine() const;

    /** Boxes around the glyphs of [start, end), per line and direction run. */
    std::vector<TextBox> getRectsForRange (unsigned start, unsigned end, RectHeightStyle rectHeightStyle,
                                           RectWidthStyle rectWidthStyle) const;

    /** The caret position nearest to a point: a glyph's start, downstream,
        when the point is in its leading half, else its end, upstream. */
    PositionWithAffinity getGlyphPositionAtCoordinate (SkScalar dx, SkScalar dy) const;

    /** The word, or run of white space, that holds the offset. */
    SkRange<size_t> getWordBoundary (unsigned offset) const;

    void getLineMetrics (std::vector<LineMetrics>& metrics) const;

    /** How many characters no font had a glyph for. */
    int32_t unresolvedGlyphs() const;

private:
    friend class ParagraphBuilder;

    Paragraph (std::string text, std::vector<sklayer::StyledRange> styles, const ParagraphStyle& style, sk_sp<FontCollection> fonts);

    std::string text;
    std::vector<sklayer::StyledRange> styles;
    ParagraphStyle paragraphStyle;
    sk_sp<FontCollection> fontCollection;
    std::unique_ptr<sklayer::Utf16Index> positions;
    std::shared_ptr<const sklayer::FontEnvironment> environment;
    std::unique_ptr<sklayer::LaidOutParagraph> laidOut;
    SkScalar layoutWidth = 0;
};
} // namespace skia::textlayout
