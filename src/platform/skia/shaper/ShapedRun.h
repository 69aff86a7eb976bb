#pragma once

#include "platform/skia/shaper/SkShaper.h"

#include <hb.h>

#include <string>
#include <vector>

namespace sklayer
{
/** A run of text shaped by HarfBuzz: its glyphs in visual order, placed
    from the run's own origin (offsets included, y down), and the cluster
    of each glyph as a byte offset into the whole text. */
struct ShapedRun
{
    SkFont font;
    uint8_t bidiLevel = 0;
    size_t begin = 0, end = 0;
    std::vector<SkGlyphID> glyphs;
    std::vector<SkPoint> positions, offsets;
    std::vector<uint32_t> clusters;
    SkVector advance;
};

/** What a run is shaped with. */
struct RunProperties
{
    SkFont font;
    uint8_t bidiLevel;
    SkFourByteTag script;
    std::string language;
};

/** Shapes the bytes [begin, end) of the text (the rest of it is context)
    into the buffer's glyphs. A font HarfBuzz cannot read gives a run
    without glyphs. */
ShapedRun shapeRun (hb_buffer_t* buffer, const char* utf8, size_t utf8Bytes, size_t begin, size_t end, const RunProperties& run,
                    const std::vector<hb_feature_t>& features);

/** The order to show runs of the given levels in, left to right (rule L2:
    from the highest level down to the lowest odd one, each sequence of runs
    at that level or above is reversed). */
std::vector<size_t> visualOrder (const std::vector<uint8_t>& levels);
} // namespace sklayer
