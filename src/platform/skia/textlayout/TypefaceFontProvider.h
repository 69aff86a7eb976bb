#pragma once

#include "platform/skia/core/SkString.h"
#include "platform/skia/text/SkFontMgr.h"

#include <mutex>
#include <vector>

namespace skia::textlayout
{
/** A font manager of typefaces registered under family names of the
    caller's choice (fonts held in memory or installed outside the system's
    font folders). Thread-safe.
*/
class TypefaceFontProvider : public SkFontMgr
{
public:
    struct Registration
    {
        SkString family;
        sk_sp<SkTypeface> typeface;
    };

    /** Makes the typeface found under the family name (the first one
        registered under a name wins). A null typeface is not registered.
        Returns the number of registrations. */
    size_t registerTypeface (sk_sp<SkTypeface> typeface, const SkString& familyName);

    /** Everything registered so far, in order. */
    std::vector<Registration> registrations() const;

private:
    sk_sp<SkTypeface> onMatchFamilyStyle (const char familyName[], const SkFontStyle& style) const override;
    sk_sp<SkTypeface> onMatchFamilyStyleCharacter (const char familyName[], const SkFontStyle& style, const char* language,
                                                   int32_t character) const override;

    mutable std::mutex lock;
    std::vector<Registration> registered;
};
} // namespace skia::textlayout
