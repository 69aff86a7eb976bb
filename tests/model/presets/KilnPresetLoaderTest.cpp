// The load of the preset files in plain C++: the older layout migrated and
// written back under the lock (or kept in memory when that fails), the
// factory file never written, and the default preset chosen from the
// favourites.

#include "model/presets/KilnPresetFile.h"
#include "model/presets/KilnPresetLoader.h"
#include "model/presets/KilnPresetText.h"

#include "support/ChildProcess.h"
#include "support/PresetFixtures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

using namespace swivel_test;

namespace
{
/** A user file of the older layout: the product's presets under "0417",
    beside another product's object. Compact, as another program may write it. */
const std::string olderLayout =
    R"({"XY12":{"favorite":"other","sections":[]},"0417":{"favorite":"b1f3c7de-2a44-4e8b-9f61-0c2d5e7a8b90",)"
    R"("sections":[{"section":"Mine","about":"x","presets":[{"name":"Wide \"quoted\"","note":"n",)"
    R"("uuid":"b1f3c7de-2a44-4e8b-9f61-0c2d5e7a8b90","values":{"25":150,"1":-12.5}}]}]}})";

// The expected bytes of the rewritten file, kept as test data. The file has to exist, since the
// result of the read is dereferenced directly.
std::string goldenMigratedFile()
{
    return *readBytes (std::filesystem::path (SWIVEL_TEST_DATA) / "MigratedUserPresets.json");
}

timespec modificationTimeOf (const std::filesystem::path& file)
{
    // The word struct is needed here, because the function of the same name hides the type.
    struct stat status
    {};
    ::stat (file.c_str(), &status);
    return status.st_mtim;
}

// timespec has no comparison of its own. The nanoseconds count as well, since a rewrite may fall
// within the same second.
bool sameTime (timespec a, timespec b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::vector<std::string> namesOf (const KilnPresetFileContents& contents)
{
    std::vector<std::string> names;
    for (const auto& entry : contents.entries)
        names.push_back (entry.name);
    return names;
}

// The quotes are escaped in the file's JSON and plain in the loaded name.
const std::vector<std::string> migratedNames { "Wide \"quoted\"" };
} // namespace

TEST (KilnPresetLoader, AUserFileOfTheOlderLayoutIsRewrittenAndLoads)
{
    PresetFiles files;
    files.writeUser (olderLayout);

    const auto contents = KilnPresetLoader::loadFile ({ 1, files.user() }, {});
    EXPECT_EQ (namesOf (contents), migratedNames);
    // The file holds two favourites, one under each product key, and only the one beside the
    // presets is taken.
    ASSERT_EQ (contents.favourites.size(), 1u);
    // The file stores 150 and the loaded entry holds 0.75, which is 150 out of 200: loading turns
    // stored values into fractions. 0.75 is exact in binary, so comparing for equality works.
    EXPECT_EQ (contents.entries[0].values[KilnParam::StereoWidth].get(), 0.75f);

    // The compact text comes back in the program's own written form, so the comparison is with the
    // stored file and covers layout as well as content.
    EXPECT_EQ (readBytes (files.user()), goldenMigratedFile()) << "the older key stays, the written form";
    EXPECT_TRUE (std::filesystem::exists (files.user().string() + ".lock"));
    // The second load reads the rewritten file, which now has the newer key, and must give the
    // same presets.
    EXPECT_EQ (namesOf (KilnPresetLoader::loadFile ({ 1, files.user() }, {})), migratedNames);
}

TEST (KilnPresetLoader, AFileHoldingBothKeysIsLeftUntouchedAndOnlyTheNewKeyIsRead)
{
    PresetFiles files;
    auto document = presetDocument ({ sectionObject ("New", { presetObject ("Current", "u1") }) });
    // Borrows the product object of a second document and stores it under the older key, so each
    // key holds a different preset and the loaded name tells which one was read.
    document["0417"] = presetDocument ({ sectionObject ("Old", { presetObject ("Older", "u0") }) })["RQ4M"];
    files.writeUserDocument (document);
    const auto bytes = readBytes (files.user());
    const auto time = modificationTimeOf (files.user());
    // Puts a gap between the recorded time and the load, so that a rewrite with identical bytes
    // would still show as a later modification time.
    std::this_thread::sleep_for (std::chrono::milliseconds (10));

    EXPECT_EQ (namesOf (KilnPresetLoader::loadFile ({ 1, files.user() }, {})), std::vector<std::string> { "Current" });
    EXPECT_EQ (readBytes (files.user()), bytes);
    EXPECT_TRUE (sameTime (modificationTimeOf (files.user()), time));
    EXPECT_FALSE (std::filesystem::exists (files.user().string() + ".lock")) << "no write was attempted";
}

TEST (KilnPresetLoader, AFailedMigrationWriteStillLoadsThePresets)
{
    PresetFiles files;
    files.writeUser (olderLayout);

    // A full disk: the rewrite does not fit (this works for root too).
    const int code = runInChildProcess ([&] {
        // The limit applies to the whole process, so it is set in a child, where it cannot disturb
        // the other tests. The migrated document is far longer than 64 bytes.
        limitFileSizeTo (64);
        // A child's failed expectation would not reach the parent's test, so the result travels
        // back as the exit code.
        return namesOf (KilnPresetLoader::loadFile ({ 1, files.user() }, {})) == migratedNames ? 0 : 1;
    });
    EXPECT_EQ (code, 0);
    EXPECT_EQ (readBytes (files.user()), olderLayout);

    // Root is not held back by permission bits, so this half would prove nothing there.
    if (! runningAsRoot())
    {
        // The folder can still be read and entered, but no file can be created in it.
        std::filesystem::permissions (files.user().parent_path(), std::filesystem::perms (0500));
        testing::internal::CaptureStderr();
        EXPECT_EQ (namesOf (KilnPresetLoader::loadFile ({ 1, files.user() }, {})), migratedNames);
        const auto report = testing::internal::GetCapturedStderr();
        // The presets load as usual, so this message is the only sign to the user that the file
        // was not rewritten.
        EXPECT_NE (report.find ("cannot rewrite " + files.user().string()), std::string::npos) << report;
        EXPECT_EQ (readBytes (files.user()), olderLayout);
    }
}

TEST (KilnPresetLoader, AFactoryFileOfTheOlderLayoutLoadsAndIsNeverWritten)
{
    PresetFiles files;
    files.writeFactory (olderLayout);
    const auto time = modificationTimeOf (files.factory());
    // As in the test with both keys, the pause makes even a rewrite with the same bytes visible in
    // the modification time.
    std::this_thread::sleep_for (std::chrono::milliseconds (10));

    EXPECT_EQ (namesOf (KilnPresetLoader::loadFile ({ 0, files.factory() }, {})), migratedNames);
    EXPECT_EQ (readBytes (files.factory()), olderLayout);
    EXPECT_TRUE (sameTime (modificationTimeOf (files.factory()), time));
    EXPECT_FALSE (std::filesystem::exists (files.factory().string() + ".lock"));
}

TEST (KilnPresetLoader, AMigrationThatWouldNotLoadIsNotWritten)
{
    PresetFiles files;
    // The name is a number where a text is expected. The JSON itself is valid and has the older
    // key, so it is the content that keeps the preset from loading.
    const std::string broken = R"({"0417":{"sections":[{"section":"S","presets":[{"name":3}]}]}})";
    files.writeUser (broken);

    // Keeps what the load may report for this file out of the test output; the capture has to be
    // ended again below.
    testing::internal::CaptureStderr();
    EXPECT_TRUE (KilnPresetLoader::loadFile ({ 1, files.user() }, {}).entries.empty());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ (readBytes (files.user()), broken);
}

TEST (KilnPresetLoader, TheWrittenFormOfAFileReadsBackToTheSameBytes)
{
    const auto golden = goldenMigratedFile();
    nlohmann::json root;
    std::string problem;
    ASSERT_TRUE (KilnPresetText::parse (golden, &root, &problem)) << problem;
    // Writing what was just parsed must change nothing, otherwise a file already in the written
    // form would change with each rewrite.
    EXPECT_EQ (KilnPresetText::written (root), golden);
}

TEST (KilnPresetLoader, AUserFileOfTenThousandPresetsLoadsWhole)
{
    // Written as this program writes presets: all 28 values, a note and a url.
    std::string presets;
    for (int i = 0; i < 10000; ++i)
    {
        presets += i == 0 ? "" : ",";
        presets += R"({"name": "Preset )" + std::to_string (i) + R"(", "note": "A note of some length", "url": ")"
                   + std::string (300, 'u') + R"(", "uuid": "uuid-)" + std::to_string (i) + R"(", "values": {)";
        // Keys "0" to "27", each with the digits a float of 0.1 gets when it is stored as a
        // double, so the text is as long as in a real file.
        for (int v = 0; v < 28; ++v)
            presets += (v == 0 ? "\"" : ", \"") + std::to_string (v) + "\": 0.10000000149011612";
        presets += "}}";
    }
    PresetFiles files;
    files.writeUser (R"({"RQ4M": {"sections": [{"section": "Many", "presets": [)" + presets + "]}]}}");
    // Guards the size of the test itself: a preset takes roughly 1,150 bytes, so ten thousand come
    // to more than ten million. If the generated text were shortened, this would say so.
    ASSERT_GT (std::filesystem::file_size (files.user()), 10'000'000u);

    const auto catalogue = KilnPresetLoader::load ({ { 1, files.user() } }, {}, {});
    EXPECT_EQ (catalogue.entries.size(), 10000u);
    ASSERT_EQ (catalogue.sections.size(), 1u);
    // The section's own count has to agree with the number of entries, so a load that stopped
    // partway would be noticed in both.
    EXPECT_EQ (catalogue.sections[0].count, 10000);
}
