#include "platform/skia/text/SystemFontMgr.h"

namespace sklayer
{
SystemFontMgr::SystemFontMgr() : config (FcInitLoadConfigAndFonts())
{
}

SystemFontMgr::~SystemFontMgr()
{
    if (config != nullptr)
        FcConfigDestroy (config);
}

FcPattern* SystemFontMgr::patternFor (const char familyName[]) const
{
    FcPattern* pattern = FcPatternCreate();
    const char* family = familyName != nullptr && *familyName != 0 ? familyName : "sans-serif";
    FcPatternAddString (pattern, FC_FAMILY, reinterpret_cast<const FcChar8*> (family));
    FcPatternAddBool (pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute (config, pattern, FcMatchPattern);
    FcDefaultSubstitute (pattern);
    return pattern;
}

sk_sp<SkTypeface> SystemFontMgr::typefaceOf (FcPattern* font) const
{
    FcChar8* file = nullptr;
    int index = 0;
    if (font == nullptr || FcPatternGetString (font, FC_FILE, 0, &file) != FcResultMatch)
        return nullptr;
    FcPatternGetInteger (font, FC_INDEX, 0, &index);

    std::lock_guard<std::mutex> locked (cacheLock);
    auto& typeface = typefaces[{ reinterpret_cast<const char*> (file), index }];
    if (typeface == nullptr)
        typeface = SkTypeface::MakeFromFile (reinterpret_cast<const char*> (file), index);
    return typeface;
}

sk_sp<SkTypeface> SystemFontMgr::onMatchFamilyStyle (const char familyName[], const SkFontStyle&) const
{
    if (config == nullptr)
        return nullptr;
    FcPattern* pattern = patternFor (familyName);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch (config, pattern, &result);
    sk_sp<SkTypeface> typeface = typefaceOf (font);
    if (font != nullptr)
        FcPatternDestroy (font);
    FcPatternDestroy (pattern);
    return typeface;
}

sk_sp<SkTypeface> SystemFontMgr::onMatchFamilyStyleCharacter (const char familyName[], const SkFontStyle&, int32_t character) const
{
    if (config == nullptr)
        return nullptr;
    FcPattern* pattern = patternFor (familyName);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort (config, pattern, FcTrue, nullptr, &result);
    sk_sp<SkTypeface> typeface;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && typeface == nullptr; ++i)
    {
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet (sorted->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch
            && FcCharSetHasChar (characters, FcChar32 (character)))
            typeface = typefaceOf (sorted->fonts[i]);
    }
    if (sorted != nullptr)
        FcFontSetDestroy (sorted);
    FcPatternDestroy (pattern);
    return typeface;
}
} // namespace sklayer
