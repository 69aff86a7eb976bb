#pragma once

#include "platform/skia/text/SkFontMgr.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace sklayer
{
/** The system's fonts through a private fontconfig configuration, loaded
    from the system's settings once and never changed. Typefaces are made
    once per file and face and kept.

    Fallback queries sort the system's fonts once per family, style and
    language, and keep the answer for each character asked about (no font
    having it included), so a long text costs one sort and a lookup per
    character. */
class SystemFontMgr final : public SkFontMgr
{
public:
    SystemFontMgr();
    ~SystemFontMgr() override;

private:
    /** The fonts sorted for one fallback query and the answers found in them. */
    struct FallbackQuery
    {
        FallbackQuery() = default;
        FallbackQuery (const FallbackQuery&) = delete;
        FallbackQuery& operator= (const FallbackQuery&) = delete;
        ~FallbackQuery();

        FcFontSet* sorted = nullptr;
        std::unordered_map<int32_t, sk_sp<SkTypeface>> byCharacter; ///< null: no font has it
    };
    using FallbackKey = std::tuple<std::string, int, int, int, std::string>;

    sk_sp<SkTypeface> onMatchFamilyStyle (const char familyName[], const SkFontStyle& style) const override;
    sk_sp<SkTypeface> onMatchFamilyStyleCharacter (const char familyName[], const SkFontStyle& style, const char* language,
                                                   int32_t character) const override;

    FcPattern* patternFor (const char familyName[], const SkFontStyle& style, const char* language) const;
    sk_sp<SkTypeface> typefaceOf (FcPattern* font) const;
    FallbackQuery& fallbackQueryFor (const char familyName[], const SkFontStyle& style, const char* language) const;

    FcConfig* config;
    mutable std::mutex cacheLock;
    mutable std::map<std::pair<std::string, int>, sk_sp<SkTypeface>> typefaces;
    mutable std::mutex fallbackLock;
    mutable std::map<FallbackKey, FallbackQuery> fallbacks;
};
} // namespace sklayer
