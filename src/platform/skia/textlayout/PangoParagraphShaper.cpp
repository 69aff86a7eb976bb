/*
 * Turns styled text into a LaidOutParagraph by filling a PangoLayout and copying out what it
 * decided. shapeWithPango() sets text, attributes, width and limits first, because the character
 * facts and lines read afterwards depend on them. It then walks the lines; readLine() and
 * readRun() convert Pango units to pixels and record glyphs and clusters. The result keeps its own
 * font references, so the layout can be freed before alignment, which comes last because it needs
 * the visible widths.
 */
#include "platform/skia/textlayout/PangoParagraphShaper.h"

#include "platform/skia/text/SkFont.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sklayer
{
using skia::textlayout::ParagraphStyle;
using skia::textlayout::TextStyle;

namespace
{
constexpr float toPixels = 1.0f / float (PANGO_SCALE);
constexpr float maxWrappingWidth = 1.0e6f;

int toPango (float pixels)
{
    return int (std::lround (double (pixels) * PANGO_SCALE));
}

// Joins the families into the comma-separated preference list Pango expects. The size is absolute,
// so the context's resolution does not scale it. The caller frees the description.
PangoFontDescription* describe (const TextStyle& style)
{
    std::string families;
    for (const auto& family : style.getFontFamilies())
    {
        if (! families.empty())
            families += ',';
        families += family.c_str();
    }
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family (description, families.c_str());
    pango_font_description_set_absolute_size (description, double (style.getFontSize()) * PANGO_SCALE);
    return description;
}

// The list takes ownership of the attribute, so callers must not destroy it.
void insert (PangoAttrList* list, PangoAttribute* attribute, const StyledRange& range, bool last)
{
    attribute->start_index = unsigned (range.start);
    // The last style also covers what Pango adds after the text (the ellipsis).
    attribute->end_index = last ? PANGO_ATTR_INDEX_TO_TEXT_END : unsigned (range.end);
    pango_attr_list_insert (list, attribute);
}

PangoAttrList* attributesFor (const std::vector<StyledRange>& styles, const FontEnvironment& environment)
{
    PangoAttrList* list = pango_attr_list_new();
    for (const auto& range : styles)
    {
        // Compares addresses, so range has to stay a reference into styles; a copy would never
        // match.
        const bool last = &range == &styles.back();
        PangoFontDescription* description = describe (range.style);
        insert (list, pango_attr_font_desc_new (description), range, last);
        pango_font_description_free (description);
        insert (list, pango_attr_line_height_new_absolute (toPango (lineHeightOf (range.style, environment))), range, last);
        // A word broken because it does not fit gets no hyphen.
        insert (list, pango_attr_insert_hyphens_new (FALSE), range, last);

        std::string features;
        for (const auto& f : range.style.getFontFeatures())
        {
            if (! features.empty())
                features += ',';
            features.append (f.fName.c_str()).append ("=").append (std::to_string (f.fValue));
        }
        // Features are passed as one string, such as "liga=0,tnum=1".
        if (! features.empty())
            insert (list, pango_attr_font_features_new (features.c_str()), range, last);
    }
    return list;
}

void setWidthAndLines (PangoLayout* layout, const ParagraphStyle& style, const FontEnvironment& environment, float width)
{
    const bool wraps = std::isfinite (width) && width < maxWrappingWidth;
    // For Pango -1 means no width at all, so a negative width is clamped to 0 and still wraps as
    // narrowly as possible.
    pango_layout_set_width (layout, wraps ? std::max (0, toPango (width)) : -1);
    pango_layout_set_wrap (layout, PANGO_WRAP_WORD_CHAR);
    // Without an ellipsis Pango is not told of a line limit; shapeWithPango() stops reading lines
    // instead.
    if (! style.ellipsized())
        return;
    pango_layout_set_ellipsize (layout, PANGO_ELLIPSIZE_END);
    // A height of 0 keeps exactly one line for the whole text; a positive
    // one keeps as many lines as fit.
    const float lines = style.unlimited_lines() ? 0.0f : float (style.getMaxLines());
    // Three lines of 20 pixels give a height of 60 pixels, or 61440 Pango units.
    pango_layout_set_height (layout, toPango (lines * lineHeightOf (style.getTextStyle(), environment)));
}

// The ranges are half-open. An offset outside them all, as in an empty text, takes the paragraph's
// default colour.
SkColor colourAt (size_t offset, const std::vector<StyledRange>& styles, const ParagraphStyle& paragraphStyle)
{
    for (const auto& range : styles)
        if (offset >= range.start && offset < range.end)
            return range.style.getColor();
    return paragraphStyle.getTextStyle().getColor();
}

// Expects the offset where a line's text ends, which is where its separator begins. The two
// Unicode separators take three bytes each in UTF-8. The end of the text is not a hard break.
bool isHardBreakAt (const std::string& text, size_t offset)
{
    if (offset >= text.size())
        return false;
    const auto c = static_cast<unsigned char> (text[offset]);
    return c == '\n' || c == '\r' || text.compare (offset, 3, "\u2028") == 0 || text.compare (offset, 3, "\u2029") == 0;
}

/** Byte offsets of every character, then the text's length. */
std::vector<size_t> characterStarts (const std::string& text)
{
    std::vector<size_t> starts;
    for (const char* p = text.c_str(); p < text.c_str() + text.size(); p = g_utf8_next_char (p))
        starts.push_back (size_t (p - text.c_str()));
    starts.push_back (text.size());
    return starts;
}

// Pango's per-character findings, stored by byte offset. The whitespace flags are set only at the
// first byte of a character, so look them up there.
struct TextFacts
{
    std::vector<size_t> characterStarts;
    std::vector<bool> whitespaceAtByte;
    std::vector<size_t> wordBoundaries;
};

// Pango numbers its attributes by character, and has one more for the position after the text. For
// "aé b" the characters start at bytes 0, 1, 3 and 4, so attribute 2, the space, marks byte 3.
TextFacts readTextFacts (PangoLayout* layout, const std::string& text)
{
    TextFacts facts;
    facts.characterStarts = characterStarts (text);
    facts.whitespaceAtByte.assign (text.size() + 1, false);
    int count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly (layout, &count);
    for (int i = 0; i < count && size_t (i) < facts.characterStarts.size(); ++i)
    {
        const size_t at = facts.characterStarts[size_t (i)];
        facts.whitespaceAtByte[at] = attributes[i].is_white;
        // Both ends are added even if Pango does not mark them, as wordAround() relies on them.
        // Going through the characters in order keeps the list sorted and free of duplicates.
        if (attributes[i].is_word_boundary || at == 0 || at == text.size())
            facts.wordBoundaries.push_back (at);
    }
    return facts;
}

int advanceOf (PangoFont* font, PangoGlyph glyph)
{
    PangoRectangle logical;
    pango_font_get_glyph_extents (font, glyph, nullptr, &logical);
    return logical.width;
}

// Appends one run and its clusters to the line. x enters as the run's left edge and leaves as its
// right edge, where the next run begins. A run without a Cairo font adds nothing and does not move
// x.
void readRun (PangoLayoutRun* run, const std::string& text, const TextFacts& facts, const std::vector<StyledRange>& styles,
              const ParagraphStyle& paragraphStyle, float& x, LaidOutParagraph::Line& line, int& unresolved)
{
    PangoGlyphString* glyphs = run->glyphs;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font (PANGO_CAIRO_FONT (run->item->analysis.font));
    if (scaled == nullptr)
        return;
    cairo_font_extents_t extents;
    cairo_scaled_font_extents (scaled, &extents);
    LaidOutParagraph::GlyphRun glyphRun { ScaledFontRef (scaled), colourAt (size_t (run->item->offset), styles, paragraphStyle), {}, float (extents.ascent), float (extents.descent) };

    // Pango stretches an ellipsis to fill the line; it keeps its own advance here.
    const bool ellipsis = (run->item->analysis.flags & PANGO_ANALYSIS_FLAG_IS_ELLIPSIS) != 0;
    // One entry more than there are glyphs, so that glyph i ends at entry i + 1: widths 8, 5 and 7
    // from x 10 give 10, 18, 23 and 30.
    std::vector<float> glyphLeft (size_t (glyphs->num_glyphs) + 1);
    for (int i = 0; i < glyphs->num_glyphs; ++i)
    {
        const PangoGlyphInfo& g = glyphs->glyphs[i];
        glyphLeft[size_t (i)] = x;
        // Unknown and empty glyphs are not drawn but still advance x. The drawn glyphs can thus be
        // fewer than Pango's, so cluster edges come from glyphLeft instead.
        const bool unknown = (g.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
        unresolved += unknown ? 1 : 0;
        if (! unknown && g.glyph != PANGO_GLYPH_EMPTY)
            glyphRun.glyphs.push_back ({ g.glyph, x + g.geometry.x_offset * toPixels, g.geometry.y_offset * toPixels });
        x += (ellipsis ? advanceOf (run->item->analysis.font, g.glyph) : g.geometry.width) * toPixels;
    }
    glyphLeft.back() = x;

    const size_t runIndex = line.runs.size();
    // Odd bidi levels run right to left.
    const bool rightToLeft = run->item->analysis.level % 2 == 1;
    std::vector<LaidOutParagraph::Cluster> clusters;
    PangoGlyphItemIter cluster;
    for (gboolean more = pango_glyph_item_iter_init_start (&cluster, run, text.c_str()); more;
         more = pango_glyph_item_iter_next_cluster (&cluster))
    {
        // The iterator's end is exclusive and lies below the start in right-to-left runs. Start 2
        // and end 4 give glyphs 2 to 3; right to left, start 3 and end 1 also give 2 to 3.
        const int first = std::min (cluster.start_glyph, cluster.end_glyph + 1);
        const int last = std::max (cluster.start_glyph, cluster.end_glyph - 1);
        const size_t start = size_t (cluster.start_index);
        clusters.push_back ({ start, size_t (cluster.end_index), glyphLeft[size_t (first)], glyphLeft[size_t (last) + 1],
                              rightToLeft, facts.whitespaceAtByte[start], runIndex });
    }
    // Clusters come in reading order; lines keep them left to right.
    if (rightToLeft)
        std::reverse (clusters.begin(), clusters.end());
    line.clusters.insert (line.clusters.end(), clusters.begin(), clusters.end());
    // Must add exactly one run here, as the clusters above already refer to it by runIndex.
    line.runs.push_back (std::move (glyphRun));
}

/** White space at the logical end of the line hangs; everything else counts. */
void measureVisiblePart (LaidOutParagraph::Line& line)
{
    // Two passes, since clusters are in visual order while the end is a logical one. For "ab" and
    // two spaces, with letters 8 wide, visibleEnd is 2 and visibleWidth 16. A line of nothing but
    // white space gets width 0.
    line.visibleEnd = line.start;
    for (const auto& c : line.clusters)
        if (! c.whitespace)
            line.visibleEnd = std::max (line.visibleEnd, c.end);
    line.visibleWidth = 0;
    for (const auto& c : line.clusters)
        if (c.start < line.visibleEnd)
            line.visibleWidth = std::max (line.visibleWidth, c.right);
}

LaidOutParagraph::Line readLine (PangoLayoutIter* iterator, const std::string& text, const TextFacts& facts,
                                 const std::vector<StyledRange>& styles, const ParagraphStyle& paragraphStyle, int& unresolved)
{
    PangoLayoutLine* pangoLine = pango_layout_iter_get_line_readonly (iterator);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents (iterator, nullptr, &logical);

    LaidOutParagraph::Line line;
    line.start = size_t (pangoLine->start_index);
    line.end = line.start + size_t (pangoLine->length);
    line.hardBreak = isHardBreakAt (text, line.end);
    line.top = logical.y * toPixels;
    line.height = logical.height * toPixels;
    line.baseline = pango_layout_iter_get_baseline (iterator) * toPixels;
    line.width = logical.width * toPixels;
    float x = 0;
    // Pango lists a line's runs from left to right, so x carries on from one to the next.
    for (GSList* item = pangoLine->runs; item != nullptr; item = item->next)
        readRun (static_cast<PangoLayoutRun*> (item->data), text, facts, styles, paragraphStyle, x, line, unresolved);
    measureVisiblePart (line);
    return line;
}
} // namespace

// Feeds both the line height attribute and the height limit of an ellipsized layout. The two have
// to agree, or a limit of three lines would not leave room for three.
float lineHeightOf (const TextStyle& style, const FontEnvironment& environment)
{
    const SkFont font (environment.primaryTypeface (style.getFontFamilies()), style.getFontSize());
    return std::round (font.getMetrics (nullptr));
}

LaidOutParagraph shapeWithPango (const std::string& text, const std::vector<StyledRange>& styles,
                                 const ParagraphStyle& paragraphStyle, const FontEnvironment& environment,
                                 PangoContext* context, float width)
{
    LaidOutParagraph result;
    result.textLength = text.size();
    result.layoutWidth = width;
    // Without a context the result has no lines and a height of 0, but keeps its text length and
    // width.
    if (context == nullptr)
        return result;

    PangoLayout* layout = pango_layout_new (context);
    // The base direction comes from the context, not from the first strong character of the text.
    pango_layout_set_auto_dir (layout, FALSE);
    PangoFontDescription* description = describe (paragraphStyle.getTextStyle());
    pango_layout_set_font_description (layout, description);
    pango_font_description_free (description);
    pango_layout_set_text (layout, text.data(), int (text.size()));
    PangoAttrList* attributes = attributesFor (styles, environment);
    pango_layout_set_attributes (layout, attributes);
    pango_attr_list_unref (attributes);
    setWidthAndLines (layout, paragraphStyle, environment, width);

    const TextFacts facts = readTextFacts (layout, text);
    result.wordBoundaries = facts.wordBoundaries;
    const bool limited = ! paragraphStyle.ellipsized() && ! paragraphStyle.unlimited_lines();
    PangoLayoutIter* iterator = pango_layout_get_iter (layout);
    do
    {
        // Checked before a line is read, so unresolved glyphs in dropped lines are not counted.
        if (limited && result.lines.size() >= paragraphStyle.getMaxLines())
            break;
        result.lines.push_back (readLine (iterator, text, facts, styles, paragraphStyle, result.unresolvedGlyphs));
    } while (pango_layout_iter_next_line (iterator));
    pango_layout_iter_free (iterator);
    g_object_unref (layout);

    if (text.empty() && ! result.lines.empty())
    {
        // An empty paragraph is one line of its default style.
        auto& line = result.lines.front();
        // Centres the font's extent in the line height. fAscent is negative: with height 20,
        // ascent -15 and descent 4 the baseline is (20 - 19) * 0.5 + 15 = 15.5.
        const SkFont font (environment.primaryTypeface (paragraphStyle.getTextStyle().getFontFamilies()),
                           paragraphStyle.getTextStyle().getFontSize());
        SkFontMetrics metrics;
        font.getMetrics (&metrics);
        line.height = lineHeightOf (paragraphStyle.getTextStyle(), environment);
        line.baseline = (line.height - (metrics.fDescent - metrics.fAscent)) * 0.5f - metrics.fAscent;
    }
    result.align (paragraphStyle.getTextAlign());
    return result;
}
} // namespace sklayer
