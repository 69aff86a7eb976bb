// Changing the shared user preset file: the first write creates it, a file
// that cannot be used is never written, a lock held elsewhere makes a change
// fail, and several processes writing at once lose nothing.

#include "model/presets/KilnPresetEdits.h"
#include "model/presets/KilnPresetFile.h"
#include "platform/files/FileLock.h"

#include "support/ChildProcess.h"
#include "support/PresetFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using namespace swivel_test;
using namespace std::chrono_literals;

namespace
{
using WhenMissing = KilnPresetFile::WhenMissing;

/** Adds a preset named `name` (uuid the same) to the file; true when written. */
bool addNamed (const KilnPresetFile& file, const std::string& name)
{
    std::string problem;
    // The name doubles as the uuid, so presets with different names never share a uuid.
    const auto preset = KilnPresetEdits::presetObject (name, "", "", name, {});
    // The edit returns true only when the preset was really added, so a clash or a refusal does
    // not count as written. Creation is asked for explicitly, because by default a missing file is
    // left missing.
    return file.update ([&] (json& root) { return KilnPresetEdits::addPreset (root, preset, &problem) == KilnPresetEdits::Result::changed; },
                        &problem, WhenMissing::create)
           == KilnPresetFile::Outcome::written;
}

// Reads only the first section, which is where added presets go. Being a set, it folds equal names
// together, so its size counts distinct names.
std::set<std::string> presetNamesIn (const json& root)
{
    std::set<std::string> names;
    for (const auto& preset : root["RQ4M"]["sections"][0]["presets"])
        names.insert (preset["name"].get<std::string>());
    return names;
}
} // namespace

TEST (KilnPresetFile, TheFirstWriteCreatesPrivateFoldersAndFile)
{
    PresetFiles files;
    const KilnPresetFile file (files.user());

    std::string problem;
    // The edit asks for a write by returning true, yet the outcome is unchanged, because the
    // default is not to create a missing file. The next check shows that not even its folder was
    // made.
    EXPECT_EQ (file.update ([] (json&) { return true; }, &problem), KilnPresetFile::Outcome::unchanged);
    EXPECT_FALSE (std::filesystem::exists (files.user().parent_path()));

    ASSERT_TRUE (addNamed (file, "First"));
    // Owner-only access: read and write for the file, and also search for the folder, which needs
    // it to be entered.
    EXPECT_EQ (permissionsOf (files.user()), 0600u);
    EXPECT_EQ (permissionsOf (files.user().parent_path()), 0700u);
    EXPECT_EQ (presetNamesIn (file.read().root), (std::set<std::string> { "First" }));
}

TEST (KilnPresetFile, AFileThatCannotBeUsedIsNeverWritten)
{
    // Four ways to be unusable: JSON cut off in the middle, valid JSON whose root is not an
    // object, two documents in a row, and a string with a byte that is not valid UTF-8.
    for (const std::string& text : std::vector<std::string> { "{\"RQ4M\": ", "[]", "{} {}", "{\"a\":\"\xff\"}" })
    {
        PresetFiles files;
        files.writeUser (text);
        EXPECT_FALSE (addNamed (KilnPresetFile (files.user()), "New")) << text;
        // Comparing bytes shows that the text was not even rewritten in another form.
        EXPECT_EQ (readBytes (files.user()), text);
    }
}

TEST (KilnPresetFile, ALockHeldByAnotherProcessPastTheWaitFailsTheChange)
{
    PresetFiles files;
    files.writeUser ("{}");

    // The pipe lets the child say when it has the lock; without it the parent could try its change
    // before the lock is taken.
    int ready[2];
    ASSERT_EQ (::pipe (ready), 0);
    const auto holder = startChildProcess ([&] {
        const FileLock lock (FileLock::lockFileFor (files.user()), 1s);
        // Reports whether the lock was obtained, so that a child that failed to get it fails the
        // test at once, not later with a confusing outcome.
        const char byte = lock.isLocked() ? 1 : 0;
        [[maybe_unused]] auto ignored = ::write (ready[1], &byte, 1);
        // The lock object lives until the child returns, so the lock stays held for this time. It
        // must be clearly longer than the 50 ms the parent is willing to wait.
        std::this_thread::sleep_for (500ms);
        return 0;
    });
    char byte = 0;
    // Blocks until the child has reported, so the change below starts while the lock is held.
    ASSERT_EQ (::read (ready[0], &byte, 1), 1);
    ASSERT_EQ (byte, 1);

    std::string problem;
    const KilnPresetFile file (files.user(), 50ms);
    EXPECT_EQ (file.update ([] (json&) { return true; }, &problem), KilnPresetFile::Outcome::failed);
    EXPECT_FALSE (problem.empty());
    EXPECT_EQ (readBytes (files.user()), "{}");

    EXPECT_EQ (waitForChildProcess (holder), 0);
    ::close (ready[0]);
    ::close (ready[1]);
}

TEST (KilnPresetFile, WritersInSeveralProcessesLoseNothingAndReadersAlwaysParse)
{
    PresetFiles files;
    // The file starts with another product's counter and no presets, so the first writer to get
    // its turn also has to create the preset sections.
    files.writeUserDocument ({ { "XY12", { { "count", 0 } } } });
    const KilnPresetFile file (files.user());
    constexpr int writers = 4, presetsEach = 8, otherProductWrites = 8;

    std::vector<pid_t> children;
    // The writer's number is captured by value and starts each name, giving "0-0" to "3-7": no two
    // writers add the same name, so a clash cannot hide a lost write.
    for (int w = 0; w < writers; ++w)
        children.push_back (startChildProcess ([&, w] {
            for (int p = 0; p < presetsEach; ++p)
                if (! addNamed (file, std::to_string (w) + "-" + std::to_string (p)))
                    return 1;
            return 0;
        }));

    children.push_back (startChildProcess ([&] {
        std::string problem;
        // Each turn reads the counter and writes it back one higher. If two processes worked from
        // the same old document, an increment or a preset would be lost and the totals at the end
        // would fall short.
        for (int i = 0; i < otherProductWrites; ++i)
            if (file.update ([] (json& root) { root["XY12"]["count"] = root["XY12"]["count"].get<int>() + 1; return true; }, &problem)
                != KilnPresetFile::Outcome::written)
                return 1;
        return 0;
    }));

    std::atomic<bool> writing { true };
    int unreadable = 0;
    // Started after the child processes, so none of them is forked while a second thread is
    // running.
    std::thread reader ([&] {
        while (writing)
            if (file.read().status != KilnPresetFile::Status::loaded)
                ++unreadable;
    });

    for (const auto child : children)
        EXPECT_EQ (waitForChildProcess (child), 0);
    // Cleared only after the last child has ended, so the reads overlap the whole time of writing.
    // The plain counter of failed reads is looked at only after the join, which makes that access
    // free of a race.
    writing = false;
    reader.join();

    EXPECT_EQ (unreadable, 0);
    const auto root = file.read().root;
    EXPECT_EQ (root["XY12"]["count"], otherProductWrites);
    // Four writers with eight presets each must leave 32 distinct names.
    EXPECT_EQ (presetNamesIn (root).size(), size_t (writers * presetsEach));
}
