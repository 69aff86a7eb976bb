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
                                                        const char*[], int, int32_t character) const
{
    if (character < 0 || character > 0x10FFFF)
        return nullptr;
    return onMatchFamilyStyleCharacter (familyName, style, character);
}
