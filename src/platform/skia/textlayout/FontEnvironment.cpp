/*
 * Builds a fontconfig configuration from the typefaces registered with two font managers. The
 * constructor starts from an empty or a system configuration, then add() turns each registration
 * into a pattern in its application font set, the asset manager's first. Typefaces accepted there
 * are held as long as the configuration exists. primaryTypeface() asks the managers themselves,
 * not the configuration.
 */
#include "platform/skia/textlayout/FontEnvironment.h"

#include "platform/skia/text/SkTypefacePriv.h"

namespace sklayer
{
using skia::textlayout::TypefaceFontProvider;

namespace
{
const FcChar8* fcText (const char* text)
{
    return reinterpret_cast<const FcChar8*> (text);
}

/** Fontconfig has no call that only creates a configuration's set of
    application fonts; adding a folder that does not exist creates it
    empty. */
FcFontSet* applicationFonts (FcConfig* config)
{
    if (FcConfigGetFonts (config, FcSetApplication) == nullptr)
        FcConfigAppFontAddDir (config, fcText ("/proc/self/fd/-1"));
    return FcConfigGetFonts (config, FcSetApplication);
}

std::vector<TypefaceFontProvider::Registration> registrationsOf (const sk_sp<SkFontMgr>& manager)
{
    if (const auto* provider = dynamic_cast<const TypefaceFontProvider*> (manager.get()))
        return provider->registrations();
    return {};
}

bool isSystemManager (const sk_sp<SkFontMgr>& manager)
{
    return manager != nullptr && manager == SkFontMgr::RefDefault();
}
} // namespace

FontEnvironment::FontEnvironment (sk_sp<SkFontMgr> asset, sk_sp<SkFontMgr> fallback) : assetManager (std::move (asset)),
                                                                                       defaultManager (std::move (fallback))
{
    // Without the system's manager the configuration starts empty and matches nothing but what
    // add() puts in. If creation fails, config() stays null and pangoContextFor() yields no
    // context.
    fontConfig = isSystemManager (defaultManager) || isSystemManager (assetManager) ? FcInitLoadConfigAndFonts() : FcConfigCreate();
    if (fontConfig == nullptr)
        return;
    for (const auto& manager : { assetManager, defaultManager })
        for (const auto& registration : registrationsOf (manager))
            add (registration);
}

FontEnvironment::~FontEnvironment()
{
    if (fontConfig != nullptr)
        FcConfigDestroy (fontConfig);
}

void FontEnvironment::add (const TypefaceFontProvider::Registration& registration)
{
    const SkTypeface& typeface = *registration.typeface;
    const std::string& path = SkTypefacePriv::File (typeface).openablePath();
    FcFontSet* fonts = applicationFonts (fontConfig);
    int faces = 0;
    // A typeface without a file to open, or one fontconfig cannot read, is skipped without an
    // error.
    FcPattern* pattern = path.empty() || fonts == nullptr
                             ? nullptr
                             : FcFreeTypeQuery (fcText (path.c_str()), unsigned (SkTypefacePriv::FaceIndex (typeface)), nullptr, &faces);
    if (pattern == nullptr)
        return;

    // The file's own family names must go, or the typeface would match under those too: a file
    // naming itself A and registered as B is found only as B.
    FcPatternDel (pattern, FC_FAMILY);
    FcPatternDel (pattern, FC_FAMILYLANG);
    FcPatternAddString (pattern, FC_FAMILY, fcText (registration.family.c_str()));
    FcPatternDel (pattern, FC_FONT_VARIATIONS);
    const std::string variation = SkTypefacePriv::VariationString (typeface);
    if (! variation.empty())
        FcPatternAddString (pattern, FC_FONT_VARIATIONS, fcText (variation.c_str()));
    // A scale of 0.8 makes xx 0.8, so glyphs become a fifth narrower at the same height.
    if (const float widthScale = SkTypefacePriv::WidthScale (typeface); widthScale != 1.0f)
    {
        FcMatrix narrowed;
        FcMatrixInit (&narrowed);
        narrowed.xx = widthScale;
        FcPatternDel (pattern, FC_MATRIX);
        FcPatternAddMatrix (pattern, FC_MATRIX, &narrowed);
    }
    // The font set owns the pattern once it is added; a pattern it refused is still ours to
    // destroy.
    if (FcFontSetAdd (fonts, pattern))
        keptAlive.push_back (registration.typeface);
    else
        FcPatternDestroy (pattern);
}

// Family order outranks manager order: with families A and B, A from the default manager wins over
// B from the asset manager.
sk_sp<SkTypeface> FontEnvironment::primaryTypeface (const std::vector<SkString>& families) const
{
    for (const auto& family : families)
        for (const auto& manager : { assetManager, defaultManager })
            if (manager != nullptr)
                if (auto typeface = manager->matchFamilyStyle (family.c_str(), SkFontStyle()))
                    return typeface;
    return SkTypefacePriv::Default();
}
} // namespace sklayer
