#pragma once

#include "platform/skia/textlayout/TypefaceFontProvider.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <vector>

namespace sklayer
{
/** The fonts paragraphs of a font collection can use, as a private
    fontconfig configuration: the registered typefaces under their family
    names (each one a pattern of its file with the family replaced, its
    variation in FC_FONT_VARIATIONS and a synthesised width in FC_MATRIX),
    and the system's fonts when the collection's default manager is the
    system's. Pango matches families and falls back by character in it.

    Built once and never changed, so threads may share it; it keeps the
    typefaces (and the memory files behind fonts held in memory) alive.
*/
class FontEnvironment
{
public:
    FontEnvironment (sk_sp<SkFontMgr> asset, sk_sp<SkFontMgr> fallback);
    ~FontEnvironment();
    FontEnvironment (const FontEnvironment&) = delete;
    FontEnvironment& operator= (const FontEnvironment&) = delete;

    FcConfig* config() const { return fontConfig; }

    /** The typeface the first of the families resolves to (the asset
        manager first, then the default one), else the default typeface:
        its metrics set the line height. */
    sk_sp<SkTypeface> primaryTypeface (const std::vector<SkString>& families) const;

private:
    void add (const skia::textlayout::TypefaceFontProvider::Registration& registration);

    sk_sp<SkFontMgr> assetManager, defaultManager;
    std::vector<sk_sp<SkTypeface>> keptAlive;
    FcConfig* fontConfig = nullptr;
};
} // namespace sklayer
