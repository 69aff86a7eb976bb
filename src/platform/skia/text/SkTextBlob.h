#pragma once

#include "platform/skia/core/SkRect.h"
#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/text/SkFont.h"

#include <string>
#include <vector>

/** Positioned glyphs in runs, each run with its font, the text it shows and
    the cluster (byte offset into that text) of each glyph. Immutable and
    shared between threads; made by SkTextBlobBuilder, read back through
    SkTextBlobRunIterator (SkTextBlobPriv.h), drawn by SkCanvas::drawTextBlob.
*/
class SkTextBlob final : public SkRefCnt
{
public:
    SkTextBlob (const SkTextBlob&) = delete;
    SkTextBlob& operator= (const SkTextBlob&) = delete;
    ~SkTextBlob() override;

private:
    friend class SkTextBlobBuilder;
    friend class SkTextBlobRunIterator;

    struct Run
    {
        SkFont font;
        std::vector<SkGlyphID> glyphs;
        std::vector<SkPoint> positions;
        std::string text;
        std::vector<uint32_t> clusters;
    };

    explicit SkTextBlob (std::vector<Run> glyphRuns);

    const std::vector<Run> runs;
};

/** Collects runs for a text blob. Each allocRunTextPos call adds a run and
    hands back its buffers to fill, valid until the next call or make().
    Used by one thread at a time.
*/
class SkTextBlobBuilder
{
public:
    struct RunBuffer
    {
        SkGlyphID* glyphs = nullptr;
        SkScalar* pos = nullptr;      ///< x and y of each glyph, relative to the blob's origin
        char* utf8text = nullptr;     ///< null when the run has no text
        uint32_t* clusters = nullptr; ///< null when the run has no text

        SkPoint* points() const { return reinterpret_cast<SkPoint*> (pos); }
    };

    SkTextBlobBuilder();
    SkTextBlobBuilder (const SkTextBlobBuilder&) = delete;
    SkTextBlobBuilder& operator= (const SkTextBlobBuilder&) = delete;
    ~SkTextBlobBuilder();

    /** A run of count glyphs in the font, each with its own position, and
        textByteCount bytes of text with a cluster per glyph. The buffers
        start zeroed; negative counts count as 0. The bounds are not used
        (drawing finds the glyphs' own). */
    const RunBuffer& allocRunTextPos (const SkFont& font, int count, int textByteCount, const SkRect* bounds = nullptr);

    /** The blob of the runs so far, or null when they hold no glyph; the
        builder starts empty again. */
    sk_sp<SkTextBlob> make();

private:
    std::vector<SkTextBlob::Run> runs;
    RunBuffer current;
};
