/*
 * Exercises PrefStore on real files in a temporary config folder. Changes gather in memory until
 * synchronize merges them, under a lock, into the JSON file of their domain, where other stores
 * and processes find them. A damaged file is set aside and replaced, whereas something that cannot
 * be read as a file stays in place and the changes stay pending. The tests therefore look at the
 * folder and the files directly as well as through a store, and capture stderr to count the
 * reports.
 */
#include "platform/prefs/PrefDomainFile.h"
#include "platform/prefs/PrefFileAside.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefStoreFolder.h"
#include "support/TempConfigHome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <vector>

namespace
{
const std::string domain = "com.lyrmont.plugins";

class PrefStoreTest : public ::testing::Test
{
protected:
    TempConfigHome home;

    // Returns bare names in a set, so the order of the directory listing does not matter. The
    // folder must exist, since the iterator throws otherwise.
    std::set<std::string> filesInFolder() const
    {
        std::set<std::string> names;

        for (const auto& entry : std::filesystem::directory_iterator (home.folder()))
            names.insert (entry.path().filename().string());

        return names;
    }
};

/** Writes count keys "<prefix><i>", saving after each, in a child process. */
pid_t writeKeysInChildProcess (const std::filesystem::path& folder, const std::string& prefix, int count)
{
    // A failed fork returns -1, which is passed on. Callers must check for it before waiting,
    // because waitpid takes -1 to mean any child.
    const auto pid = ::fork();

    // The child leaves through _exit, so it neither returns into the test runner nor runs the exit
    // handlers and flushes the buffers it inherited.
    if (pid == 0)
    {
        // The store is made after the fork, so the two writers share no state but the files.
        PrefStore store (folder);
        bool allSaved = true;

        for (int i = 0; i < count; ++i)
        {
            store.setValue (domain, prefix + std::to_string (i), i);
            // synchronize stands first in the condition, so it still runs after an earlier save
            // has failed.
            allSaved = store.synchronize (domain) && allSaved;
        }

        ::_exit (allSaved ? 0 : 1);
    }

    return pid;
}

// Waits for the child to end. A child killed by a signal gives -1, which no real exit code (0 to
// 255) can equal.
int exitCodeOf (pid_t pid)
{
    int status = 0;
    ::waitpid (pid, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
}
} // namespace

TEST_F (PrefStoreTest, AMissingFileReadsAsEmptyAndIsNotCreatedByReading)
{
    PrefStore store (home.folder());
    EXPECT_FALSE (store.copyValue (domain, "DarkMode").has_value());
    // With no changes pending, synchronising succeeds without writing a file.
    EXPECT_TRUE (store.synchronize (domain));
    EXPECT_FALSE (std::filesystem::exists (home.fileOf (domain)));
}

TEST_F (PrefStoreTest, ChangesStayInMemoryUntilSynchronised)
{
    PrefStore store (home.folder());
    store.setValue (domain, "DarkMode", 1);
    EXPECT_EQ (store.copyValue (domain, "DarkMode"), nlohmann::json (1));
    EXPECT_FALSE (std::filesystem::exists (home.fileOf (domain)));

    EXPECT_TRUE (store.synchronize (domain));
    EXPECT_EQ (home.readJson (domain), nlohmann::json ({ { "DarkMode", 1 } }));
}

TEST_F (PrefStoreTest, SavingLeavesOnlyTheFileAndItsLockFile)
{
    PrefStore store (home.folder());

    for (int i = 0; i < 5; ++i)
    {
        store.setValue (domain, "Key" + std::to_string (i), i);
        ASSERT_TRUE (store.synchronize (domain));
    }

    // The whole set is compared, so a temporary file left by one of the five saves would fail the
    // test.
    EXPECT_EQ (filesInFolder(), (std::set<std::string> { domain + ".json", domain + ".json.lock" }));
    EXPECT_EQ (home.readJson (domain).size(), 5u);
}

TEST_F (PrefStoreTest, WritersMergeTheirChangesWithWhatOthersSaved)
{
    home.writeFile (domain, R"({"Other": "kept", "Shared": 0})");
    PrefStore first (home.folder());
    PrefStore second (home.folder());
    // This read makes the first store load the file before the second one saves, so its copy is
    // out of date when it saves in turn.
    EXPECT_EQ (first.copyValue (domain, "Other"), nlohmann::json ("kept"));

    second.setValue (domain, "FromSecond", 2);
    second.setValue (domain, "Shared", 2);
    ASSERT_TRUE (second.synchronize (domain));

    // Only changed keys may be written over the file. "Shared" goes from 0 to 2 to 1 because the
    // last to save wins, while "FromSecond" and "Other" must survive.
    first.setValue (domain, "FromFirst", 1);
    first.setValue (domain, "Shared", 1);
    ASSERT_TRUE (first.synchronize (domain));

    const nlohmann::json expected = { { "Other", "kept" }, { "FromFirst", 1 }, { "FromSecond", 2 }, { "Shared", 1 } };
    EXPECT_EQ (home.readJson (domain), expected);
    EXPECT_EQ (second.copyValue (domain, "FromFirst"), nlohmann::json (1)); // sees the other writer at once
}

TEST_F (PrefStoreTest, TwoProcessesWritingAtOnceLoseNoKey)
{
    constexpr int keysPerProcess = 40;
    // Both children are started before either is waited for, so that their saves can overlap.
    const auto a = writeKeysInChildProcess (home.folder(), "a", keysPerProcess);
    const auto b = writeKeysInChildProcess (home.folder(), "b", keysPerProcess);
    ASSERT_GT (a, 0);
    ASSERT_GT (b, 0);
    EXPECT_EQ (exitCodeOf (a), 0);
    EXPECT_EQ (exitCodeOf (b), 0);

    const auto document = home.readJson (domain);
    EXPECT_EQ (document.size(), 2u * keysPerProcess);

    // The default of -1 marks a lost key, as the written values run from 0 to 39.
    for (int i = 0; i < keysPerProcess; ++i)
        for (const std::string prefix : { "a", "b" })
            EXPECT_EQ (document.value (prefix + std::to_string (i), -1), i) << prefix << i;

    EXPECT_EQ (filesInFolder().size(), 2u); // no temporary left behind
}

TEST_F (PrefStoreTest, ADamagedFileIsKeptAsideAndAFreshOneHoldsTheChanges)
{
    // The last two are well-formed JSON and are refused all the same: one nests arrays 100 deep,
    // the other exceeds maxFileBytes because its "x" characters alone reach that size.
    const std::string damaged[] = {
        "{\"DarkMode\": 1,",                        // cut short
        "[1, 2, 3]",                                // not an object
        "\"DarkMode\"",                             // not an object
        "{\"DarkMode\": 1, \"Bad\": \"\xff\xfe\"}", // not UTF-8
        "{\"DarkMode\": 1, \"Deep\": " + std::string (100, '[') + std::string (100, ']') + "}",
        "{\"DarkMode\": 1, \"Big\": \"" + std::string (PrefDomainFile::maxFileBytes, 'x') + "\"}",
    };

    for (const auto& bytes : damaged)
    {
        // Starts each case in an empty folder, or files kept from the case before would be counted
        // at the end.
        std::filesystem::remove_all (home.folder());
        home.writeFile (domain, bytes);
        {
            PrefStore store (home.folder());
            // Nothing is salvaged from a damaged file, even where its text holds a readable
            // DarkMode.
            EXPECT_FALSE (store.copyValue (domain, "DarkMode").has_value()) << bytes.substr (0, 40);

            store.setValue (domain, "DarkMode", 0);
            EXPECT_TRUE (store.synchronize (domain)) << bytes.substr (0, 40);
            store.setValue (domain, "Tooltips", 0); // a later change
            EXPECT_TRUE (store.synchronize (domain));
        }

        // After a restart: the changes are there, the damaged file beside them.
        PrefStore restarted (home.folder());
        EXPECT_EQ (restarted.copyValue (domain, "DarkMode"), nlohmann::json (0)) << bytes.substr (0, 40);
        EXPECT_EQ (restarted.copyValue (domain, "Tooltips"), nlohmann::json (0));

        // Exactly one kept file also shows that the second save accepted the fresh file and did
        // not set it aside too.
        EXPECT_EQ (home.readDamagedFilesKept (domain), std::vector<std::string> { bytes }) << "kept as it was";
    }
}

TEST_F (PrefStoreTest, ADamagedFileIsReportedOnceWhenItIsSetAside)
{
    home.writeFile (domain, "not json");
    PrefStore store (home.folder());

    ::testing::internal::CaptureStderr();
    store.copyValue (domain, "A");
    store.setValue (domain, "A", 1);
    store.synchronize (domain);
    store.setValue (domain, "B", 2);
    store.synchronize (domain);
    const auto messages = ::testing::internal::GetCapturedStderr();

    // One newline means one message for the read and both saves together.
    EXPECT_EQ (std::count (messages.begin(), messages.end(), '\n'), 1) << messages;
    EXPECT_NE (messages.find ("is kept as " + home.fileOf (domain).string() + ".damaged-"), std::string::npos)
        << messages;
}

TEST_F (PrefStoreTest, TwoDamagedFilesInOneSecondAreBothKept)
{
    PrefStore store (home.folder());

    // The time in a kept file's name goes only down to the second, so two such names can clash.
    // Comparing the contents shows that neither file replaced the other.
    for (const std::string bytes : { "first", "second" })
    {
        home.writeFile (domain, bytes);
        store.setValue (domain, "DarkMode", 0);
        EXPECT_TRUE (store.synchronize (domain));
    }

    const auto kept = home.readDamagedFilesKept (domain);
    EXPECT_EQ (std::set<std::string> (kept.begin(), kept.end()), (std::set<std::string> { "first", "second" }));
}

TEST (PrefFileAside, NamesTheFileWithTheTimeInUtc)
{
    const auto when = std::chrono::system_clock::from_time_t (1706711101); // 2024-01-31 14:25:01 UTC
    EXPECT_EQ (prefFileAsideName ("/x/com.lyrmont.plugins.json", when),
               std::filesystem::path ("/x/com.lyrmont.plugins.json.damaged-20240131T142501Z"));
}

TEST_F (PrefStoreTest, AFolderInPlaceOfTheFileIsLeftAlone)
{
    // A folder under the file's name cannot be read as a file, and unlike permission bits this
    // holds for root too.
    std::filesystem::create_directories (home.fileOf (domain));
    PrefStore store (home.folder());

    EXPECT_FALSE (store.copyValue (domain, "DarkMode").has_value());
    store.setValue (domain, "DarkMode", 0);
    // The save must fail here and not move the folder away as it would a damaged file.
    EXPECT_FALSE (store.synchronize (domain));
    EXPECT_TRUE (std::filesystem::is_directory (home.fileOf (domain)));
}

TEST_F (PrefStoreTest, AFileThatCannotBeReadIsReportedOncePerProblem)
{
    std::filesystem::create_directories (home.fileOf (domain));
    PrefStore store (home.folder());

    ::testing::internal::CaptureStderr();
    store.copyValue (domain, "A");
    store.copyValue (domain, "B");
    store.setValue (domain, "A", 1);
    store.synchronize (domain);
    store.synchronize (domain);
    const auto messages = ::testing::internal::GetCapturedStderr();

    // Counts the places where a text occurs, searching on from one character past each match. Two
    // reads and two failed saves should give one message of each kind.
    const auto count = [&messages] (const std::string& text) {
        size_t n = 0;
        for (auto at = messages.find (text); at != std::string::npos; at = messages.find (text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ (count ("leaving the file as it is"), 1u) << messages;
    EXPECT_EQ (count ("cannot save preferences"), 1u) << messages;
}

TEST_F (PrefStoreTest, AFileMadeReadableAgainIsUsedAndGetsThePendingChanges)
{
    std::filesystem::create_directories (home.fileOf (domain));
    PrefStore store (home.folder());
    store.setValue (domain, "DarkMode", 0);
    EXPECT_FALSE (store.synchronize (domain));

    std::filesystem::remove (home.fileOf (domain));
    home.writeFile (domain, R"({"Tooltips": 0})");
    // DarkMode is not set again: the failed save must have kept it, and it is now merged with the
    // Tooltips found in the file.
    EXPECT_TRUE (store.synchronize (domain));
    EXPECT_EQ (home.readJson (domain), nlohmann::json ({ { "DarkMode", 0 }, { "Tooltips", 0 } }));
}

TEST_F (PrefStoreTest, ABlankFileIsAnEmptyDomain)
{
    // Whitespace alone is not valid JSON, yet the save must succeed and leave just the new key.
    home.writeFile (domain, " \n");
    PrefStore store (home.folder());
    store.setValue (domain, "DarkMode", 0);
    EXPECT_TRUE (store.synchronize (domain));
    EXPECT_EQ (home.readJson (domain), nlohmann::json ({ { "DarkMode", 0 } }));
}

TEST_F (PrefStoreTest, ASymbolicLinkStaysAndItsTargetIsReplaced)
{
    const auto target = home.getRoot() / "elsewhere.json";
    std::filesystem::create_directories (home.folder());
    {
        std::ofstream (target) << R"({"Other": 1})";
    }
    std::filesystem::create_symlink (target, home.fileOf (domain));

    PrefStore store (home.folder());
    store.setValue (domain, "DarkMode", 0);
    ASSERT_TRUE (store.synchronize (domain));

    // Renaming a new file over the link's own path would turn the link into a regular file, so the
    // save has to replace what the link points to.
    EXPECT_TRUE (std::filesystem::is_symlink (home.fileOf (domain)));
    EXPECT_EQ (nlohmann::json::parse (std::ifstream (target)), nlohmann::json ({ { "DarkMode", 0 }, { "Other", 1 } }));
}

TEST_F (PrefStoreTest, AWriterThatCannotGetTheLockKeepsItsChanges)
{
    // The short limit keeps the refused save below from holding up the test.
    PrefStore store (home.folder(), std::chrono::milliseconds (20));
    std::filesystem::create_directories (home.folder());
    const auto lockPath = home.fileOf (domain).string() + ".lock";
    // An flock lock belongs to the open file description, so this separate open blocks the store
    // even though both are in one process.
    const int holder = ::open (lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_EQ (::flock (holder, LOCK_EX), 0);

    store.setValue (domain, "DarkMode", 0);
    EXPECT_FALSE (store.synchronize (domain));
    EXPECT_FALSE (std::filesystem::exists (home.fileOf (domain)));

    ::close (holder);
    // Closing the only descriptor released the lock, and the change kept from the refused save is
    // written without being set again.
    EXPECT_TRUE (store.synchronize (domain));
    EXPECT_EQ (home.readJson (domain), nlohmann::json ({ { "DarkMode", 0 } }));
}

TEST_F (PrefStoreTest, UnusableDomainNamesNeverNameAFile)
{
    PrefStore store (home.folder());

    // The last name is given with its length of 3, since as a plain C string it would end at the
    // NUL and become the acceptable "a".
    for (const auto& bad : { std::string(), std::string ("../escape"), std::string ("a/b"), std::string (".hidden"), std::string ("a\0b", 3) })
    {
        // An empty path is the sign that a domain name was refused.
        EXPECT_TRUE (store.fileForDomain (bad).empty());
        store.setValue (bad, "Key", 1);
        EXPECT_FALSE (store.synchronize (bad));
    }

    EXPECT_FALSE (std::filesystem::exists (home.getRoot() / "escape.json"));
}

TEST (PrefStoreFolderTest, FollowsXdgConfigHomeThenHome)
{
    TempConfigHome home;
    EXPECT_EQ (prefStoreFolderForCurrentUser(), home.getRoot() / "lyrmont");

    const char* oldHome = std::getenv ("HOME");
    // Copies the value now, because setenv may invalidate the pointer that getenv returned.
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    ::setenv ("HOME", "/home/someone", 1);

    ::setenv ("XDG_CONFIG_HOME", "relative/path", 1);
    // A relative or empty XDG_CONFIG_HOME counts as unset, so the path is built from HOME.
    EXPECT_EQ (prefStoreFolderForCurrentUser(), std::filesystem::path ("/home/someone/.config/lyrmont"));
    ::setenv ("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ (prefStoreFolderForCurrentUser(), std::filesystem::path ("/home/someone/.config/lyrmont"));

    // Puts HOME back as it was, unset included, because later tests run in the same process.
    if (oldHome != nullptr)
        ::setenv ("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv ("HOME");
}
