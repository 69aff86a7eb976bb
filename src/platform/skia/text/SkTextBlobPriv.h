#pragma once

#include "platform/skia/text/SkTextBlob.h"

/** Walks the runs of a text blob in order (none for a null blob).

    @code
    for (SkTextBlobRunIterator run (blob.get()); ! run.done(); run.next())
        draw (run.font(), run.glyphs(), run.points(), run.glyphCount());
    @endcode
*/
class SkTextBlobRunIterator
{
public:
    explicit SkTextBlobRunIterator (const SkTextBlob* blob) : textBlob (blob) {}

    bool done() const { return textBlob == nullptr || index >= textBlob->runs.size(); }
    void next() { ++index; }

    uint32_t glyphCount() const { return uint32_t (run().glyphs.size()); }
    const SkGlyphID* glyphs() const { return run().glyphs.data(); }
    const SkPoint* points() const { return run().positions.data(); }
    const SkScalar* pos() const { return reinterpret_cast<const SkScalar*> (run().positions.data()); }
    const SkFont& font() const { return run().font; }
    uint32_t textSize() const { return uint32_t (run().text.size()); }
    const char* text() const { return run().text.data(); }
    const uint32_t* clusters() const { return run().text.empty() ? nullptr : run().clusters.data(); }

private:
    const SkTextBlob::Run& run() const { return textBlob->runs[index]; }

    const SkTextBlob* textBlob;
    size_t index = 0;
};
