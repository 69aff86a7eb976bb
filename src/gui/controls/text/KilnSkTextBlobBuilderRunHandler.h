#pragma once

#include "platform/skia/shaper/SkShaper.h"
#include "platform/skia/text/SkTextBlob.h"

/** Collects what the shaper hands over into a text blob: each run with its
    glyphs placed from the blob's origin one run after the other, its own
    slice of the source text and clusters counted from that slice's start;
    and the line's advance and largest cap height.

    Every line starts again at the blob's origin, so glyphs always sit on
    the blob's baseline y = 0. Lives on the stack of one shaping call.

    @code
    KilnSkTextBlobBuilderRunHandler handler (text.c_str());
    shaper->shape (text.c_str(), text.size(), *font, *bidi, *script, *language, features, count, width, &handler);
    sk_sp<SkTextBlob> blob = handler.makeBlob();
    @endcode
*/
class KilnSkTextBlobBuilderRunHandler final : public SkShaper::RunHandler
{
public:
    /** sourceText: the text being shaped (may be null: the runs then carry
        no text); it must outlive the handler. */
    explicit KilnSkTextBlobBuilderRunHandler (const char* sourceText);

    void beginLine() override;
    void runInfo (const RunInfo& info) override;
    void commitRunInfo() override;
    Buffer runBuffer (const RunInfo& info) override;
    void commitRunBuffer (const RunInfo& info) override;
    void commitLine() override;

    /** The blob of the runs so far (null when there is no glyph). */
    sk_sp<SkTextBlob> makeBlob() { return builder.make(); }

    /** Where the last line's pen ended: its advance. */
    SkPoint endPoint() const { return pen; }

    /** The largest cap height of the last line's run fonts. */
    float capHeight() const { return largestCapHeight; }

private:
    SkPoint pen;
    float largestCapHeight = 0;
    Buffer buffer {};
    SkTextBlobBuilder builder;
    const char* text;
    uint32_t* clusters = nullptr;
    int clusterOffset = 0;
    int glyphCount = 0;
};
