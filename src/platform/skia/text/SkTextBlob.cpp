/*
 * Lets the caller fill each run's buffers in place, then moves the runs that hold glyphs into one
 * immutable blob.
 */
#include "platform/skia/text/SkTextBlob.h"

#include <algorithm>

SkTextBlob::SkTextBlob (std::vector<Run> glyphRuns) : runs (std::move (glyphRuns))
{
}

SkTextBlob::~SkTextBlob() = default;

//==============================================================================
SkTextBlobBuilder::SkTextBlobBuilder() = default;
SkTextBlobBuilder::~SkTextBlobBuilder() = default;

const SkTextBlobBuilder::RunBuffer& SkTextBlobBuilder::allocRunTextPos (const SkFont& font, int count, int textByteCount, const SkRect*)
{
    const size_t glyphCount = size_t (std::max (count, 0));
    const size_t textSize = size_t (std::max (textByteCount, 0));
    auto& run = runs.emplace_back();
    run.font = font;
    run.glyphs.resize (glyphCount);
    run.positions.resize (glyphCount);
    run.text.resize (textSize);
    run.clusters.resize (textSize > 0 ? glyphCount : 0);
    // These pointers lead into the run just added. A short text may lie inside the std::string
    // object itself, so moving the run when the vector grows would leave utf8text dangling.
    current.glyphs = run.glyphs.data();
    current.pos = reinterpret_cast<SkScalar*> (run.positions.data());
    current.utf8text = textSize > 0 ? run.text.data() : nullptr;
    current.clusters = textSize > 0 ? run.clusters.data() : nullptr;
    return current;
}

sk_sp<SkTextBlob> SkTextBlobBuilder::make()
{
    std::vector<SkTextBlob::Run> made;
    made.swap (runs);
    current = {};
    // Runs without glyphs go even if they carry text, so a blob that exists has at least one
    // glyph.
    std::erase_if (made, [] (const SkTextBlob::Run& run) { return run.glyphs.empty(); });
    if (made.empty())
        return nullptr;
    return sk_sp<SkTextBlob> (new SkTextBlob (std::move (made)));
}
