/*
 * Answers font requests by building a fontconfig pattern, letting fontconfig match or sort its
 * fonts, and turning the chosen one into a typeface cached by file and index. A plain match takes
 * the single best font; a character query walks a sorted list and remembers its answer. That query
 * holds fallbackLock while typefaceOf takes cacheLock, so code holding cacheLock must not go on to
 * take fallbackLock. Without a loaded configuration both kinds of request give null.
 */
#include "platform/skia/text/SystemFontMgr.h"

#include <algorithm>
#include <string_view>

namespace sklayer
{
namespace
{
/** Fontconfig's width of an OpenType width class (1 to 9). */
int fontconfigWidthOf (int widthClass)
{
    // Ordered by width class: class 5 reads widths[4], the normal width. The clamp turns 12 into
    // 9, so the index stays inside the table.
    static constexpr int widths[] { FC_WIDTH_ULTRACONDENSED, FC_WIDTH_EXTRACONDENSED, FC_WIDTH_CONDENSED,
                                    FC_WIDTH_SEMICONDENSED, FC_WIDTH_NORMAL, FC_WIDTH_SEMIEXPANDED,
                                    FC_WIDTH_EXPANDED, FC_WIDTH_EXTRAEXPANDED, FC_WIDTH_ULTRAEXPANDED };
    return widths[std::clamp (widthClass, 1, 9) - 1];
}

int fontconfigSlantOf (SkFontStyle::Slant slant)
{
    switch (slant)
    {
        case SkFontStyle::kItalic_Slant: return FC_SLANT_ITALIC;
        case SkFontStyle::kOblique_Slant: return FC_SLANT_OBLIQUE;
        case SkFontStyle::kUpright_Slant: break;
    }
    return FC_SLANT_ROMAN;
}

void addStyle (FcPattern* pattern, const SkFontStyle& style)
{
    // A weight fontconfig cannot convert comes back negative. It is left out, and the substitution
    // steps in patternFor supply one.
    const int weight = FcWeightFromOpenType (style.weight());
    if (weight >= 0)
        FcPatternAddInteger (pattern, FC_WEIGHT, weight);
    FcPatternAddInteger (pattern, FC_WIDTH, fontconfigWidthOf (style.width()));
    FcPatternAddInteger (pattern, FC_SLANT, fontconfigSlantOf (style.slant()));
}

/** True for a tag of the form "ll", "lll-Xxxx-CC" and the like: a language
    of two or three letters, then subtags of letters and digits. */
bool looksLikeLanguageTag (const char* tag)
{
    const std::string_view text (tag);
    const size_t first = text.find_first_of ("-_");
    // Without a separator, first is npos and the whole text counts as the language. "zh-Hans-CN"
    // gives "zh" and passes, while "english" has seven letters and "C" only one, so both fail.
    const std::string_view language = text.substr (0, first);
    const auto isLetter = [] (char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto isTagCharacter = [&isLetter] (char c) { return isLetter (c) || (c >= '0' && c <= '9') || c == '-' || c == '_'; };
    return language.size() >= 2 && language.size() <= 3 && std::all_of (language.begin(), language.end(), isLetter)
           && text.size() <= 35 && std::all_of (text.begin(), text.end(), isTagCharacter);
}

/** Adds the language in fontconfig's form, when it is a language tag. */
void addLanguage (FcPattern* pattern, const char* language)
{
    if (language == nullptr || ! looksLikeLanguageTag (language))
        return;
    FcChar8* normalised = FcLangNormalize (reinterpret_cast<const FcChar8*> (language));
    if (normalised == nullptr)
        return;
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd (languages, normalised);
    FcPatternAddLangSet (pattern, FC_LANG, languages);
    // The pattern keeps its own copy of the set, so the set and the normalised string are both
    // freed here.
    FcLangSetDestroy (languages);
    FcStrFree (normalised);
}
} // namespace

SystemFontMgr::FallbackQuery::~FallbackQuery()
{
    if (sorted != nullptr)
        FcFontSetDestroy (sorted);
}

SystemFontMgr::SystemFontMgr() : config (FcInitLoadConfigAndFonts())
{
}

SystemFontMgr::~SystemFontMgr()
{
    // The sorted font sets came from this configuration, so they are destroyed before it; left to
    // the member's own destructor, they would go after it.
    fallbacks.clear();
    if (config != nullptr)
        FcConfigDestroy (config);
}

// The caller owns the returned pattern and must destroy it. The configuration's rules run before
// the defaults, which fill in what is still unset.
FcPattern* SystemFontMgr::patternFor (const char familyName[], const SkFontStyle& style, const char* language) const
{
    FcPattern* pattern = FcPatternCreate();
    const char* family = familyName != nullptr && *familyName != 0 ? familyName : "sans-serif";
    FcPatternAddString (pattern, FC_FAMILY, reinterpret_cast<const FcChar8*> (family));
    FcPatternAddBool (pattern, FC_SCALABLE, FcTrue);
    addStyle (pattern, style);
    addLanguage (pattern, language);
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

    // The lock stays held while the file is opened, so two threads cannot make the same typeface
    // twice. A failed open leaves a null entry, which the next request tries again.
    std::lock_guard<std::mutex> locked (cacheLock);
    auto& typeface = typefaces[{ reinterpret_cast<const char*> (file), index }];
    if (typeface == nullptr)
        typeface = SkTypeface::MakeFromFile (reinterpret_cast<const char*> (file), index);
    return typeface;
}

sk_sp<SkTypeface> SystemFontMgr::onMatchFamilyStyle (const char familyName[], const SkFontStyle& style) const
{
    if (config == nullptr)
        return nullptr;
    FcPattern* pattern = patternFor (familyName, style, nullptr);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch (config, pattern, &result);
    // The file name belongs to the matched pattern, so the typeface is made before that pattern is
    // destroyed.
    sk_sp<SkTypeface> typeface = typefaceOf (font);
    if (font != nullptr)
        FcPatternDestroy (font);
    FcPatternDestroy (pattern);
    return typeface;
}

// Call with fallbackLock held. A null family or language shares its key with an empty one, because
// patternFor treats them alike. The returned reference survives later insertions, as std::map does
// not move its entries.
SystemFontMgr::FallbackQuery& SystemFontMgr::fallbackQueryFor (const char familyName[], const SkFontStyle& style, const char* language) const
{
    FallbackKey key { familyName != nullptr ? familyName : "", style.weight(), style.width(), int (style.slant()),
                      language != nullptr ? language : "" };
    const auto [entry, added] = fallbacks.try_emplace (std::move (key));
    if (added)
    {
        FcPattern* pattern = patternFor (familyName, style, language);
        FcResult result = FcResultNoMatch;
        entry->second.sorted = FcFontSort (config, pattern, FcTrue, nullptr, &result);
        FcPatternDestroy (pattern);
    }
    return entry->second;
}

sk_sp<SkTypeface> SystemFontMgr::onMatchFamilyStyleCharacter (const char familyName[], const SkFontStyle& style,
                                                              const char* language, int32_t character) const
{
    if (config == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> locked (fallbackLock);
    FallbackQuery& query = fallbackQueryFor (familyName, style, language);
    // The new entry starts null, so a search that finds nothing is remembered too, and later calls
    // return without walking the list.
    const auto [answer, added] = query.byCharacter.try_emplace (character);
    if (! added)
        return answer->second;

    const FcFontSet* sorted = query.sorted;
    // A font that lists the character but cannot be opened leaves the answer null, so the walk
    // goes on to the next font.
    for (int i = 0; sorted != nullptr && i < sorted->nfont && answer->second == nullptr; ++i)
    {
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet (sorted->fonts[i], FC_CHARSET, 0, &characters) == FcResultMatch
            && FcCharSetHasChar (characters, FcChar32 (character)))
            answer->second = typefaceOf (sorted->fonts[i]);
    }
    return answer->second;
}
} // namespace sklayer
