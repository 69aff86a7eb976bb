#pragma once

#include "platform/skia/shaper/HarfBuzzFont.h"
#include "platform/skia/shaper/SkShaper.h"
#include "platform/skia/text/Utf8Text.h"

#include <string>
#include <vector>

namespace sklayer
{
/** Runs of the font each character is drawn in: the given font for the
    characters its typeface has; for the others the fallback typeface in
    use when it has them, or else one the fallback manager finds; a
    character no font has stays in the given font. A fallback run ends
    where the given font has a character again. */
class FontMgrRunIterator final : public SkShaper::FontRunIterator
{
public:
    /** primary: the HarfBuzz font of the font's typeface (never null). */
    FontMgrRunIterator (const char* utf8, size_t utf8Bytes, const SkFont& font, std::shared_ptr<const HarfBuzzFont> primary,
                        sk_sp<SkFontMgr> fallbackManager, const char* requestName, SkFontStyle requestStyle,
                        const SkShaper::LanguageRunIterator* language);

    void consume() override;
    size_t endOfCurrentRun() const override { return runEnd; }
    bool atEnd() const override { return next >= characters.size(); }
    const SkFont& currentFont() const override { return inFallback ? fallbackFont : primaryFont; }

private:
    bool fallbackHas (char32_t character) const;
    sk_sp<SkTypeface> findFallback (char32_t character) const;
    void useFallback (sk_sp<SkTypeface> typeface);

    std::vector<Utf8Character> characters;
    size_t length;
    SkFont primaryFont, fallbackFont;
    std::shared_ptr<const HarfBuzzFont> primary, fallback;
    sk_sp<SkFontMgr> manager;
    std::string requestedFamily;
    bool familyRequested;
    SkFontStyle requestedStyle;
    const SkShaper::LanguageRunIterator* languages;
    size_t next = 0;
    size_t runEnd = 0;
    bool inFallback = false;
};
} // namespace sklayer
