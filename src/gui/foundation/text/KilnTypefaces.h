#pragma once

#include "gui/foundation/text/KilnFontSources.h"
#include "platform/skia/text/SkTypeface.h"
#include "product/KilnFontFamilyNames.h"
#include "platform/skia/textlayout/FontCollection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

/** The typefaces of the font ids 0 to 13 and the font collection that
    paragraphs are set in.

    | id | source | wght / wdth / slnt |
    |---|---|---|
    | 0 | installed variable text font | 600 / 90 / 0 |
    | 1 | installed variable text font | 500 / 90 / -10 |
    | 2 | installed variable text font | 800 / 100 / 0 |
    | 3, 4, 5 | embedded numbers font (one typeface) | |
    | 6 | embedded plug-in symbols | |
    | 7 | installed variable text font | 800 / 60 / 0 |
    | 8 | installed variable text font | 800 / 50 / 0 |
    | 9 | installed variable text font | 500 / 50 / -10 |
    | 10 | installed variable text font | 550 / 80 / 0 |
    | 11 | installed variable text font | 700 / 50 / 0 |
    | 12 | embedded custom font | |
    | 13 | second installed font, default instance | |

    Any other id is served as id 0. A width the variable font has no axis
    for is drawn by narrowing its glyphs.

    Each source is loaded, and each id's typeface made, once, on first
    request, and kept while this object lives; later requests only add a
    reference. An installed text font comes from the first of its files that
    loads, else from its built-in copy (KilnFontSources). A source of which
    nothing loads (missing, unreadable or corrupt files and no built-in copy,
    a broken embedded font) is replaced by the system's default sans-serif
    font (fontconfig's), and the replacement is reported once on the
    standard error: every id always has a typeface to draw with
    (only a machine without any font gives none). In place of the variable
    text font the system is asked for its sans-serif face nearest the id's
    weight and slant (a bold id stays bold, a slanted one leans where the
    system has such a face), with the id's axes applied where that face
    can take them.

    The paragraph font collection registers the typefaces of the ids 0, 2,
    1, 3, 4, 5, 6, 7, 8, 9, 13 and 11, in that order, under their family
    names (KilnFontFamilyNames), with the system's fonts as the default
    manager for every other family and for characters the registered fonts
    lack. Ids 10 and 12 are not registered.

    Threads: every member may be called from any thread (the message thread
    and the render threads of several editors); typefaces and the collection
    are immutable once made and shared by reference.

    @code
    const auto& typefaces = KilnTypefaces::shared();       // the product's fonts
    SkFont bold (typefaces.typefaceForFontId (KilnFontId::textBold), 14);
    KilnTypefaces testFonts (KilnFontSources::product().withInstalledFolder (folder));
    @endcode
*/
class KilnTypefaces
{
public:
    /** The typefaces of the product's fonts, for the whole process. */
    static const KilnTypefaces& shared();

    /** Typefaces of the given sources (loaded when first asked for). */
    explicit KilnTypefaces (KilnFontSources sources);

    KilnTypefaces (const KilnTypefaces&) = delete;
    KilnTypefaces& operator= (const KilnTypefaces&) = delete;
    ~KilnTypefaces();

    /** The typeface of a font id; ids outside 0 to 13 give that of id 0. */
    sk_sp<SkTypeface> typefaceForFontId (int32_t fontId) const;

    /** The installed variable text font at a design position. */
    sk_sp<SkTypeface> makeVariableTypeface (float wght, float wdth, float slnt) const;

    /** The collection paragraphs are set in (made on first use). */
    sk_sp<skia::textlayout::FontCollection> paragraphFontCollection() const;

    const KilnFontSources& getSources() const { return sources; }

private:
    enum class Source
    {
        textFont,
        variableFont,
        numbers,
        pluginSymbols,
        customEmbed
    };
    static constexpr size_t numSources = 5;

    struct Lazy
    {
        std::once_flag once;
        sk_sp<SkTypeface> typeface;
        bool replaced = false; ///< the system's sans-serif font stands in for the source
    };

    struct FontIdRow;
    static const FontIdRow& rowOf (size_t rowIndex);

    const Lazy& loaded (Source source) const;
    const sk_sp<SkTypeface>& typefaceOf (Source source) const { return loaded (source).typeface; }
    sk_sp<SkTypeface> load (Source source) const;
    sk_sp<SkTypeface> makeTypefaceOf (const FontIdRow& row) const;

    KilnFontSources sources;
    mutable std::array<Lazy, numSources> sourceTypefaces;
    mutable std::array<Lazy, KilnFontFamilyNames::numFontIds> fontIdTypefaces;
    mutable std::once_flag collectionOnce;
    mutable sk_sp<skia::textlayout::FontCollection> collection;
};

//==============================================================================
/** The typeface of a font id, from the product's fonts
    (KilnTypefaces::shared()). */
sk_sp<SkTypeface> getTypefaceForFontId (int id);

/** A typeface of font bytes, copied (face 0); null when they are no font. */
sk_sp<SkTypeface> makeTypefaceFromData (const void* data, size_t size);

/** The product's variable text font at a design position. */
sk_sp<SkTypeface> makeVariableTypeface (float wght, float wdth, float slnt);

/** The process-wide paragraph font collection of the product's fonts. */
sk_sp<skia::textlayout::FontCollection> makeParagraphFontCollection();
