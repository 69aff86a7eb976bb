/*
 * Turns font ids into typefaces through two lazily filled caches. A table row names the id's
 * source and perhaps axis values; the source is loaded once, and the id gets either that typeface
 * as it is or a clone at the row's axes. A source that fails to load is replaced by a system font
 * and flagged, and the flag sends variable ids to a system face of similar weight and slant.
 * Paragraph fonts come from the same per-id cache. Each slot has its own once flag, so threads
 * that ask first together wait for one maker.
 */
#include "gui/foundation/text/KilnTypefaces.h"

#include "platform/skia/text/SkFontMgr.h"
#include "platform/skia/textlayout/TypefaceFontProvider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

// One line of the font id table. The axis values count only when hasAxes is true; otherwise the
// ids that name the same source share its one typeface.
struct KilnTypefaces::FontIdRow
{
    Source source;
    bool hasAxes;
    float wght, wdth, slnt;
};

namespace
{
constexpr SkFourByteTag wghtAxis = SkSetFourByteTag ('w', 'g', 'h', 't');
constexpr SkFourByteTag wdthAxis = SkSetFourByteTag ('w', 'd', 't', 'h');
constexpr SkFourByteTag slntAxis = SkSetFourByteTag ('s', 'l', 'n', 't');

sk_sp<SkTypeface> withAxes (const SkTypeface& typeface, float wght, float wdth, float slnt)
{
    const SkFontArguments::VariationPosition::Coordinate coordinates[] {
        { wghtAxis, wght },
        { wdthAxis, wdth },
        { slntAxis, slnt }
    };
    // The arguments hold a pointer to the coordinates, not a copy, so the array has to live until
    // makeClone() returns.
    return typeface.makeClone (SkFontArguments().setCollectionIndex (0).setVariationDesignPosition ({ coordinates, 3 }));
}

sk_sp<SkTypeface> systemDefaultSans()
{
    // A null family name asks the system for its default family; the result is null only where the
    // system has no font to offer.
    return SkFontMgr::RefDefault()->matchFamilyStyle (nullptr, SkFontStyle::Normal());
}

/** The system's sans-serif face nearest a weight and slant of the variable
    text font (a negative slant leans right, as italics do). */
sk_sp<SkTypeface> systemSansLike (float wght, float slnt)
{
    // The finite check comes first because clamping leaves a NaN as it is and rounding one gives
    // no usable integer. 550 stays 550, 1200 becomes 1000, and NaN or infinity becomes the normal
    // weight.
    const int weight = std::isfinite (wght) ? int (std::lround (std::clamp (wght, 0.0f, 1000.0f))) : int (SkFontStyle::kNormal_Weight);
    // The sign and size of the slant are not passed on: -10 and 5 both ask for italic, and 0 or a
    // non-finite value for upright.
    const auto slant = std::isfinite (slnt) && slnt != 0 ? SkFontStyle::kItalic_Slant : SkFontStyle::kUpright_Slant;
    return SkFontMgr::RefDefault()->matchFamilyStyle (nullptr, SkFontStyle (weight, SkFontStyle::kNormal_Width, slant));
}

/** The row of the font id table that serves an id: its own, or id 0's for
    ids outside 0 to 13. */
size_t rowIndexOf (int32_t fontId)
{
    // Ids such as -1 or 14 give 0, so the result can index the table and the id cache without a
    // further check.
    const bool known = fontId >= 0 && fontId < KilnFontFamilyNames::numFontIds;
    return static_cast<size_t> (known ? fontId : 0);
}

/** The first of the font's files that loads, else its built-in copy. */
sk_sp<SkTypeface> loadInstalledFont (const KilnFontSources::InstalledFont& font)
{
    for (const auto& file : font.files)
        if (auto typeface = SkTypeface::MakeFromFile (file.c_str()))
            return typeface;
    // Null when there is no built-in copy either, which load() takes as the sign that the source
    // failed.
    return makeTypefaceFromData (font.builtIn.data, font.builtIn.size);
}

/** The places a text font is looked for, for a message: "<file> or <file>
    or its built-in copy". */
std::string placesOf (const KilnFontSources::InstalledFont& font)
{
    std::string places;
    for (const auto& file : font.files)
        places += (places.empty() ? "" : " or ") + file;
    if (font.builtIn.data != nullptr)
        places += places.empty() ? "built in" : " or its built-in copy";
    return places;
}

void reportFallback (const std::string& what)
{
    // Reached only from load(), which runs under the source's once flag, so a source is not
    // reported again at each request.
    std::fprintf (stderr, "Swivel: cannot load %s; its text is set in the system's default sans-serif font\n", what.c_str());
    std::fflush (stderr);
}
} // namespace

const KilnTypefaces& KilnTypefaces::shared()
{
    // A function-local static is constructed once even when several threads arrive together.
    // Construction only stores the sources; no font is read yet.
    static const KilnTypefaces productTypefaces (KilnFontSources::product());
    return productTypefaces;
}

KilnTypefaces::KilnTypefaces (KilnFontSources fontSources) : sources (std::move (fontSources))
{
}

KilnTypefaces::~KilnTypefaces() = default;

// A row's position is its font id, so rows cannot be reordered or removed without changing which
// font an id gets.
const KilnTypefaces::FontIdRow& KilnTypefaces::rowOf (size_t rowIndex)
{
    // clang-format off
    static constexpr FontIdRow rows[KilnFontFamilyNames::numFontIds] {
        { Source::textFont,      true,  600,  90,   0 },
        { Source::textFont,      true,  500,  90, -10 },
        { Source::textFont,      true,  800, 100,   0 },
        { Source::numbers,       false,   0,   0,   0 },
        { Source::numbers,       false,   0,   0,   0 },
        { Source::numbers,       false,   0,   0,   0 },
        { Source::pluginSymbols, false,   0,   0,   0 },
        { Source::textFont,      true,  800,  60,   0 },
        { Source::textFont,      true,  800,  50,   0 },
        { Source::textFont,      true,  500,  50, -10 },
        { Source::textFont,      true,  550,  80,   0 },
        { Source::textFont,      true,  700,  50,   0 },
        { Source::customEmbed,   false,   0,   0,   0 },
        { Source::variableFont,  false,   0,   0,   0 },
    };
    // clang-format on
    return rows[rowIndex];
}

sk_sp<SkTypeface> KilnTypefaces::typefaceForFontId (int32_t fontId) const
{
    const size_t row = rowIndexOf (fontId);
    auto& cached = fontIdTypefaces[row];
    // makeTypefaceOf() may enter a source's once flag while this one is held. Loading a source
    // never asks for an id's typeface, so the two levels cannot wait for each other; keep that
    // direction.
    std::call_once (cached.once, [this, &cached, row] { cached.typeface = makeTypefaceOf (rowOf (row)); });
    return cached.typeface;
}

sk_sp<SkTypeface> KilnTypefaces::makeTypefaceOf (const FontIdRow& row) const
{
    if (! row.hasAxes)
        return typefaceOf (row.source);
    return makeVariableTypeface (row.wght, row.wdth, row.slnt);
}

// Clones on each call without caching: the id path keeps its result in fontIdTypefaces, while a
// direct caller has to keep its own.
sk_sp<SkTypeface> KilnTypefaces::makeVariableTypeface (float wght, float wdth, float slnt) const
{
    const auto& source = loaded (Source::textFont);
    // A replaced source holds the plain system face, so the system is asked again with the id's
    // values: id 2 (800, 0) gets a bold upright face and id 1 (500, -10) an italic one. If that
    // finds nothing, the plain face serves after all.
    sk_sp<SkTypeface> base = source.replaced ? systemSansLike (wght, slnt) : source.typeface;
    if (base == nullptr)
        base = source.typeface;
    if (base == nullptr)
        return nullptr;
    auto positioned = withAxes (*base, wght, wdth, slnt);
    // A face that cannot take the axes is drawn at its own design instead of giving null.
    return positioned != nullptr ? positioned : base;
}

// Returns the slot itself, not only the typeface, because makeVariableTypeface() also needs the
// replaced flag. Both are written inside the once call, so no caller sees one without the other.
const KilnTypefaces::Lazy& KilnTypefaces::loaded (Source source) const
{
    auto& cached = sourceTypefaces[static_cast<size_t> (source)];
    std::call_once (cached.once, [this, &cached, source] {
        cached.typeface = load (source);
        if (cached.typeface == nullptr)
        {
            cached.replaced = true;
            cached.typeface = systemDefaultSans();
        }
    });
    return cached;
}

sk_sp<SkTypeface> KilnTypefaces::load (Source source) const
{
    sk_sp<SkTypeface> typeface;
    std::string what;
    switch (source)
    {
        case Source::textFont:
            typeface = loadInstalledFont (sources.textFont);
            what = "the text font " + placesOf (sources.textFont);
            break;
        case Source::variableFont:
            typeface = loadInstalledFont (sources.variableFont);
            what = "the text font " + placesOf (sources.variableFont);
            break;
        case Source::numbers:
            typeface = makeTypefaceFromData (sources.numbers.data, sources.numbers.size);
            what = "the embedded numbers font";
            break;
        case Source::pluginSymbols:
            typeface = makeTypefaceFromData (sources.pluginSymbols.data, sources.pluginSymbols.size);
            what = "the embedded plug-in symbols font";
            break;
        case Source::customEmbed:
            typeface = makeTypefaceFromData (sources.customEmbed.data, sources.customEmbed.size);
            what = "the embedded custom font";
            break;
    }
    // Null is returned even after the report; loaded() puts the system font in its place.
    if (typeface == nullptr)
        reportFallback (what);
    return typeface;
}

sk_sp<skia::textlayout::FontCollection> KilnTypefaces::paragraphFontCollection() const
{
    // The id flags are taken while this one is held. Nothing done under them may ask for the
    // collection, or the thread would wait for itself.
    std::call_once (collectionOnce, [this] {
        auto provider = sk_make_sp<skia::textlayout::TypefaceFontProvider>();
        for (const int32_t fontId : KilnFontFamilyNames::paragraphFontIds)
            provider->registerTypeface (typefaceForFontId (fontId), SkString (KilnFontFamilyNames::forFontId (fontId)));
        auto fonts = sk_make_sp<skia::textlayout::FontCollection>();
        fonts->setDefaultFontManager (SkFontMgr::RefDefault());
        fonts->setAssetFontManager (std::move (provider));
        // Assigned last: if a step above throws, the member stays null and call_once runs the
        // whole block again at the next request.
        collection = std::move (fonts);
    });
    return collection;
}

//==============================================================================
sk_sp<SkTypeface> getTypefaceForFontId (int id)
{
    return KilnTypefaces::shared().typefaceForFontId (id);
}

sk_sp<SkTypeface> makeTypefaceFromData (const void* data, size_t size)
{
    // An absent font arrives here as null data or size 0 and gives null, which callers treat like
    // data that does not parse.
    if (data == nullptr || size == 0)
        return nullptr;
    // Skia gets its own copy of the bytes, so the caller may release its buffer once this returns.
    return SkTypeface::MakeFromData (SkData::MakeWithCopy (data, size), 0);
}

sk_sp<SkTypeface> makeVariableTypeface (float wght, float wdth, float slnt)
{
    return KilnTypefaces::shared().makeVariableTypeface (wght, wdth, slnt);
}

sk_sp<skia::textlayout::FontCollection> makeParagraphFontCollection()
{
    // Hands out the same collection at each call, so a change made through the pointer reaches
    // every other holder.
    return KilnTypefaces::shared().paragraphFontCollection();
}
