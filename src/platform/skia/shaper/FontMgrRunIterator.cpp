/*
 * Splits text into runs drawn in the given font or in a fallback one. The text is decoded once, in
 * the constructor. consume() then picks a font for the first character left and scans ahead to
 * where that choice stops holding. `next` indexes the first character not yet in a run, and the
 * last fallback is kept between runs, so it is tried before the manager is asked again.
 */
#include "platform/skia/shaper/FontMgrRunIterator.h"

namespace sklayer
{
FontMgrRunIterator::FontMgrRunIterator (const char* utf8, size_t utf8Bytes, const SkFont& font, std::shared_ptr<const HarfBuzzFont> primaryFace,
                                        sk_sp<SkFontMgr> fallbackManager, const char* requestName, SkFontStyle requestStyle,
                                        const SkShaper::LanguageRunIterator* language) : characters (decodeUtf8 (utf8, utf8Bytes)),
                                                                                         length (utf8Bytes),
                                                                                         primaryFont (font),
                                                                                         fallbackFont (font),
                                                                                         primary (std::move (primaryFace)),
                                                                                         manager (std::move (fallbackManager)),
                                                                                         requestedFamily (requestName != nullptr ? requestName : ""),
                                                                                         familyRequested (requestName != nullptr),
                                                                                         requestedStyle (requestStyle),
                                                                                         languages (language)
{
}

bool FontMgrRunIterator::fallbackHas (char32_t character) const
{
    return fallback != nullptr && fallback->hasGlyph (character);
}

sk_sp<SkTypeface> FontMgrRunIterator::findFallback (char32_t character) const
{
    if (manager == nullptr)
        return nullptr;
    const char* language = languages != nullptr ? languages->currentLanguage() : nullptr;
    const char* tags[] { language };
    // The tag count is 0 without a language, so the null in tags is not read. A null family and an
    // empty one stay different requests.
    return manager->matchFamilyStyleCharacter (familyRequested ? requestedFamily.c_str() : nullptr, requestedStyle, tags,
                                               language != nullptr ? 1 : 0, int32_t (character));
}

void FontMgrRunIterator::useFallback (sk_sp<SkTypeface> typeface)
{
    // fallbackFont starts as a copy of the given font, so a manager that returns that same
    // typeface leaves fallback null and the run in the given font.
    if (typeface.get() != fallbackFont.getTypeface())
    {
        fallback = HarfBuzzFont::of (typeface);
        fallbackFont.setTypeface (std::move (typeface));
    }
    inFallback = fallback != nullptr;
}

void FontMgrRunIterator::consume()
{
    if (atEnd())
        return;
    const char32_t first = characters[next].codePoint;
    if (primary->hasGlyph (first))
        inFallback = false;
    else if (fallbackHas (first))
        inFallback = true;
    else if (auto found = findFallback (first))
        useFallback (std::move (found));
    else
        inFallback = false;

    // The first character is taken unconditionally, so each call moves on. If the given font has
    // Latin and the fallback Cyrillic, "aбв b" gives runs ending at bytes 1, 5 and 7.
    for (++next; next < characters.size(); ++next)
    {
        const char32_t c = characters[next].codePoint;
        if (inFallback && primary->hasGlyph (c))
            break;
        // A character the current font lacks ends the run only if the manager finds a typeface for
        // it.
        const bool currentHas = inFallback ? fallback->hasGlyph (c) : primary->hasGlyph (c);
        if (! currentHas && findFallback (c) != nullptr)
            break;
    }
    runEnd = next < characters.size() ? characters[next].start : length;
}
} // namespace sklayer
