#pragma once

#include "platform/skia/text/SkFontMgr.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace sklayer
{
/** The system's fonts through a private fontconfig configuration, loaded
    from the system's settings once and never changed. Typefaces are made
    once per file and face and kept. */
class SystemFontMgr final : public SkFontMgr
{
public:
    SystemFontMgr();
    ~SystemFontMgr() override;

private:
    sk_sp<SkTypeface> onMatchFamilyStyle (const char familyName[], const SkFontStyle& style) const override;
    sk_sp<SkTypeface> onMatchFamilyStyleCharacter (const char familyName[], const SkFontStyle& style, int32_t character) const override;

    FcPattern* patternFor (const char familyName[]) const;
    sk_sp<SkTypeface> typefaceOf (FcPattern* font) const;

    FcConfig* config;
    mutable std::mutex cacheLock;
    mutable std::map<std::pair<std::string, int>, sk_sp<SkTypeface>> typefaces;
};
} // namespace sklayer
