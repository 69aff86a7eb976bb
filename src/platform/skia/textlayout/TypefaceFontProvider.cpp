/*
 * Keeps typefaces in registration order and finds them by family name with a linear search. One
 * mutex guards the list in each method that touches it.
 */
#include "platform/skia/textlayout/TypefaceFontProvider.h"

namespace skia::textlayout
{
size_t TypefaceFontProvider::registerTypeface (sk_sp<SkTypeface> typeface, const SkString& familyName)
{
    std::lock_guard<std::mutex> locked (lock);
    if (typeface != nullptr)
        registered.push_back ({ familyName, std::move (typeface) });
    // A null typeface leaves this count unchanged.
    return registered.size();
}

std::vector<TypefaceFontProvider::Registration> TypefaceFontProvider::registrations() const
{
    std::lock_guard<std::mutex> locked (lock);
    // The copy is made under the lock, so callers can walk it while others register.
    return registered;
}

// The requested style plays no part in the match.
sk_sp<SkTypeface> TypefaceFontProvider::onMatchFamilyStyle (const char familyName[], const SkFontStyle&) const
{
    std::lock_guard<std::mutex> locked (lock);
    for (const auto& r : registered)
        if (familyName != nullptr && r.family.equals (familyName))
            return r.typeface;
    return nullptr;
}

sk_sp<SkTypeface> TypefaceFontProvider::onMatchFamilyStyleCharacter (const char*, const SkFontStyle&, const char*, int32_t) const
{
    return nullptr;
}
} // namespace skia::textlayout
