// Merging the installed translations file into the drawing: once per drawing,
// only when a language other than English is asked for, and only a file that
// is gzip-compressed JSON of language-keyed, well-formed lists within the size
// bound. Anything else leaves the document as it was and says why on stderr;
// entries that are not language-keyed are skipped, each with one line.

#include "gui/foundation/drawing/KilnInstalledTranslations.h"

#include "gui/foundation/drawing/KilnGzipJson.h"
#include "support/GzipFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

using KilnLanguage::Language;
using nlohmann::json;
using swivel_test::gzipped;
using swivel_test::TempFolder;

namespace
{
// A complete element with a fill, a stroke, points and bounds, so a merge that succeeds has also
// passed the list check on these parts. The tag tells one list from another in the comparisons.
json element (int tag)
{
    return { { "default", { { "fill", { "f", 4294440951u } } } },
             { "dark", { { "fill", { "f", 4279900698u } }, { "stroke", { 4278190080u, 1.5 } } } },
             { "sk_pts", { { 0, 0 }, { 10, 0 }, { 10, 10 } } },
             { "sk_verbs", { 0, 1, 1, 5 } },
             { "bounds", { 0, 0, 10, 10 } },
             { "tag", std::to_string (tag) } };
}

// json::array is spelled out because a bare braced list may be read as an object or a nested
// array, depending on its contents.
json list (int tag) { return json::array ({ element (tag) }); }

// The language sits at a different depth in each kind of entry: directly under "clump-labels",
// below one index in "param-labels" and below two in "param-string-translations". "bg" and "md5"
// have no language at all.
json sampleDrawing()
{
    return { { "bg", list (1) },
             { "clump-labels", { { "en", list (2) } } },
             { "clump-labels-adv", { { "en", list (3) } } },
             { "param-labels", { { "3", { { "en", list (4) } } } } },
             { "param-string-translations", { { "5", { { "0", { { "en", list (5) } } } } } } },
             { "md5", "0123" } };
}

// Differs from the drawing on purpose: parameter "4" is not in the drawing, and "clump-labels-adv"
// is not in this file, so a merge must both add a key and leave an entry alone.
json koreanFile()
{
    return { { "clump-labels", { { "ko", list (20) } } },
             { "param-labels", { { "3", { { "ko", list (21) } } }, { "4", { { "ko", list (22) } } } } },
             { "param-string-translations", { { "5", { { "0", { { "ko", list (23) } } } } } } } };
}

/** A drawing whose translations file is `bytes`, written to a fresh folder. */
struct DrawingWithFile
{
    explicit DrawingWithFile (const std::string& bytes)
        : path (folder.write ("0417_i18n.gz", bytes)),
          drawing (sampleDrawing(), path)
    {
    }

    // The order of these members matters. They are initialised as declared: the folder must exist
    // before the file is written into it, and the path must be set before the drawing takes it.
    TempFolder folder;
    std::string path;
    ForgeDrawingJSON drawing;
};

// Binary mode keeps the compressed bytes as they are on every platform. A file that cannot be
// opened gives an empty string.
std::string readFile (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>() };
}
} // namespace

TEST (InstalledTranslations, AValidFileAddsItsLanguageAndKeepsEnglish)
{
    DrawingWithFile fixture (gzipped (koreanFile().dump()));
    const auto before = fixture.drawing.getDocument();

    const auto after = KilnInstalledTranslations::documentFor (fixture.drawing, Language::Korean);
    // Stops the test if nothing was merged, since the document is const and operator[] on a const
    // json must not be given a missing key.
    ASSERT_NE (after, before);
    EXPECT_EQ ((*after)["clump-labels"]["ko"], list (20));
    EXPECT_EQ ((*after)["param-labels"]["3"]["ko"], list (21));
    EXPECT_EQ ((*after)["param-labels"]["4"]["ko"], list (22)) << "a new parameter";
    EXPECT_EQ ((*after)["param-string-translations"]["5"]["0"]["ko"], list (23));

    // The first entry gained Korean and the second is absent from the file, yet the English lists
    // of both must come through unchanged.
    for (const auto& entry : { "clump-labels", "clump-labels-adv" })
        EXPECT_EQ ((*after)[entry]["en"], (*before)[entry]["en"]) << entry;
    EXPECT_EQ ((*after)["param-labels"]["3"]["en"], list (4));
    EXPECT_EQ ((*after)["bg"], list (1));
    EXPECT_EQ ((*after)["md5"], "0123");
    EXPECT_EQ (*before, sampleDrawing()) << "a held snapshot is never changed";
}

TEST (InstalledTranslations, ListsInTheFileReplaceTheDocumentsListWhole)
{
    // The drawing has one English element here, tagged 2, and the file brings two, tagged 30 and
    // 31. The result must be exactly those two and not three.
    json file = { { "clump-labels", { { "en", json::array ({ element (30), element (31) }) } } } };
    DrawingWithFile fixture (gzipped (file.dump()));
    // Called directly because asking documentFor for English would not merge at all.
    mergeInstalledTranslations (fixture.drawing);
    EXPECT_EQ ((*fixture.drawing.getDocument())["clump-labels"]["en"], file["clump-labels"]["en"]);
}

TEST (InstalledTranslations, EnglishNeverMergesAndAnotherLanguageMergesOnce)
{
    TempFolder folder;
    const auto path = folder.write ("0417_i18n.gz", gzipped (koreanFile().dump()));
    ForgeDrawingJSON drawing (sampleDrawing(), path);

    const auto english = KilnInstalledTranslations::documentFor (drawing, Language::English);
    // Uses contains because reading an absent key from the const document is not allowed.
    EXPECT_FALSE ((*english)["clump-labels"].contains ("ko"));

    const auto korean = KilnInstalledTranslations::documentFor (drawing, Language::Korean);
    EXPECT_TRUE ((*korean)["clump-labels"].contains ("ko"));

    // The file is not read again: a changed file makes no difference.
    json changed = koreanFile();
    // Japanese is added only now, after the Korean request has used up the one merge of this
    // drawing.
    changed["clump-labels"]["ja"] = list (40);
    folder.write ("0417_i18n.gz", gzipped (changed.dump()));
    const auto japanese = KilnInstalledTranslations::documentFor (drawing, Language::Japanese);
    // The same pointer comes back: the merge is counted per drawing and not per language, so a
    // second language starts no second read.
    EXPECT_EQ (japanese, korean);
    EXPECT_FALSE ((*japanese)["clump-labels"].contains ("ja"));
}

TEST (InstalledTranslations, AMissingFileIsNotAnErrorAndIsNotLookedForAgain)
{
    TempFolder folder;
    // Only builds the path and writes nothing, so the first attempt finds no file.
    const auto path = folder.file ("0417_i18n.gz").string();
    ForgeDrawingJSON drawing (sampleDrawing(), path);
    const auto before = drawing.getDocument();

    testing::internal::CaptureStderr();
    mergeInstalledTranslations (drawing);
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ (drawing.getDocument(), before);

    // The file is now there and valid, so an unchanged document can only mean that the second call
    // did not try again.
    folder.write ("0417_i18n.gz", gzipped (koreanFile().dump()));
    mergeInstalledTranslations (drawing);
    EXPECT_EQ (drawing.getDocument(), before) << "the once flag is set by the first attempt";

    ForgeDrawingJSON nowhere (sampleDrawing(), "");
    mergeInstalledTranslations (nowhere);
    EXPECT_EQ (*nowhere.getDocument(), sampleDrawing());
}

TEST (InstalledTranslations, EntriesThatAreNotLanguageKeyedAreSkippedAndTheLanguagesMerged)
{
    json withBackground = koreanFile();
    // An empty background and another "md5" are values that would show at once if they replaced
    // the drawing's own.
    withBackground["bg"] = json::array();
    withBackground["md5"] = "ffff";
    DrawingWithFile fixture (gzipped (withBackground.dump()));

    // The capture begins just before the call and ends right after it, so the count of lines below
    // covers the output of this one merge.
    testing::internal::CaptureStderr();
    const auto after = KilnInstalledTranslations::documentFor (fixture.drawing, Language::Korean);
    const auto message = testing::internal::GetCapturedStderr();

    EXPECT_EQ ((*after)["bg"], list (1)) << "the background is never replaced";
    EXPECT_EQ ((*after)["md5"], "0123");
    // Parameter "4" exists only in the file, so finding it proves that the skipped entries did not
    // stop the rest from being merged.
    EXPECT_EQ (ForgeDrawingJSON::findList (*after, { "param-labels", "4", "ko" }), list (22));
    EXPECT_NE (message.find ("\"bg\" skipped"), std::string::npos) << message;
    EXPECT_NE (message.find ("\"md5\" skipped"), std::string::npos) << message;
    EXPECT_EQ (std::count (message.begin(), message.end(), '\n'), 2) << "one line per skipped entry";
}

TEST (InstalledTranslations, AnUnusableFileLeavesTheDocumentAsItWasAndSaysWhy)
{
    const std::string valid = gzipped (koreanFile().dump());

    // The list is empty, and an empty list is well formed, so the unknown language key is the only
    // thing wrong with this file. The parameter cases below are built the same way.
    const json unknownLanguage = json::parse (R"({"clump-labels": {"xx": []}})");
    // Parameter keys run from "0" to "27", which makes "28" the first one past the end.
    const json parameterPastTheTable = json::parse (R"({"param-labels": {"28": {"ko": []}}})");
    // "03" and "3" are different keys in JSON, so a list stored under "03" would never be found by
    // a lookup for "3".
    const json parameterWithLeadingZero = json::parse (R"({"param-labels": {"03": {"ko": []}}})");
    const json languageWhereParameterBelongs = json::parse (R"({"param-labels": {"ko": []}})");
    const json textForList = json::parse (R"({"clump-labels": {"ko": "caption"}})");
    const json textForFill = json::parse (R"({"clump-labels": {"ko": [{"default": {"fill": "f"}}]}})");
    const json shortPoint = json::parse (R"({"clump-labels": {"ko": [{"sk_pts": [[1]]}]}})");
    const json numberForElement = json::parse (R"({"clump-labels": {"ko": [1, 2]}})");
    json goodThenBad = koreanFile();
    // The first element of this list is good and the second is not, while the file's other lists
    // are all valid. It shows that one bad element turns away the whole file and nothing is merged
    // in part.
    goodThenBad["param-labels"]["4"]["ko"] = json::array ({ element (1), json::parse (R"({"dark": 3})") });

    // The padding is blank space, which JSON allows between tokens, so the content is valid and
    // only its size is wrong. With the 28 characters around the padding, the text inflates to 28
    // bytes more than the bound.
    const std::string oversized = gzipped (std::string ("{\"clump-labels\": {\"ko\": [").append (KilnInstalledTranslations::maxBytes, ' ').append ("]}}"));

    // The rows go from the outside in: bytes that do not inflate, sizes over the bound, a top
    // level that is not an object, wrong keys, and then lists with wrong contents.
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        { "not gzip", koreanFile().dump() },
        { "truncated", valid.substr (0, valid.size() / 2) },
        { "inflates beyond the bound", oversized },
        { "a file larger than the bound", std::string (KilnInstalledTranslations::maxBytes + 1, '\0') },
        { "an array", gzipped (json::array ({ koreanFile() }).dump()) },
        { "a text", gzipped ("\"ko\"") },
        { "an unknown language", gzipped (unknownLanguage.dump()) },
        { "a parameter past the table", gzipped (parameterPastTheTable.dump()) },
        { "a parameter index with a leading zero", gzipped (parameterWithLeadingZero.dump()) },
        { "a language where a parameter belongs", gzipped (languageWhereParameterBelongs.dump()) },
        { "a text where a list belongs", gzipped (textForList.dump()) },
        { "a text where a fill belongs", gzipped (textForFill.dump()) },
        { "a point of one number", gzipped (shortPoint.dump()) },
        { "numbers where elements belong", gzipped (numberForElement.dump()) },
        { "one bad list after good ones", gzipped (goodThenBad.dump()) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        DrawingWithFile fixture (c.bytes);
        const auto before = fixture.drawing.getDocument();

        testing::internal::CaptureStderr();
        const auto after = KilnInstalledTranslations::documentFor (fixture.drawing, Language::Korean);
        const auto message = testing::internal::GetCapturedStderr();

        // Compares the pointers, so publishing an equal copy would fail too. The next check covers
        // the contents.
        EXPECT_EQ (after, before) << "the document is not replaced";
        EXPECT_EQ (*after, sampleDrawing());
        // With a start position of 0, rfind can match only at the very beginning, so this asks
        // whether the message starts with the path and the verdict.
        EXPECT_EQ (message.rfind ("translations file " + fixture.path + " ignored: ", 0), 0u) << message;
        // The first line break must also be the last character. An empty message would pass this
        // too, as npos equals 0 - 1 in size_t, so the check above has to rule that out.
        EXPECT_EQ (message.find ('\n'), message.size() - 1) << "one line";
    }
}

TEST (InstalledTranslations, ADrawingWithoutDocumentTakesNoTranslations)
{
    TempFolder folder;
    // The file is valid, so the complaint on stderr can come only from the null document that it
    // should be merged into.
    ForgeDrawingJSON drawing (json(), folder.write ("0417_i18n.gz", gzipped (koreanFile().dump())));
    testing::internal::CaptureStderr();
    mergeInstalledTranslations (drawing);
    EXPECT_NE (testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE (drawing.getDocument()->is_null());
}

TEST (InstalledTranslations, TheGeneratedTranslationsFileMergesIntoTheGeneratedDrawing)
{
    // If the file cannot be read the bytes are empty, the parser gives null, and the is_object
    // check below ends the test before anything is compared.
    const auto drawingBytes = readFile (std::string (SWIVEL_RESOURCES_DIR) + "/drawing/ForgeDrawing.json.gz");
    ForgeDrawingJSON drawing (parseGzipJson (drawingBytes.data(), drawingBytes.size()),
                              std::string (SWIVEL_RESOURCES_DIR) + "/translations/0417_i18n.gz");
    const auto english = drawing.getDocument();
    ASSERT_TRUE (english->is_object());

    testing::internal::CaptureStderr();
    const auto french = KilnInstalledTranslations::documentFor (drawing, Language::French);
    // Silence means that no entry was skipped and the file was not refused, so everything in the
    // generated file is language-keyed and well formed.
    EXPECT_EQ (testing::internal::GetCapturedStderr(), "");

    ASSERT_NE (french, english);
    EXPECT_FALSE (ForgeDrawingJSON::findList (*french, { "clump-labels-adv", "fr" }).empty());
    // Compares the lists by value, because the merged document is a separate json from the one
    // held in english.
    EXPECT_EQ (ForgeDrawingJSON::findList (*french, { "clump-labels-adv", "en" }),
               ForgeDrawingJSON::findList (*english, { "clump-labels-adv", "en" }));
    EXPECT_EQ ((*french)["bg"], (*english)["bg"]);
}
