/*
 * Checks which typeface each font id gets, where its data comes from and what happens when a
 * source is missing or broken. A text font is looked for in its installed files in order, then in
 * the built-in copy, and last in the system's sans-serif, which is reported on stderr. Tests build
 * their own KilnTypefaces from altered sources and temporary folders, so they don't depend on the
 * machine's installed fonts. Weight, slant and width are judged by measuring drawn glyphs and
 * advances.
 */
#include "support/InstalledTestFonts.h"
#include "gui/foundation/text/KilnTypefaces.h"
#include "platform/skia/text/SkFont.h"
#include "platform/skia/text/SkFontMgr.h"
#include "platform/skia/textlayout/ParagraphBuilder.h"
#include "platform/files/XdgFolders.h"
#include "product/KilnFontFamilyNames.h"
#include "product/KilnPluginInfo.h"
#include "support/RasterCanvas.h"
#include "support/TempFolder.h"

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

// The name the font data gives itself, so it shows which file was really loaded, whatever name the
// caller asked for.
std::string familyOf (const sk_sp<SkTypeface>& typeface)
{
    SkString name;
    typeface->getFamilyName (&name);
    return name.c_str();
}

// A null family name asks for the system's default. The answer differs between machines, so it is
// looked up at run time.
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
    // Anti-aliasing gives edge pixels partial coverage, which the helpers below add up. Without it
    // thickness and position would be measured in whole pixels, too coarse for the differences
    // compared.
    paint.setAntiAlias (true);
    raster.canvas()->drawSimpleText (glyph, std::strlen (glyph), SkTextEncoding::kUTF8, 20, 70, SkFont (typeface, 60), paint);
    return raster;
}

/** The thickness in pixels of the ink down a column: its summed coverage. */
float inkDownColumn (const RasterCanvas& raster, int x)
{
    float sum = 0;
    // A full pixel counts 1 and an edge pixel its share: four full rows and two half-covered ones
    // give 5.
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
        // Example: alpha 50 at x 10 and 150 at x 12 give (500 + 1800) / 200 = 11.5. A row without
        // ink has no centre and returns -1.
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
    // The middle column stays clear of the hyphen's ends, where the coverage may be partial.
    return inkDownColumn (raster, (ink.left + ink.right) / 2);
}

/** How far the top of a capital I leans right of its foot, in pixels. */
float leanOfCapitalI (const sk_sp<SkTypeface>& typeface)
{
    const auto raster = drawnGlyph (typeface, "I");
    const Ink ink = raster.inkBounds();
    // The rows lie a quarter of the height in from either end, so the lean is taken over half the
    // letter. With 44 pixels between top and bottom they are 22 apart, and a slant of 10 degrees
    // moves the centre by about 3.9 pixels.
    const int quarter = (ink.bottom - ink.top) / 4;
    return inkCentreOfRow (raster, ink.top + quarter) - inkCentreOfRow (raster, ink.bottom - quarter);
}

/** The longest line of a text set in a family of the typefaces' paragraph collection. */
float paragraphWidth (const KilnTypefaces& typefaces, const std::string& family, const char* text, int32_t* unresolved = nullptr)
{
    using namespace skia::textlayout;
    auto builder = ParagraphBuilder::make (ParagraphStyle(), typefaces.paragraphFontCollection());
    TextStyle style;
    // Just one family is named, so the result depends on whether the collection knows that name.
    style.setFontFamilies ({ SkString (family) });
    style.setFontSize (20);
    builder->pushStyle (style);
    builder->addText (text);
    auto paragraph = builder->Build();
    // Wide enough for the short test texts to stay on one line, so the longest line is the whole
    // text.
    paragraph->layout (1000);
    // Glyphs are resolved during layout, so the count is read after it.
    if (unresolved != nullptr)
        *unresolved = paragraph->unresolvedGlyphs();
    return paragraph->getLongestLine();
}

void writeFile (const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as they are. The temporary stream is closed at the end of the
    // statement, so the file is complete when a font loader opens it.
    std::ofstream (path, std::ios::binary) << bytes;
}

std::string readFile (const std::filesystem::path& path)
{
    // A file that cannot be opened gives an empty string rather than an error.
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

/** How often a text occurs in another. */
int occurrences (const std::string& text, const std::string& part)
{
    int count = 0;
    // The search goes on one character after the last match, so overlapping matches count too:
    // "aa" occurs twice in "aaa".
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
    // 14 ids less the two that reuse id 3's typeface make 12.
    EXPECT_EQ (distinct.size(), 12u) << "ids 3, 4 and 5 share one typeface; every other id has its own";

    // The extreme values guard against an id being used as an array index before its range is
    // checked.
    for (const int outside : { -1, 14, INT_MIN, INT_MAX })
        EXPECT_EQ (typefaces.typefaceForFontId (outside), typefaces.typefaceForFontId (0)) << "id " << outside;
}

TEST (KilnTypefacesTest, TheVariationPositionsOfTheTextIdsAreVisible)
{
    const auto& typefaces = projectTypefaces();
    const auto font = [&] (int id) { return typefaces.typefaceForFontId (id); };

    // Id 0 is the yardstick, with a weight of 600, between the 500 of id 1 and the 800 of the bold
    // ids.
    const float regularWeight = hyphenThickness (font (0));
    for (const int bold : { 2, 7, 8 })
        EXPECT_GT (hyphenThickness (font (bold)), regularWeight + 0.5f) << "weight 800, id " << bold;
    EXPECT_LT (hyphenThickness (font (1)), regularWeight) << "weight 500";

    EXPECT_NEAR (leanOfCapitalI (font (0)), 0, 0.5f);
    EXPECT_NEAR (leanOfCapitalI (font (2)), 0, 0.5f);
    EXPECT_GT (leanOfCapitalI (font (1)), 3) << "slant -10";
    // Halving the width halves the sideways lean as well, so the limit is half that of id 1.
    EXPECT_GT (leanOfCapitalI (font (9)), 1.5f) << "slant -10, at half the width";

    const char* text = "Hamburgefonstiv";
    const float regularWidth = advanceOf (font (0), text);
    for (const int narrow : { 7, 8, 9, 10, 11 })
        EXPECT_LT (advanceOf (font (narrow), text), regularWidth * 0.92f) << "width 80 or less, id " << narrow;
    // The bolder strokes are the same in both, so the difference comes from the width.
    EXPECT_LT (advanceOf (font (8), text), advanceOf (font (7), text)) << "bold at width 50 is narrower than at 60";
    EXPECT_GT (advanceOf (font (2), text), regularWidth) << "bold at width 100";

    // Weight 600, width 90 and slant 0 are id 0's own position, hence the exact comparison.
    EXPECT_EQ (advanceOf (typefaces.makeVariableTypeface (600, 90, 0), text), regularWidth);
}

TEST (KilnTypefacesTest, WithoutAnyTextFontEveryIdDrawsAndTheFallbackIsReportedOncePerFont)
{
    const TemporaryFolder empty;
    const KilnTypefaces typefaces (sourcesWithTextFontsOnlyIn (empty.path()));

    testing::internal::CaptureStderr();
    std::vector<sk_sp<SkTypeface>> byId;
    for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
        byId.push_back (typefaces.typefaceForFontId (id));
    // Asks for the missing font once more, to show that a further request adds no second report.
    typefaces.makeVariableTypeface (400, 100, 0);
    const std::string reported = testing::internal::GetCapturedStderr();

    EXPECT_EQ (occurrences (reported, installedTextFontIn (empty.path()).string()), 1) << reported;
    EXPECT_EQ (occurrences (reported, installedVariableFontIn (empty.path()).string()), 1) << reported;
    // Two missing fonts make two lines in total, though nine ids and the extra request depend on
    // them.
    EXPECT_EQ (occurrences (reported, "\n"), 2) << reported;

    const std::string sans = systemSansFamily();
    for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
    {
        SCOPED_TRACE ("font id " + std::to_string (id));
        ASSERT_NE (byId[size_t (id)], nullptr);
        // The ids served by the two text fonts; the others come from embedded data.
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

TEST (KilnTypefacesTest, WithoutAnyTextFontTheFallbackKeepsEachIdsWeightAndSlant)
{
    const auto& typefaces = typefacesWithoutTextFonts();
    // Captured and dropped: reports may or may not appear, depending on whether these shared
    // typefaces were used before.
    testing::internal::CaptureStderr();
    const auto regular = typefaces.typefaceForFontId (13); // the default instance: normal weight, upright
    const auto bold = typefaces.typefaceForFontId (2);     // weight 800
    const auto slanted = typefaces.typefaceForFontId (1);  // weight 500, slant -10
    testing::internal::GetCapturedStderr();

    EXPECT_GT (hyphenThickness (bold), hyphenThickness (regular) + 0.5f) << "a header set in a bold id stays bold";
    EXPECT_NEAR (leanOfCapitalI (bold), 0, 0.5f);
    const auto manager = SkFontMgr::RefDefault();
    const auto systemItalic = manager->matchFamilyStyle (nullptr, SkFontStyle (400, SkFontStyle::kNormal_Width, SkFontStyle::kItalic_Slant));
    // On a system without a slanted sans-serif both requests give the same typeface, and then no
    // lean can be expected.
    if (systemItalic != manager->matchFamilyStyle (nullptr, SkFontStyle()))
    {
        EXPECT_GT (leanOfCapitalI (slanted), 3) << "the system has a slanted sans-serif face";
    }
}

TEST (KilnTypefacesTest, UnreadableOrCorruptInstalledFontsFallBackToTheBuiltInCopyElseToTheSystemSans)
{
    const TemporaryFolder folder;
    // The path exists but cannot be read as a font, which is a different failure from a missing
    // file.
    std::filesystem::create_directory (installedTextFontIn (folder.path())); // a folder where the file should be
    // The first 100 bytes of a real font: it begins correctly but its tables are cut off.
    writeFile (installedVariableFontIn (folder.path()), readFile (projectFontFile ("InstalledTextStatic.ttf")).substr (0, 100));

    struct Case
    {
        const char* name;
        bool builtIn;
        std::string regularFamily, secondFamily;
        int linesReported;
    };
    // With built-in copies a broken installed file is passed over silently. Without them both
    // fonts end at the system's sans-serif, one reported line for each.
    const Case cases[] {
        { "with the built-in copies", true, "Inter", "Swivel Text", 0 },
        { "without them", false, systemSansFamily(), systemSansFamily(), 2 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both variants look in the same folder of broken files; they differ in whether a built-in
        // copy stands behind it.
        const KilnTypefaces typefaces (c.builtIn ? KilnFontSources::product().withInstalledFolder (folder.path().string())
                                                 : sourcesWithTextFontsOnlyIn (folder.path()));
        testing::internal::CaptureStderr();
        const auto regular = typefaces.typefaceForFontId (0);
        const auto second = typefaces.typefaceForFontId (13);
        const std::string reported = testing::internal::GetCapturedStderr();

        ASSERT_NE (regular, nullptr);
        ASSERT_NE (second, nullptr);
        EXPECT_EQ (familyOf (regular), c.regularFamily);
        EXPECT_EQ (familyOf (second), c.secondFamily);
        EXPECT_EQ (occurrences (reported, "\n"), c.linesReported) << reported;
    }
}

TEST (KilnTypefacesTest, ATextFontIsTakenFromTheSystemFolderThenTheUserFolderThenBuiltIn)
{
    // Stand-ins told apart by their family names: the system folder's copies
    // are the custom font, the user folder's the plug-in symbols; the
    // built-in copies are the product's text fonts.
    enum class File
    {
        font,
        missing,
        corrupt
    };
    struct Case
    {
        File system, user;
        const char* regularFamily; // id 0, from the variable text font
        const char* secondFamily;  // id 13, from the second text font
    };
    const char* const systemFamily = "Swivel Custom Embed";
    const char* const userFamily = "Swivel Plugin Symbols";
    const Case cases[] {
        { File::font, File::font, systemFamily, systemFamily },
        { File::font, File::missing, systemFamily, systemFamily },
        { File::missing, File::font, userFamily, userFamily },
        { File::corrupt, File::font, userFamily, userFamily },
        { File::missing, File::missing, "Inter", "Swivel Text" },
        { File::corrupt, File::corrupt, "Inter", "Swivel Text" },
    };
    const auto place = [] (File file, const std::filesystem::path& folder, const char* standIn) {
        // The same bytes go to both font paths, so one family name tells which folder won. For
        // File::missing neither branch writes, and the folder stays empty.
        const std::string bytes = readFile (projectFontFile (standIn));
        for (const auto& path : { installedTextFontIn (folder), installedVariableFontIn (folder) })
        {
            if (file == File::font)
                writeFile (path, bytes);
            else if (file == File::corrupt)
                writeFile (path, bytes.substr (0, 100));
        }
    };

    for (const auto& c : cases)
    {
        // `c` refers to the array element itself, so the difference of the addresses is the index
        // of the case.
        SCOPED_TRACE ("case " + std::to_string (&c - cases));
        const TemporaryFolder system, user;
        place (c.system, system.path(), "CustomEmbedFont.ttf");
        place (c.user, user.path(), "PluginSymbols.otf");
        // Only the file lists are replaced below; the built-in copies stay and serve the cases
        // where neither folder has a usable file.
        auto sources = KilnFontSources::product();
        // The order of the list is the order of the search, system folder first.
        sources.textFont.files = { installedTextFontIn (system.path()), installedTextFontIn (user.path()) };
        sources.variableFont.files = { installedVariableFontIn (system.path()), installedVariableFontIn (user.path()) };
        const KilnTypefaces typefaces (sources);

        testing::internal::CaptureStderr();
        EXPECT_EQ (familyOf (typefaces.typefaceForFontId (0)), c.regularFamily);
        EXPECT_EQ (familyOf (typefaces.typefaceForFontId (13)), c.secondFamily);
        EXPECT_EQ (testing::internal::GetCapturedStderr(), "") << "a text font was found: nothing to report";
    }
}

TEST (KilnTypefacesTest, ABrokenEmbeddedFontFallsBackToTheSystemSans)
{
    // The sources refer to these bytes by pointer and length, so the string is declared before the
    // typefaces and outlives them.
    const std::string notAFont = "this is no font at all";
    auto sources = projectTypefaces().getSources();
    // Three ways to be broken: bytes that are no font, no data at all, and a real font cut short.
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
    // Ids 3, 4 and 5 share one font and so one report; ids 6 and 12 add one each.
    EXPECT_EQ (occurrences (reported, "\n"), 3) << reported;
    EXPECT_EQ (typefaces.typefaceForFontId (3), typefaces.typefaceForFontId (5));
    EXPECT_EQ (familyOf (typefaces.typefaceForFontId (0)), "Inter") << "the installed fonts are unaffected";
}

TEST (KilnTypefacesTest, TheParagraphCollectionFindsTheRegisteredFamiliesByName)
{
    const auto& typefaces = projectTypefaces();
    // An unknown name gives the width of whatever the system substitutes, the mark of a family
    // that was not found.
    const float systemSans = paragraphWidth (typefaces, "NoSuchFamily", "Hamburg");
    for (int id = 0; id < KilnFontFamilyNames::numFontIds; ++id)
    {
        SCOPED_TRACE ("font id " + std::to_string (id));
        const char* text = sampleTextOf (id);
        const float set = paragraphWidth (typefaces, KilnFontFamilyNames::forFontId (id), text);
        const float ownWidth = advanceOf (typefaces.typefaceForFontId (id), text);
        // Ids 10 and 12 are left out of the collection, though typefaceForFontId() does serve
        // them.
        const bool registered = id != 10 && id != 12;
        if (registered)
            EXPECT_NEAR (set, ownWidth, ownWidth * 0.02f);
        else
        {
            EXPECT_FLOAT_EQ (set, systemSans) << "not registered: set in what the system offers for the name";
            // Makes the line above meaningful: if the id's own font happened to be as wide as the
            // substitute, the two could not be told apart.
            EXPECT_GT (std::abs (set - ownWidth), ownWidth * 0.05f);
        }
    }
    // The collection is made once and then shared, like the typefaces.
    EXPECT_EQ (typefaces.paragraphFontCollection(), typefaces.paragraphFontCollection());
}

TEST (KilnTypefacesTest, CharactersARegisteredFamilyLacksFallBackToTheSystemsFonts)
{
    const auto& typefaces = projectTypefaces();
    // Starts at -1, so a result of 0 shows that the count was really written.
    int32_t unresolved = -1;
    const float symbolsOnly = paragraphWidth (typefaces, "KilnPluginSymbols", "AD");
    const float mixed = paragraphWidth (typefaces, "KilnPluginSymbols", "A x \xD7\x90 D", &unresolved);
    EXPECT_EQ (unresolved, 0) << "Latin and Hebrew from the system's fonts";
    // The extra letters must take up room; a mere count of resolved glyphs would not show that
    // they have width.
    EXPECT_GT (mixed, symbolsOnly + 10);
}

TEST (KilnTypefacesTest, TheProcessWideFunctionsServeTheProductsFonts)
{
    // Whatever this machine has installed, every id has a typeface.
    for (int id = -1; id <= KilnFontFamilyNames::numFontIds; ++id)
        EXPECT_NE (getTypefaceForFontId (id), nullptr) << "id " << id;
    // The same sharing and the same treatment of ids out of range as in a KilnTypefaces made by
    // hand.
    EXPECT_EQ (getTypefaceForFontId (3), getTypefaceForFontId (5));
    EXPECT_EQ (getTypefaceForFontId (14), getTypefaceForFontId (0));
    EXPECT_NE (makeVariableTypeface (800, 50, 0), nullptr);
    EXPECT_EQ (makeParagraphFontCollection(), makeParagraphFontCollection());
    EXPECT_EQ (familyOf (getTypefaceForFontId (6)), "Swivel Plugin Symbols");
    EXPECT_EQ (familyOf (getTypefaceForFontId (0)), "Inter") << "installed, or built in";
    EXPECT_EQ (familyOf (getTypefaceForFontId (13)), "Swivel Text") << "installed, or built in";

    // Data that cannot be read gives null here. The fallback to the system's font belongs to the
    // lookup by id, so callers of this function have to check the result.
    EXPECT_EQ (makeTypefaceFromData (nullptr, 0), nullptr);
    EXPECT_EQ (makeTypefaceFromData ("junk", 4), nullptr);
    const std::string numbers = readFile (projectFontFile ("LyrNumbersCompressed.ttf"));
    const auto copied = makeTypefaceFromData (numbers.data(), numbers.size());
    ASSERT_NE (copied, nullptr);
    EXPECT_EQ (familyOf (copied), "Swivel Numbers");
}

TEST (KilnTypefacesTest, TheProductLooksForItsTextFontsInTheSystemFolderThenTheUserFolder)
{
    const auto& info = KilnPluginInfo::get();
    const auto& shared = KilnTypefaces::shared().getSources();
    // The tests run with a data folder of their own (XDG_DATA_HOME).
    const std::filesystem::path userAssets = xdgDataHome() / "lyrmont" / "assets";
    ASSERT_FALSE (xdgDataHome().empty());
    // The order of the two paths is part of the check, since the first readable file wins.
    EXPECT_EQ (shared.textFont.files, (std::vector<std::string> { info.textFontPath, (userAssets / "textv.1").string() }));
    EXPECT_EQ (shared.variableFont.files, (std::vector<std::string> { info.variableFontPath, (userAssets / "text2v.1").string() }));
    // Mind the pairing: textFont carries the file InstalledTextVariable.ttf and variableFont
    // carries InstalledTextStatic.ttf. The installer test below relies on the same pairing.
    EXPECT_EQ (readFile (projectFontFile ("InstalledTextVariable.ttf")),
               std::string (static_cast<const char*> (shared.textFont.builtIn.data), shared.textFont.builtIn.size));
    EXPECT_EQ (readFile (projectFontFile ("InstalledTextStatic.ttf")),
               std::string (static_cast<const char*> (shared.variableFont.builtIn.data), shared.variableFont.builtIn.size));
    for (const auto* embedded : { &shared.numbers, &shared.pluginSymbols, &shared.customEmbed })
    {
        // Presence and a plausible size are enough here; the family names are checked in the test
        // of each id's source.
        EXPECT_NE (embedded->data, nullptr);
        EXPECT_GT (embedded->size, 1000u);
    }

    // Replaces both search paths of each text font by one in the given folder. The folder need not
    // exist, since only the paths are put together.
    const auto moved = KilnFontSources::product().withInstalledFolder ("/somewhere/else");
    EXPECT_EQ (moved.textFont.files, (std::vector<std::string> { "/somewhere/else/textv.1" }));
    EXPECT_EQ (moved.variableFont.files, (std::vector<std::string> { "/somewhere/else/text2v.1" }));
    // Equal pointers show that the embedded data is shared between the sources, not copied.
    EXPECT_EQ (moved.textFont.builtIn.data, shared.textFont.builtIn.data);
    EXPECT_EQ (moved.numbers.data, shared.numbers.data);
}

TEST (KilnTypefacesTest, TheInstallScriptPutsTheTextFontsInTheUserFolderThePlugInLooksIn)
{
    const TemporaryFolder data;
    // Set before the script starts, so that the child process inherits it, and before product() is
    // called, so that both work out the same user folder.
    const ScopedEnvironment dataHome ("XDG_DATA_HOME", data.path().string());
    // Run twice to show that installing over existing files succeeds as well.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ (std::system (SWIVEL_INSTALL_FONTS " --user > /dev/null"), 0);

    const auto sources = KilnFontSources::product();
    // The second entry is the user folder's, so the size is checked before index 1 is used.
    ASSERT_EQ (sources.textFont.files.size(), 2u);
    ASSERT_EQ (sources.variableFont.files.size(), 2u);
    const std::filesystem::path regular = sources.textFont.files[1], second = sources.variableFont.files[1];
    EXPECT_EQ (regular.parent_path(), data.path() / "lyrmont" / "assets");
    EXPECT_EQ (readFile (regular), readFile (projectFontFile ("InstalledTextVariable.ttf")));
    EXPECT_EQ (readFile (second), readFile (projectFontFile ("InstalledTextStatic.ttf")));
    // Exactly read, write and enter for the owner, with no rights for group or others.
    EXPECT_EQ (std::filesystem::status (data.path() / "lyrmont").permissions(), std::filesystem::perms::owner_all);
}
