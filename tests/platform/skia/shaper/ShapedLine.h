#pragma once

// A run handler that records what the shaper hands over, and one call that
// shapes a text with the four standard iterators (fallback to bold "Times"
// from the system's fonts, as the interface's text shaping asks). The handler
// asks for the glyph offsets apart from the positions, or leaves them in.

#include "platform/skia/shaper/SkShaper.h"

#include <string>
#include <vector>

namespace swivel_test
{
struct RecordedRun
{
    SkFont font;
    uint8_t level = 0;
    size_t begin = 0, end = 0;
    SkVector advance;
    SkPoint point;
    std::vector<SkGlyphID> glyphs;
    std::vector<SkPoint> positions;
    std::vector<uint32_t> clusters;
    std::vector<SkPoint> offsets; ///< empty unless asked for apart

    std::string text (const std::string& whole) const { return whole.substr (begin, end - begin); }
};

/** Where the glyph offsets go: into the positions, or apart from them. */
enum class Offsets
{
    inPositions,
    apart
};

/** What an offset holds until the shaper writes it. */
inline constexpr SkPoint unwrittenOffset { -1.0e6f, -1.0e6f };

class RecordingHandler final : public SkShaper::RunHandler
{
public:
    explicit RecordingHandler (Offsets offsetsWanted = Offsets::inPositions) : offsetsWanted (offsetsWanted) {}

    std::vector<std::string> calls;
    std::vector<RecordedRun> runs;

    void beginLine() override
    {
        calls.push_back ("beginLine");
        pen = {};
    }
    void runInfo (const RunInfo& info) override { calls.push_back ("runInfo " + std::to_string (info.utf8Range.begin())); }
    void commitRunInfo() override { calls.push_back ("commitRunInfo"); }
    Buffer runBuffer (const RunInfo& info) override
    {
        calls.push_back ("runBuffer " + std::to_string (info.utf8Range.begin()));
        auto& run = runs.emplace_back();
        run.font = info.fFont;
        run.level = info.fBidiLevel;
        run.begin = info.utf8Range.begin();
        run.end = info.utf8Range.end();
        run.advance = info.fAdvance;
        run.point = pen;
        run.glyphs.resize (info.glyphCount);
        run.positions.resize (info.glyphCount);
        run.clusters.resize (info.glyphCount);
        if (offsetsWanted == Offsets::apart)
            run.offsets.assign (info.glyphCount, unwrittenOffset);
        return { run.glyphs.data(), run.positions.data(), run.offsets.empty() ? nullptr : run.offsets.data(), run.clusters.data(), pen };
    }
    void commitRunBuffer (const RunInfo& info) override
    {
        calls.push_back ("commitRunBuffer");
        pen = pen + info.fAdvance;
    }
    void commitLine() override { calls.push_back ("commitLine"); }

    SkPoint pen;
    Offsets offsetsWanted;
};

inline RecordingHandler shapeLine (const std::string& text, const SkFont& font, uint8_t bidiLevel = 0xFE,
                                   const std::vector<SkShaper::Feature>& features = {}, Offsets offsets = Offsets::inPositions)
{
    RecordingHandler handler (offsets);
    const char* utf8 = text.data();
    const size_t n = text.size();
    auto bidi = SkShaper::MakeBiDiRunIterator (utf8, n, bidiLevel);
    auto language = SkShaper::MakeStdLanguageRunIterator (utf8, n);
    auto script = SkShaper::MakeScriptRunIterator (utf8, n, SkSetFourByteTag ('Z', 'y', 'y', 'y'));
    auto fonts = SkShaper::MakeFontMgrRunIterator (utf8, n, font, SkFontMgr::RefDefault(), "Times", SkFontStyle::Bold(), language.get());
    if (bidi == nullptr || language == nullptr || script == nullptr || fonts == nullptr)
        return handler;
    SkShaper::Make()->shape (utf8, n, *fonts, *bidi, *script, *language, features.data(), features.size(), 5000, &handler);
    return handler;
}
} // namespace swivel_test
