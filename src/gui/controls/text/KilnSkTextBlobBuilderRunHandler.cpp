/*
 * Receives the shaper's callbacks for a line: first the metrics of its runs, then a buffer and a
 * commit for each run. The pen carries the position from one run to the next, while the glyph
 * count, cluster pointer and offset carry a single run from runBuffer to its commit.
 */
#include "gui/controls/text/KilnSkTextBlobBuilderRunHandler.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace
{
int clampedToInt (size_t count)
{
    return int (std::min<size_t> (count, INT_MAX));
}
} // namespace

KilnSkTextBlobBuilderRunHandler::KilnSkTextBlobBuilderRunHandler (const char* sourceText) : text (sourceText)
{
}

void KilnSkTextBlobBuilderRunHandler::beginLine()
{
    pen = {};
    largestCapHeight = 0;
}

void KilnSkTextBlobBuilderRunHandler::runInfo (const RunInfo& info)
{
    SkFontMetrics metrics;
    info.fFont.getMetrics (&metrics);
    largestCapHeight = std::max (largestCapHeight, metrics.fCapHeight);
}

void KilnSkTextBlobBuilderRunHandler::commitRunInfo()
{
}

SkShaper::RunHandler::Buffer KilnSkTextBlobBuilderRunHandler::runBuffer (const RunInfo& info)
{
    glyphCount = clampedToInt (info.glyphCount);
    const int textSize = clampedToInt (info.utf8Range.size());
    const auto& run = builder.allocRunTextPos (info.fFont, glyphCount, textSize, nullptr);
    if (run.utf8text != nullptr && text != nullptr)
        std::memcpy (run.utf8text, text + info.utf8Range.begin(), size_t (textSize));
    clusters = run.clusters;
    clusterOffset = int (info.utf8Range.begin());
    // Passing the pen as the buffer's origin makes the shaper write positions that already include
    // the advances of earlier runs.
    buffer = { run.glyphs, run.points(), nullptr, run.clusters, pen };
    return buffer;
}

void KilnSkTextBlobBuilderRunHandler::commitRunBuffer (const RunInfo& info)
{
    // The shaper counts clusters from the start of the whole text, but the blob's run holds just
    // its slice: in a run over bytes 6 to 11, cluster 8 becomes 2.
    for (int i = 0; clusters != nullptr && i < glyphCount; ++i)
        clusters[i] -= uint32_t (clusterOffset);
    pen = pen + info.fAdvance;
}

void KilnSkTextBlobBuilderRunHandler::commitLine()
{
}
