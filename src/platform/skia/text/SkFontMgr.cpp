/*
 * Checks and reduces the arguments of the public match calls before passing them to the virtual
 * onMatch methods, and creates the shared system manager on first use.
 */
#include "platform/skia/text/SkFontMgr.h"

#include "platform/skia/text/SystemFontMgr.h"

sk_sp<SkFontMgr> SkFontMgr::RefDefault()
{
    static const sk_sp<SkFontMgr> system (new sklayer::SystemFontMgr());
    return system;
}

sk_sp<SkTypeface> SkFontMgr::matchFamilyStyle (const char familyName[], const SkFontStyle& style) const
{
    return onMatchFamilyStyle (familyName, style);
}

sk_sp<SkTypeface> SkFontMgr::matchFamilyStyleCharacter (const char familyName[], const SkFontStyle& style,
                                                        const char* bcp47[], int bcp47Count, int32_t character) const
{
    if (character < 0 || character > 0x10FFFF)
        return nullptr;
    const char* language = nullptr;
    // Searches from the end, skipping null and empty tags: { "en", "de", "" } gives "de". Without
    // a usable tag, language stays null.
    for (int i = bcp47Count - 1; bcp47 != nullptr && i >= 0 && language == nullptr; --i)
        if (bcp47[i] != nullptr && *bcp47[i] != 0)
            language = bcp47[i];
    return onMatchFamilyStyleCharacter (familyName, style, language, character);
}
