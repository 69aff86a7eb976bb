#pragma once

#include "platform/skia/core/SkPoint.h"
#include "platform/skia/text/SkFont.h"
#include "platform/skia/text/SkFontMgr.h"
#include "platform/skia/text/SkFontStyle.h"

#include <cstddef>
#include <cstdint>
#include <memory>

/** Shapes a line of UTF-8 text into positioned glyphs with HarfBuzz.

    The text is cut into runs over which four run iterators agree: the bidi
    level (fribidi), the script, the language and the font (with fallback
    through a font manager). Each run is shaped with the whole text as its
    context and its own byte range as HarfBuzz's item, so glyph clusters are
    byte offsets into the whole text and feature ranges are bytes of it.
    The runs then go to a RunHandler in visual order (rule L2 of the
    Unicode bidi algorithm), one after the other from x = 0, as one line:
    lines are never broken, whatever the width.

    HarfBuzz reads each typeface's own font bytes or file, with its
    variation and synthesised width, so shaped advances are those the
    drawing layer draws with. The HarfBuzz fonts are kept in a small cache
    shared by every thread; a shaper and the iterators are used by one
    thread at a time, and any number of them may shape at once.

    @code
    auto shaper = SkShaper::Make();
    auto bidi = SkShaper::MakeBiDiRunIterator (text, size, 0xFE);
    ...
    shaper->shape (text, size, *font, *bidi, *script, *language, features, featureCount, width, &handler);
    @endcode
*/
class SkShaper
{
public:
    /** Steps through the runs of one property of a text: consume() moves to
        the next run (the first one on the first call), whose end (a byte
        offset) endOfCurrentRun() then gives; atEnd() is true when no run
        is left to consume. */
    class RunIterator
    {
    public:
        virtual ~RunIterator() = default;
        virtual void consume() = 0;
        virtual size_t endOfCurrentRun() const = 0;
        virtual bool atEnd() const = 0;
    };

    class FontRunIterator : public RunIterator
    {
    public:
        virtual const SkFont& currentFont() const = 0;
    };

    class BiDiRunIterator : public RunIterator
    {
    public:
        /** The embedding level: even left-to-right, odd right-to-left. */
        virtual uint8_t currentLevel() const = 0;
    };

    class ScriptRunIterator : public RunIterator
    {
    public:
        /** An ISO 15924 tag, 'Latn', 'Arab', 'Zyyy' (common) ... */
        virtual SkFourByteTag currentScript() const = 0;
    };

    class LanguageRunIterator : public RunIterator
    {
    public:
        /** A BCP 47 tag, or an empty string for none. */
        virtual const char* currentLanguage() const = 0;
    };

    /** An OpenType feature set to a value over the bytes [start, end) of the text. */
    struct Feature
    {
        SkFourByteTag tag;
        uint32_t value;
        size_t start;
        size_t end;
    };

    /** Receives a shaped line: beginLine, runInfo for each run,
        commitRunInfo, then runBuffer and commitRunBuffer for each run, and
        commitLine, runs in visual order. */
    class RunHandler
    {
    public:
        virtual ~RunHandler() = default;

        struct Range
        {
            constexpr Range() = default;
            constexpr Range (size_t begin, size_t size) : fBegin (begin), fSize (size) {}
            size_t fBegin = 0;
            size_t fSize = 0;
            constexpr size_t begin() const { return fBegin; }
            constexpr size_t end() const { return fBegin + fSize; }
            constexpr size_t size() const { return fSize; }
        };

        struct RunInfo
        {
            const SkFont& fFont;
            uint8_t fBidiLevel;
            SkVector fAdvance;
            size_t glyphCount;
            Range utf8Range;
        };

        /** Where the shaper writes a run: glyph ids, positions (the run's
            point plus each glyph's place, offsets included unless offsets
            is given), offsets (may be null) and clusters (byte offsets into
            the whole text; may be null). */
        struct Buffer
        {
            SkGlyphID* glyphs;
            SkPoint* positions;
            SkPoint* offsets;
            uint32_t* clusters;
            SkPoint point;
        };

        virtual void beginLine() = 0;
        virtual void runInfo (const RunInfo&) = 0;
        virtual void commitRunInfo() = 0;
        virtual Buffer runBuffer (const RunInfo&) = 0;
        virtual void commitRunBuffer (const RunInfo&) = 0;
        virtual void commitLine() = 0;
    };

    /** The HarfBuzz shaper; the font manager is not used (fallback comes
        from the font run iterator). */
    static std::unique_ptr<SkShaper> Make (sk_sp<SkFontMgr> fontMgr = nullptr);

    /** Keeps the shaping caches: they are bounded, and dropping them would
        only cost time. */
    static void PurgeCaches();

    /** Bidi levels from fribidi. bidiLevel is the paragraph's: 0xFE takes
        it from the first strong character (left-to-right without one), 0xFF
        likewise but right-to-left without one, any other value by its
        parity. Null only when fribidi fails. */
    static std::unique_ptr<BiDiRunIterator> MakeBiDiRunIterator (const char* utf8, size_t utf8Bytes, uint8_t bidiLevel);

    /** Scripts of the characters (HarfBuzz's Unicode data); common and
        inherited characters join the run around them, and a text with no
        other script is one run of `script`. */
    static std::unique_ptr<ScriptRunIterator> MakeScriptRunIterator (const char* utf8, size_t utf8Bytes, SkFourByteTag script);

    /** One run in the language of the global C++ locale ("de_CH.UTF-8"
        gives "de-CH"); the "C" and "POSIX" locales, and names that are no
        language, give none. */
    static std::unique_ptr<LanguageRunIterator> MakeStdLanguageRunIterator (const char* utf8, size_t utf8Bytes);

    /** The font's typeface (the default one when it has none) for every
        character it has; other characters come from typefaces the fallback
        manager finds for the requested family and style, in the current
        language of `language` (when given), at the font's size. A character
        no font has stays in the font (its missing glyph). Null when the
        font has no typeface HarfBuzz can read. */
    static std::unique_ptr<FontRunIterator> MakeFontMgrRunIterator (const char* utf8, size_t utf8Bytes, const SkFont& font,
                                                                    sk_sp<SkFontMgr> fallback, const char* requestName,
                                                                    SkFontStyle requestStyle, const LanguageRunIterator* language);

    SkShaper() = default;
    SkShaper (const SkShaper&) = delete;
    SkShaper& operator= (const SkShaper&) = delete;

    /** Shapes utf8Bytes bytes as one line (width is not a wrapping width)
        and hands the runs to the handler. Bytes that are not valid UTF-8
        shape as U+FFFD. An empty text, a null handler or text or a text of
        2 GiB or more calls the handler not at all. */
    void shape (const char* utf8, size_t utf8Bytes, FontRunIterator& font, BiDiRunIterator& bidi, ScriptRunIterator& script,
                LanguageRunIterator& language, const Feature* features, size_t featuresSize, SkScalar width,
                RunHandler* handler) const;
};
