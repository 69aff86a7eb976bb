#pragma once

#include "platform/skia/core/SkColor.h"
#include "platform/skia/textlayout/DartTypes.h"

#include <cairo.h>

#include <cstddef>
#include <vector>

namespace sklayer
{
/** A reference to a Cairo scaled font (thread-safe to draw with). */
class ScaledFontRef
{
public:
    explicit ScaledFontRef (cairo_scaled_font_t* font) : scaled (cairo_scaled_font_reference (font)) {}
    ScaledFontRef (const ScaledFontRef& other) : scaled (cairo_scaled_font_reference (other.scaled)) {}
    ScaledFontRef& operator= (const ScaledFontRef& other);
    ~ScaledFontRef() { cairo_scaled_font_destroy (scaled); }
    cairo_scaled_font_t* get() const { return scaled; }

private:
    cairo_scaled_font_t* scaled;
};

/** The result of laying a paragraph out: lines of positioned glyphs and
    the clusters of text they show, in the paragraph's coordinates (top-left
    of the layout box at 0, 0; y down). Offsets are bytes of the paragraph's
    UTF-8 text. Immutable once made, so any thread may draw or query it.
*/
struct LaidOutParagraph
{
    struct GlyphRun
    {
        ScaledFontRef font;
        SkColor color;
        std::vector<cairo_glyph_t> glyphs; ///< x from the line's left edge, y from its baseline
        float ascent, descent;             ///< of the run's font, positive
    };

    /** A cluster: the smallest piece of text with glyphs of its own. */
    struct Cluster
    {
        size_t start, end;
        float left, right; ///< from the line's left edge
        bool rightToLeft;
        bool whitespace;
        size_t run;
    };

    struct Line
    {
        size_t start, end; ///< the line's text, without a hard break's separator
        size_t visibleEnd; ///< end of the text without trailing white space
        bool hardBreak;
        float top, height, baseline;
        float width;        ///< with trailing white space
        float visibleWidth; ///< without it
        float offset = 0;   ///< from the alignment
        std::vector<GlyphRun> runs;
        std::vector<Cluster> clusters; ///< in visual order, left to right
    };

    std::vector<Line> lines;
    std::vector<size_t> wordBoundaries; ///< sorted byte offsets, the text's ends included
    size_t textLength = 0;
    float layoutWidth = 0;
    int unresolvedGlyphs = 0;

    float height() const { return lines.empty() ? 0.0f : lines.back().top + lines.back().height; }
    float longestLine() const;

    /** Moves each line inside the layout width by its visible width
        (trailing white space hangs past the edge). */
    void align (skia::textlayout::TextAlign alignment);

    /** Draws the glyphs with the line origin at (x, y) under cr's current
        matrix. */
    void draw (cairo_t* cr, float x, float y) const;

    std::vector<skia::textlayout::TextBox> boxesFor (size_t start, size_t end, skia::textlayout::RectHeightStyle heightStyle) const;

    /** The text position nearest to a point: the byte offset and whether it
        belongs to the text before it (upstream) or after it. */
    std::pair<size_t, skia::textlayout::Affinity> positionAt (float x, float y) const;

    /** The word (or run of white space) around a byte offset. */
    std::pair<size_t, size_t> wordAround (size_t offset) const;
};
} // namespace sklayer
