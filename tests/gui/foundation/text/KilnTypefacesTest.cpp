#include "support/InstalledTestFonts.h"
#include "gui/foundation/text/KilnTypefaces.h"
#include "platform/skia/text/SkFont.h"
#include "platform/skia/text/SkFontMgr.h"
#include "platform/skia/textlayout/ParagraphBuilder.h"
#include "product/KilnFontFamilyNames.h"
#include "product/KilnPluginInfo.h"
#include "support/RasterCanvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace swivel_test;

std::string familyOf (const sk_sp<SkTypeface>& typeface)
{
    SkString name;
    typeface->getFamilyName (&name);
    return name.c_str();
}

std::string systemSansFamily()
{
    return familyOf (SkFontMgr::RefDefault()->matchFamilyStyle (nullptr, SkFontStyle()));
}

float advanceOf (const sk_sp<SkTypeface>& typeface, const char* text, float size = 20)
{
    return SkFont (typeface, size).measureText (text, std::strlen (text), SkTextEncoding::kUTF8);
}

/** A text every font id has glyphs for (the plug-in symbols font has only A and D). */
const char* sampleTextOf (int fontId)
{
    return fontId == 6 ? "AD" : "Hamburg";
}

/** A glyph drawn at size 60 with its baseline at (20, 70) on a 120 x 100 raster. */
RasterCanvas drawnGlyph (const sk_sp<SkTypeface>& typeface, const char* glyph)
{
    RasterCanvas raster (120, 100);
    SkPaint paint;
    paint.setAntiAlias (true);
    raster.canvas()->drawSimpleText (glyph, std::strlen (glyph), SkTextEncoding::kUTF8, 20, 70, SkFont (typeface, 60), paint);
    return raster;
}

/** The thickness in pixels of the ink down a column: its summed coverage. */
float inkDownColumn (const RasterCanvas& raster, int x)
{
    float sum = 0;
    for (int y = 0; y < raster.height(); ++y)
        sum += float (raster.alpha (x, y)) / 255.0f;
    return sum;
}

/** The coverage-weighted centre of the ink along a row. */
float inkCentreOfRow (const RasterCanvas& raster, int y)
{
    float sum = 0, weighted = 0;
    for (int x = 0; x < raster.width(); ++x)
    {
        sum += float (raster.alpha (x, y));
        weighted += float (raster.alpha (x, y)) * float (x);
    }
    return sum > 0 ? weighted / sum : -1.0f;
}

/** How thick the hyphen is drawn: the stroke weight, whatever the width. */
float hyphenThickness (const sk_sp<SkTypeface>& typeface)
{
    const auto raster = drawnGlyph (typeface, "-");
    const Ink ink = raster.inkBounds();
    return inkDownColumn (raster, (ink.left + ink.right) / 2);
}

/** How far the top of a capital I leans right of its foot, in pixels. */
float leanOfCapitalI (const sk_sp<SkTypeface>& typeface)
{
    const auto raster = drawnGlyph (typeface, "I");
    const Ink ink = raster.inkBounds();
    const int quarter = (ink.bottom - ink.top) / 4;
    return inkCentreOfRow (raster, ink.top + quarter) - inkCentreOfRow (raster, ink.bottom - quarter);
}

/** The longest line of a text set in a family of the typefaces' paragraph collection. */
float paragraphWidth (const KilnTypefaces& typefaces, const std::string& family, const char* text, int32_t* unresolved = nullptr)
{
    using namespace skia::textlayout;
    auto builder = ParagraphBuilder::make (ParagraphStyle(), typefaces.paragraphFontCollection());
    TextStyle style;
    style.setFontFamilies ({ SkString (family) });
    style.setFontSize (20);
    builder->pushStyle (style);
    builder->addText (text);
    auto paragraph = builder->Build();
    paragraph->layout (1000);
    if (unresolved != nullptr)
        *unresolved = paragraph->unresolvedGlyphs();
    return paragraph->getLongestLine();
}

void writeFile (const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream (path, std::ios::binary) << bytes;
}

std::string readFile (const std::filesystem::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

/** How often a text occurs in another. */
int occurrences (const std::string& text, const std::string& part)
{
    int count = 0;
    for (size_t at = text.find (part); at != std::string::npos; at = text.find (part, at + 1))
        ++count;
    return count;
}
} // namespace

TEST (KilnTypefacesTest, EachFontIdHasTheTypefaceOfItsSource)
{
    const auto& typefaces = projectTypefaces();
    // The family names the project's font files give themselves (resources/fonts/SOURCES.md).
    const std::vector<std::string> expectedFamily {
        "Inter",
        "Inter",
        "Inter",
        "Swivel Numbers",
        "Swivel Numbers",
        "Swivel Numbers",
        "Swivel Plugin Symbols",
        "Inter",
        "Inter",
        "Inter",
        "Inter",
        "Inter",
        "Swivel Custom Embed",
        "Swivel Text",
    };
    std::set<SkTypeface*> distinct;
    for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
    {
        SCOPED_TRACE ("font id " + std::to_string (id));
        const auto typeface = typefaces.typefaceForFontId (id);
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (familyOf (typeface), expectedFamily[size_t (id)]);
        EXPECT_EQ (typefaces.typefaceForFontId (id), typeface) << "made once, then shared";
        distinct.insert (typeface.get());
    }
    EXPECT_EQ (typefaces.typefaceForFontId (3), typefaces.typefaceForFontId (4));
    EXPECT_EQ (typefaces.typefaceForFontId (3), typefaces.typefaceForFontId (5));
    EXPECT_EQ (distinct.size(), 12u) << "ids 3, 4 and 5 share one typeface; every other id has its own";

    for (const int outside : { -1, 14, INT_MIN, INT_MAX })
        EXPECT_EQ (typefaces.typefaceForFontId (outside), typefaces.typefaceForFontId (0)) << "id " << outside;
}

TEST (KilnTypefacesTest, TheVariationPositionsOfTheTextIdsAreVisible)
{
    const auto& typefaces = projectTypefaces();
    const auto font = [&] (int id) { return typefaces.typefaceForFontId (id); };

    const float regularWeight = hyphenThickness (font (0));
    for (const int bold : { 2, 7, 8 })
        EXPECT_GT (hyphenThickness (font (bold)), regularWeight + 0.5f) << "weight 800, id " << bold;
    EXPECT_LT (hyphenThickness (font (1)), regularWeight) << "weight 500";

    EXPECT_NEAR (leanOfCapitalI (font (0)), 0, 0.5f);
    EXPECT_NEAR (leanOfCapitalI (font (2)), 0, 0.5f);
    EXPECT_GT (leanOfCapitalI (font (1)), 3) << "slant -10";
    EXPECT_GT (leanOfCapitalI (font (9)), 1.5f) << "slant -10, at half the width";

    const char* text = "Hamburgefonstiv";
    const float regularWidth = advanceOf (font (0), text);
    for (const int narrow : { 7, 8, 9, 10, 11 })
        EXPECT_LT (advanceOf (font (narrow), text), regularWidth * 0.92f) << "width 80 or less, id " << narrow;
    EXPECT_LT (advanceOf (font (8), text), advanceOf (font (7), text)) << "bold at width 50 is narrower than at 60";
    EXPECT_GT (advanceOf (font (2), text), regularWidth) << "bold at width 100";

    EXPECT_EQ (advanceOf (typefaces.makeVariableTypeface (600, 90, 0), text), regularWidth);
}

TEST (KilnTypefacesTest, WithoutTheInstalledFontsEveryIdDrawsAndTheFallbackIsReportedOncePerFont)
{
    const TemporaryFolder empty;
    const KilnTypefaces typefaces (KilnFontSources::product().withInstalledFolder (empty.path().string()));

    testing::internal::CaptureStderr();
    std::vector<sk_sp<SkTypeface>> byId;
    for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
        byId.push_back (typefaces.typefaceForFontId (id));
    typefaces.makeVariableTypeface (400, 100, 0);
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_EQ (occurrences (reported, installedTextFontIn (empty.path()).string()), 1) << reported;
    EXPECT_EQ (occurrences (reported, installedVariableFontIn (empty.path()).string()), 1) << reported;
    EXPECT_EQ (occurrences (reported, "\n"), 2) << reported;

    const std::string sans = systemSansFamily();
    for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
    {
        SCOPED_TRACE ("font id " + std::to_string (id));
        ASSERT_NE (byId[size_t (id)], nullptr);
        const bool installed = id <= 2 || (id >= 7 && id <= 11) || id == 13;
        if (installed)
            EXPECT_EQ (familyOf (byId[size_t (id)]), sans);
        else
            EXPECT_NE (familyOf (byId[size_t (id)]), sans) << "embedded fonts need nothing installed";
        EXPECT_GT (advanceOf (byId[size_t (id)], sampleTextOf (id)), 10);
    }
    // The narrow ids stay narrow: the fallback's width is synthesised.
    EXPECT_LT (advanceOf (byId[8], "Hamburg"), advanceOf (byId[0], "Hamburg") * 0.6f);
    EXPECT_EQ (byId[3], byId[5]);
}

TEST (KilnTypefacesTest, WithoutTheInstalledFontsTheFallbackKeepsEachIdsWeightAndSlant)
{
    const auto& typefaces = typefacesWithoutInstalledFonts();
    testing::internal::CaptureStderr();
    const auto regular = typefaces.typefaceForFontId (13); // the default instance: normal weight, upright
    const auto bold = typefaces.typefaceForFontId (2);     // weight 800
    const auto slanted = typefaces.typefaceForFontId (1);  // weight 500, slant -10
    testing::internal::GetCapturedStderr();

    EXPECT_GT (hyphenThickness (bold), hyphenThickness (regular) + 0.5f) << "a header set in a bold id stays bold";
    EXPECT_NEAR (leanOfCapitalI (bold), 0, 0.5f);
    const auto manager = SkFontMgr::RefDefault();
    const auto systemItalic = manager->matchFamilyStyle (nullptr, SkFontStyle (400, SkFontStyle::kNormal_Width, SkFontStyle::kItalic_Slant));
    if (systemItalic != manager->matchFamilyStyle (nullptr, SkFontStyle()))
    {
        EXPECT_GT (leanOfCapitalI (slanted), 3) << "the system has a slanted sans-serif face";
    }
}

TEST (KilnTypefacesTest, UnreadableOrCorruptInstalledFontsFallBackToTheSystemSans)
{
    const TemporaryFolder folder;
    std::filesystem::create_directory (installedTextFontIn (folder.path())); // a folder where the file should be
    writeFile (installedVariableFontIn (folder.path()), readFile (projectFontFile ("InstalledTextStatic.ttf")).substr (0, 100));
    const KilnTypefaces typefaces (KilnFontSources::product().withInstalledFolder (folder.path().string()));

    testing::internal::CaptureStderr();
    const auto regular = typefaces.typefaceForFontId (0);
    const auto second = typefaces.typefaceForFontId (13);
    const std::string reported = testing::internal::GetCapturedStderr();

    ASSERT_NE (regular, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (familyOf (regular), systemSansFamily());
    EXPECT_EQ (familyOf (second), systemSansFamily());
    EXPECT_EQ (occurrences (reported, "\n"), 2) << reported;
}

TEST (KilnTypefacesTest, ABrokenEmbeddedFontFallsBackToTheSystemSans)
{
    const std::string notAFont = "this is no font at all";
    auto sources = projectTypefaces().getSources();
    sources.numbers = { notAFont.data(), notAFont.size() };
    sources.pluginSymbols = {};
    sources.customEmbed = { sources.customEmbed.data, 100 }; // truncated
    const KilnTypefaces typefaces (sources);

    testing::internal::CaptureStderr();
    for (const int id : { 3, 4, 5, 6, 12 })
    {
        const auto typeface = typefaces.typefaceForFontId (id);
        ASSERT_NE (typeface, nullptr) << "id " << id;
        EXPECT_EQ (familyOf (typeface), systemSansFamily()) << "id " << id;
    }
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ (occurrences (reported, "\n"), 3) << reported;
    EXPECT_EQ (typefaces.typefaceForFontId (3), typefaces.typefaceForFontId (5));
    EXPECT_EQ (familyOf (typefaces.typefaceForFontId (0)), "Inter") << "the installed fonts are unaffected";
}

TEST (KilnTypefacesTest, TheParagraphCollectionFindsTheRegisteredFamiliesByName)
{
    const auto& typefaces = projectTypefaces();
    const float systemSans = paragraphWidth (typefaces, "NoSuchFamily", "Hamburg");
    for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
    {
        SCOPED_TRACE ("font id " + std::to_string (id));
        const char* text = sampleTextOf (id);
        const float set = paragraphWidth (typefaces, KilnFontFamilyNames::forFontId (id), text);
        const float ownWidth = advanceOf (typefaces.typefaceForFontId (id), text);
        const bool registered = id != 10 && id != 12;
        if (registered)
            EXPECT_NEAR (set, ownWidth, ownWidth * 0.02f);
        else
        {
            EXPECT_FLOAT_EQ (set, systemSans) << "not registered: set in what the system offers for the name";
            EXPECT_GT (std::abs (set - ownWidth), ownWidth * 0.05f);
        }
    }
    EXPECT_EQ (typefaces.paragraphFontCollection(), typefaces.paragraphFontCollection());
}

TEST (KilnTypefacesTest, CharactersARegisteredFamilyLacksFallBackToTheSystemsFonts)
{
    const auto& typefaces = projectTypefaces();
    int32_t unresolved = -1;
    const float symbolsOnly = paragraphWidth (typefaces, "KilnPluginSymbols", "AD");
    const float mixed = paragraphWidth (typefaces, "KilnPluginSymbols", "A x \xD7\x90 D", &unresolved);
    EXPECT_EQ (unresolved, 0) << "Latin and Hebrew from the system's fonts";
    EXPECT_GT (mixed, symbolsOnly + 10);
}

TEST (KilnTypefacesTest, TheProcessWideFunctionsServeTheProductsFonts)
{
    // Whatever this machine has installed, every id has a typeface.
    for (int id = -1; id <= KilnFontFamilyNames::numFontIds; ++id)
        EXPECT_NE (getTypefaceForFontId (id), nullptr) << "id " << id;
    EXPECT_EQ (getTypefaceForFontId (3), getTypefaceForFontId (5));
    EXPECT_EQ (getTypefaceForFontId (14), getTypefaceForFontId (0));
    EXPECT_NE (makeVariableTypeface (800, 50, 0), nullptr);
    EXPECT_EQ (makeParagraphFontCollection(), makeParagraphFontCollection());
    EXPECT_EQ (familyOf (getTypefaceForFontId (6)), "Swivel Plugin Symbols");

    EXPECT_EQ (makeTypefaceFromData (nullptr, 0), nullptr);
    EXPECT_EQ (makeTypefaceFromData ("junk", 4), nullptr);
    const std::string numbers = readFile (projectFontFile ("LyrNumbersCompressed.ttf"));
    const auto copied = makeTypefaceFromData (numbers.data(), numbers.size());
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (familyOf (copied), "Swivel Numbers");
}

TEST (KilnTypefacesTest, TheProductReadsItsInstalledFontsOnlyFromItsDefinitionsPaths)
{
    const auto& info = KilnPluginInfo::get();
    const auto& shared = KilnTypefaces::shared().getSources();
    EXPECT_EQ (shared.textFontPath, info.textFontPath);
    EXPECT_EQ (shared.variableFontPath, info.variableFontPath);
    for (const auto* embedded : { &shared.numbers, &shared.pluginSymbols, &shared.customEmbed })
    {
        EXPECT_NE (embedded->data, nullptr);
        EXPECT_GT (embedded->size, 1000u);
    }

    const auto moved = KilnFontSources::product().withInstalledFolder ("/somewhere/else");
    EXPECT_EQ (moved.textFontPath, "/somewhere/else/" + std::filesystem::path (info.textFontPath).filename().string());
    EXPECT_EQ (moved.variableFontPath, "/somewhere/else/" + std::filesystem::path (info.variableFontPath).filename().string());
    EXPECT_EQ (moved.numbers.data, shared.numbers.data);
}
