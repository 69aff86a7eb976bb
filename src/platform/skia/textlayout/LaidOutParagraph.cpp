/*
 * Draws a finished layout and answers queries about it: selection boxes, hit testing and word
 * lookup. Glyph and cluster positions are kept from their line's left edge, so each user adds the
 * line's offset; align() sets that offset and has to run before anything is drawn or queried. Hit
 * testing narrows from line to cluster to half a cluster, while boxes are gathered over clusters
 * in visual order.
 */
#include "platform/skia/textlayout/LaidOutParagraph.h"

#include <algorithm>
#include <cmath>

namespace sklayer
{
using skia::textlayout::Affinity;
using skia::textlayout::kDownstream;
using skia::textlayout::kUpstream;
using skia::textlayout::RectHeightStyle;
using skia::textlayout::TextAlign;
using skia::textlayout::TextBox;
using skia::textlayout::TextDirection;

ScaledFontRef& ScaledFontRef::operator= (const ScaledFontRef& other)
{
    // The new reference is taken before the old one is dropped, so assigning a reference to itself
    // cannot free the font midway.
    cairo_scaled_font_t* kept = cairo_scaled_font_reference (other.scaled);
    cairo_scaled_font_destroy (scaled);
    scaled = kept;
    return *this;
}

float LaidOutParagraph::longestLine() const
{
    float longest = 0;
    for (const auto& line : lines)
        longest = std::max (longest, line.visibleWidth);
    return longest;
}

void LaidOutParagraph::align (TextAlign alignment)
{
    for (auto& line : lines)
    {
        const float space = layoutWidth - line.visibleWidth;
        // An unbounded layout has no edge to align to, so its lines stay at 0. With a layout width
        // of 300 and a visible width of 200, right gives 100 and the remaining alignments 50; a
        // line wider than the layout gets a negative offset.
        if (! std::isfinite (space) || alignment == TextAlign::kLeft)
            line.offset = 0;
        else
            line.offset = alignment == TextAlign::kRight ? space : space * 0.5f;
    }
}

void LaidOutParagraph::draw (cairo_t* cr, float x, float y) const
{
    std::vector<cairo_glyph_t> placed;
    cairo_font_options_t* options = cairo_font_options_create();
    for (const auto& line : lines)
        for (const auto& run : line.runs)
        {
            placed.clear();
            for (const auto& g : run.glyphs)
                placed.push_back ({ g.index, g.x + x + line.offset, g.y + y + line.baseline });
            // The run's face, size and options, scaled for cr's own matrix.
            cairo_scaled_font_t* font = run.font.get();
            // An error set on a Cairo context makes it ignore later drawing, so a run with a
            // failed font is left out whole.
            if (cairo_scaled_font_status (font) != CAIRO_STATUS_SUCCESS)
                continue;
            cairo_set_font_face (cr, cairo_scaled_font_get_font_face (font));
            cairo_matrix_t fontMatrix;
            cairo_scaled_font_get_font_matrix (font, &fontMatrix);
            cairo_set_font_matrix (cr, &fontMatrix);
            cairo_scaled_font_get_font_options (font, options);
            cairo_set_font_options (cr, options);
            cairo_set_source_rgba (cr, SkColorGetR (run.color) / 255.0, SkColorGetG (run.color) / 255.0,
                                   SkColorGetB (run.color) / 255.0, SkColorGetA (run.color) / 255.0);
            cairo_show_glyphs (cr, placed.data(), int (placed.size()));
        }
    cairo_font_options_destroy (options);
}

std::vector<TextBox> LaidOutParagraph::boxesFor (size_t start, size_t end, RectHeightStyle heightStyle) const
{
    std::vector<TextBox> boxes;
    for (const auto& line : lines)
    {
        bool open = false;
        for (const auto& c : line.clusters)
        {
            // The range is half-open and a cluster is never split: bytes 4 to 5 inside a cluster
            // of 3 to 6 give that cluster's full width.
            if (c.start >= end || c.end <= start)
            {
                // In mixed-direction text a byte range can be split on screen, so a cluster
                // outside it ends the current box.
                open = false;
                continue;
            }
            const auto& run = line.runs[c.run];
            const bool tight = heightStyle == RectHeightStyle::kTight;
            const float top = tight ? line.baseline - run.ascent : line.top;
            const float bottom = tight ? line.baseline + run.descent : line.top + line.height;
            const auto direction = c.rightToLeft ? TextDirection::kRtl : TextDirection::kLtr;
            const SkRect rect = SkRect::MakeLTRB (line.offset + c.left, top, line.offset + c.right, bottom);
            if (open && boxes.back().direction == direction)
            {
                boxes.back().rect.join (rect);
                continue;
            }
            boxes.emplace_back (rect, direction);
            open = true;
        }
    }
    return boxes;
}

std::pair<size_t, Affinity> LaidOutParagraph::positionAt (float x, float y) const
{
    if (lines.empty())
        return { 0, kDownstream };
    const auto below = std::find_if (lines.begin(), lines.end(), [y] (const Line& l) { return y < l.top + l.height; });
    const Line& line = below != lines.end() ? *below : lines.back();
    if (line.clusters.empty())
        return { line.start, kDownstream };

    const float lineX = x - line.offset;
    // The edge that comes first in reading order is the cluster's start.
    const auto before = [] (const Cluster& c) { return std::pair { c.start, kDownstream }; };
    const auto after = [] (const Cluster& c) { return std::pair { c.end, kUpstream }; };
    const Cluster& first = line.clusters.front();
    const Cluster& last = line.clusters.back();
    if (lineX < first.left)
        return first.rightToLeft ? after (first) : before (first);
    if (lineX >= last.right)
        return last.rightToLeft ? before (last) : after (last);

    for (const auto& c : line.clusters)
        if (lineX < c.right)
        {
            // For a cluster of bytes 2 to 3 between 10 and 20, x 12 gives 2 downstream when it
            // reads left to right, and 3 upstream when it reads right to left.
            const bool leftHalf = lineX < (c.left + c.right) * 0.5f;
            return leftHalf != c.rightToLeft ? before (c) : after (c);
        }
    return after (last);
}

std::pair<size_t, size_t> LaidOutParagraph::wordAround (size_t offset) const
{
    offset = std::min (offset, textLength);
    // The first boundary past the offset ends the word and the one before it starts it: with
    // boundaries 0, 5, 6 and 11, offset 5 gives 5 to 6, and offset 11 the empty range 11 to 11.
    // Without boundaries the whole text is returned.
    const auto next = std::upper_bound (wordBoundaries.begin(), wordBoundaries.end(), offset);
    const size_t end = next != wordBoundaries.end() ? *next : textLength;
    const size_t start = next != wordBoundaries.begin() ? *(next - 1) : 0;
    return { start, std::max (start, offset == textLength ? textLength : end) };
}
} // namespace sklayer
