/*
 * Drives the shaping of a line: it makes the run iterators, cuts the text where any of them
 * changes, shapes each piece and hands the results to the handler. All runs are shaped and stored
 * before the handler's first call, since the visual order depends on the levels of the whole line.
 * The iterators are used up by shape(), so each call needs fresh ones.
 */
#include "platform/skia/shaper/SkShaper.h"

#include "platform/skia/shaper/FontMgrRunIterator.h"
#include "platform/skia/shaper/FriBidiRunIterator.h"
#include "platform/skia/shaper/HbScriptRunIterator.h"
#include "platform/skia/shaper/ShapedRun.h"
#include "platform/skia/shaper/StdLanguageRunIterator.h"
#include "platform/skia/text/CairoFont.h"

#include <algorithm>
#include <array>
#include <climits>

namespace
{
/** HarfBuzz counts a text's bytes in an int and its offsets in unsigned ints. */
unsigned harfBuzzOffset (size_t offset)
{
    // Clamping keeps a large offset at the far end: with a 64-bit size_t, 4294967301 becomes
    // 4294967295, where a plain cast would give 5.
    return unsigned (std::min<size_t> (offset, UINT_MAX));
}

std::vector<hb_feature_t> harfBuzzFeatures (const SkShaper::Feature* features, size_t count)
{
    std::vector<hb_feature_t> converted;
    // A null feature pointer gives an empty list, whatever the count says.
    for (size_t i = 0; features != nullptr && i < count; ++i)
        converted.push_back ({ hb_tag_t (features[i].tag), features[i].value, harfBuzzOffset (features[i].start), harfBuzzOffset (features[i].end) });
    return converted;
}

/** The runs over which all four iterators agree, in logical order. */
std::vector<sklayer::ShapedRun> shapeRuns (const char* utf8, size_t utf8Bytes, SkShaper::FontRunIterator& font, SkShaper::BiDiRunIterator& bidi,
                                           SkShaper::ScriptRunIterator& script, SkShaper::LanguageRunIterator& language,
                                           const std::vector<hb_feature_t>& features)
{
    std::vector<sklayer::ShapedRun> runs;
    hb_buffer_t* buffer = hb_buffer_create();
    // The font comes last because its consume() may ask the language iterator for the current
    // language, which must already have moved on to this piece.
    const std::array<SkShaper::RunIterator*, 4> iterators { &language, &script, &bidi, &font };
    for (size_t start = 0; start < utf8Bytes;)
    {
        // Every iterator whose run ends here moves on to its next one.
        bool exhausted = false;
        // At start 0 each of the library's iterators still ends at 0, so all of them take their
        // first run here.
        for (auto* iterator : iterators)
            if (iterator->endOfCurrentRun() <= start)
            {
                exhausted = exhausted || iterator->atEnd();
                iterator->consume();
            }
        size_t end = utf8Bytes;
        // The nearest end wins: if script ends at 4, font at 6 and the others at 10, the pieces
        // are [0, 4), [4, 6) and [6, 10).
        for (const auto* iterator : iterators)
            end = std::min (end, iterator->endOfCurrentRun());
        // An iterator with no run left, or one that does not get past start, ends the loop;
        // otherwise it could repeat forever. Pieces shaped so far are kept.
        if (exhausted || end <= start)
            break;
        const sklayer::RunProperties properties { font.currentFont(), bidi.currentLevel(), script.currentScript(),
                                                  language.currentLanguage() != nullptr ? language.currentLanguage() : "" };
        runs.push_back (sklayer::shapeRun (buffer, utf8, utf8Bytes, start, end, properties, features));
        start = end;
    }
    hb_buffer_destroy (buffer);
    return runs;
}

SkShaper::RunHandler::RunInfo infoOf (const sklayer::ShapedRun& run)
{
    // The info refers to the run's font rather than copying it, so it is valid only while the run
    // exists. The range is a start and a size: bytes [4, 6) become 4 and 2.
    return { run.font, run.bidiLevel, run.advance, run.glyphs.size(), { run.begin, run.end - run.begin } };
}

void writeRun (const sklayer::ShapedRun& run, const SkShaper::RunHandler::Buffer& buffer)
{
    for (size_t i = 0; i < run.glyphs.size(); ++i)
    {
        if (buffer.glyphs != nullptr)
            buffer.glyphs[i] = run.glyphs[i];
        // With point (10, 20), position (8, 0) and offset (1, -2), this writes (19, 18), or (18,
        // 20) when the handler takes offsets separately. Advances of earlier runs are not added
        // here: the handler's point has to include them.
        if (buffer.positions != nullptr)
            buffer.positions[i] = buffer.point + run.positions[i] + (buffer.offsets != nullptr ? SkPoint() : run.offsets[i]);
        if (buffer.offsets != nullptr)
            buffer.offsets[i] = run.offsets[i];
        if (buffer.clusters != nullptr)
            buffer.clusters[i] = run.clusters[i];
    }
}
} // namespace

std::unique_ptr<SkShaper> SkShaper::Make (sk_sp<SkFontMgr>)
{
    return std::make_unique<SkShaper>();
}

void SkShaper::PurgeCaches()
{
}

std::unique_ptr<SkShaper::BiDiRunIterator> SkShaper::MakeBiDiRunIterator (const char* utf8, size_t utf8Bytes, uint8_t bidiLevel)
{
    return sklayer::FriBidiRunIterator::make (utf8, utf8Bytes, bidiLevel);
}

std::unique_ptr<SkShaper::ScriptRunIterator> SkShaper::MakeScriptRunIterator (const char* utf8, size_t utf8Bytes, SkFourByteTag script)
{
    return std::make_unique<sklayer::HbScriptRunIterator> (utf8, utf8Bytes, script);
}

std::unique_ptr<SkShaper::LanguageRunIterator> SkShaper::MakeStdLanguageRunIterator (const char* utf8, size_t utf8Bytes)
{
    return std::make_unique<sklayer::StdLanguageRunIterator> (utf8, utf8Bytes);
}

std::unique_ptr<SkShaper::FontRunIterator> SkShaper::MakeFontMgrRunIterator (const char* utf8, size_t utf8Bytes, const SkFont& font,
                                                                             sk_sp<SkFontMgr> fallback, const char* requestName,
                                                                             SkFontStyle requestStyle, const LanguageRunIterator* language)
{
    auto primary = sklayer::HarfBuzzFont::of (sklayer::typefaceOf (font));
    // The iterator calls the primary font without a null check, so an unreadable typeface has to
    // be turned away here.
    if (primary == nullptr)
        return nullptr;
    // The language iterator is kept as a plain pointer and must outlive the result. It should be
    // the one given to shape(), so that it advances along with the font runs.
    return std::make_unique<sklayer::FontMgrRunIterator> (utf8, utf8Bytes, font, std::move (primary), std::move (fallback),
                                                          requestName, requestStyle, language);
}

void SkShaper::shape (const char* utf8, size_t utf8Bytes, FontRunIterator& font, BiDiRunIterator& bidi, ScriptRunIterator& script,
                      LanguageRunIterator& language, const Feature* features, size_t featuresSize, SkScalar, RunHandler* handler) const
{
    // HarfBuzz takes the text's length as an int, hence the upper limit.
    if (utf8 == nullptr || utf8Bytes == 0 || utf8Bytes > size_t (INT_MAX) || handler == nullptr)
        return;
    const auto runs = shapeRuns (utf8, utf8Bytes, font, bidi, script, language, harfBuzzFeatures (features, featuresSize));
    if (runs.empty())
        return;

    std::vector<uint8_t> levels;
    for (const auto& run : runs)
        levels.push_back (run.bidiLevel);
    const auto order = sklayer::visualOrder (levels);

    handler->beginLine();
    // The handler hears of every run before it is asked for a buffer, so it can measure the whole
    // line first. Both loops use the same visual order.
    for (const size_t r : order)
        handler->runInfo (infoOf (runs[r]));
    handler->commitRunInfo();
    for (const size_t r : order)
    {
        const auto info = infoOf (runs[r]);
        // A new buffer is requested for each run and filled before its commit; it needs room for
        // glyphCount entries in each array it supplies.
        writeRun (runs[r], handler->runBuffer (info));
        handler->commitRunBuffer (info);
    }
    handler->commitLine();
}
