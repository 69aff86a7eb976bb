/*
 * Shapes single runs with HarfBuzz and works out the order in which to show them. shapeRun() fills
 * a shared buffer, shapes it and converts the result to pixels; visualOrder() needs only the runs'
 * levels and returns indices, so the runs themselves stay in logical order.
 */
#include "platform/skia/shaper/ShapedRun.h"

#include "platform/skia/shaper/HarfBuzzFont.h"
#include "platform/skia/text/CairoFont.h"

#include <algorithm>

namespace sklayer
{
ShapedRun shapeRun (hb_buffer_t* buffer, const char* utf8, size_t utf8Bytes, size_t begin, size_t end, const RunProperties& run,
                    const std::vector<hb_feature_t>& features)
{
    ShapedRun shaped;
    shaped.font = run.font;
    shaped.bidiLevel = run.bidiLevel;
    shaped.begin = begin;
    shaped.end = end;
    const auto font = HarfBuzzFont::of (typefaceOf (run.font));
    // The run keeps its byte range and level but has no glyphs and no advance, so the rest of the
    // line is still shaped.
    if (font == nullptr)
        return shaped;

    // The buffer still holds the run before, and clearing also resets direction, script and
    // language, so these are set anew for each run.
    hb_buffer_clear_contents (buffer);
    // The whole text is passed with the run as its item, so letters at the run's edges see their
    // neighbours and clusters count from the text's start.
    hb_buffer_add_utf8 (buffer, utf8, int (utf8Bytes), unsigned (begin), int (end - begin));
    hb_buffer_set_direction (buffer, (run.bidiLevel & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script (buffer, hb_script_from_iso15924_tag (run.script));
    if (! run.language.empty())
        hb_buffer_set_language (buffer, hb_language_from_string (run.language.c_str(), -1));
    hb_buffer_set_flags (buffer, hb_buffer_flags_t ((begin == 0 ? HB_BUFFER_FLAG_BOT : 0) | (end == utf8Bytes ? HB_BUFFER_FLAG_EOT : 0)));
    hb_shape (font->get(), buffer, features.data(), unsigned (features.size()));

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos (buffer, &count);
    const hb_glyph_position_t* placement = hb_buffer_get_glyph_positions (buffer, nullptr);
    const SkVector scale = font->scaleAt (run.font.getSize());
    SkPoint pen;
    for (unsigned i = 0; i < count; ++i)
    {
        // HarfBuzz's y axis points up, so y is negated. Offsets are kept apart from the pen:
        // advances of 8 and 5 pixels give positions 0 and 8 and a run advance of 13, whatever the
        // offsets.
        const SkPoint offset { float (placement[i].x_offset) * scale.fX, -float (placement[i].y_offset) * scale.fY };
        shaped.glyphs.push_back (SkGlyphID (std::min<hb_codepoint_t> (info[i].codepoint, UINT16_MAX)));
        shaped.positions.push_back (pen);
        shaped.offsets.push_back (offset);
        shaped.clusters.push_back (info[i].cluster);
        pen = pen + SkPoint { float (placement[i].x_advance) * scale.fX, -float (placement[i].y_advance) * scale.fY };
    }
    shaped.advance = pen;
    return shaped;
}

std::vector<size_t> visualOrder (const std::vector<uint8_t>& levels)
{
    std::vector<size_t> order (levels.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Without an odd level lowestOdd stays at 255, above any even level, and nothing is reversed.
    uint8_t highest = 0, lowestOdd = UINT8_MAX;
    for (const uint8_t level : levels)
    {
        highest = std::max (highest, level);
        if ((level & 1) != 0)
            lowestOdd = std::min (lowestOdd, level);
    }
    // Levels 0, 1, 2, 2, 0 first give 0, 1, 3, 2, 4 at level 2, then 0, 2, 3, 1, 4 at level 1: the
    // second reversal puts the left-to-right pair back in reading order.
    for (int level = highest; level >= int (lowestOdd); --level)
        for (size_t i = 0; i < order.size();)
        {
            if (levels[order[i]] < level)
            {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < order.size() && levels[order[j]] >= level)
                ++j;
            std::reverse (order.begin() + long (i), order.begin() + long (j));
            i = j;
        }
    return order;
}
} // namespace sklayer
