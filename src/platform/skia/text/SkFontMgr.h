#pragma once

#include "platform/skia/core/SkRefCnt.h"
#include "platform/skia/text/SkFontStyle.h"
#include "platform/skia/text/SkTypeface.h"

/** A source of typefaces by family name.

    The default manager is the system's fonts through fontconfig, in a
    configuration of its own (the process-wide fontconfig and Pango
    settings, which a host and other plug-ins share, are never changed).
    Thread-safe.
*/
class SkFontMgr : public SkRefCnt
{
public:
    /** The system's fonts (one manager per process). */
    static sk_sp<SkFontMgr> RefDefault();

    /** The typeface that best matches the family (null: the default
        sans-serif family) and the style, or null when the manager has none.
        The family outweighs the style: a family without the weight or
        slant gives its nearest face. */
    sk_sp<SkTypeface> matchFamilyStyle (const char familyName[], const SkFontStyle& style) const;

    /** Fallback: a typeface that has the character, preferring the family,
        then the languages (BCP 47 tags, the last the most significant; the
        array may be null), then the style; null when no font has it. */
    sk_sp<SkTypeface> matchFamilyStyleCharacter (const char familyName[], const SkFontStyle& style,
                                                 const char* bcp47[], int bcp47Count, int32_t character) const;

protected:
    SkFontMgr() = default;

private:
    virtual sk_sp<SkTypeface> onMatchFamilyStyle (const char familyName[], const SkFontStyle& style) const = 0;
    /** language: the most significant tag, or null. */
    virtual sk_sp<SkTypeface> onMatchFamilyStyleCharacter (const char familyName[], const SkFontStyle& style,
                                                           const char* language, int32_t character) const = 0;
};
