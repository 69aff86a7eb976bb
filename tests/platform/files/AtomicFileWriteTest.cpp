/*
 * Checks on real temporary folders that replacing a file either succeeds completely or leaves the
 * old bytes, and that private folders get owner-only permissions. Failures are provoked by a file
 * size limit in a child process and by a folder that cannot be written to. Listing the folder
 * afterwards shows whether a temporary file was left behind.
 */
#include "platform/files/AtomicFileWrite.h"
#include "platform/files/PrivateFolders.h"

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <set>

using swivel_test::readBytes;
using swivel_test::TempFolder;
using swivel_test::writeBytes;

namespace
{
// Compares whole sets, so a missing name fails as well as an extra one. Subfolders are listed by
// name but not entered.
bool onlyTheseFilesIn (const std::filesystem::path& folder, std::set<std::string> expected)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator (folder))
        names.insert (entry.path().filename().string());
    return names == expected;
}
} // namespace

TEST (AtomicFileWrite, ANewFileIsPrivateAndAnExistingOneKeepsItsPermissions)
{
    TempFolder folder;
    std::string problem;

    ASSERT_TRUE (replaceFileAtomically (folder / "new", "first", &problem)) << problem;
    EXPECT_EQ (readBytes (folder / "new"), "first");
    EXPECT_EQ (swivel_test::permissionsOf (folder / "new"), 0600u);

    writeBytes (folder / "shared", "old");
    // Set explicitly, because the mode of a newly written file depends on the umask. 0644 also
    // differs from the 0600 given to new files, so a replacement that lost the old permissions
    // would show.
    std::filesystem::permissions (folder / "shared", std::filesystem::perms (0644));
    ASSERT_TRUE (replaceFileAtomically (folder / "shared", "new", &problem)) << problem;
    EXPECT_EQ (readBytes (folder / "shared"), "new");
    EXPECT_EQ (swivel_test::permissionsOf (folder / "shared"), 0644u);

    EXPECT_TRUE (onlyTheseFilesIn (folder.path(), { "new", "shared" })) << "no temporary file is left";
}

TEST (AtomicFileWrite, ASymbolicLinkStaysAndTheFileItPointsToIsReplaced)
{
    TempFolder folder;
    writeBytes (folder / "real" / "file", "old");
    std::filesystem::create_symlink (folder / "real" / "file", folder / "link");

    std::string problem;
    ASSERT_TRUE (replaceFileAtomically (folder / "link", "new", &problem)) << problem;
    // Renaming a new file over the link's own path would turn the link into a regular file, so the
    // target has to be found first.
    EXPECT_TRUE (std::filesystem::is_symlink (folder / "link"));
    EXPECT_EQ (readBytes (folder / "real" / "file"), "new");
}

TEST (AtomicFileWrite, AFailedWriteLeavesTheOldFile)
{
    TempFolder folder;
    writeBytes (folder / "file", "old bytes");

    // A full disk: the new text does not fit.
    const int code = swivel_test::runInChildProcess ([&] {
        // The limit holds for the whole process, which is why this runs in a child. The 25 bytes
        // of new text go past the limit of 4.
        swivel_test::limitFileSizeTo (4);
        std::string problem;
        const bool written = replaceFileAtomically (folder / "file", "new text that is too long", &problem);
        // The exit code tells the outcomes apart: 0 is the expected failure, 1 means the write
        // succeeded, and 2 means it failed for another reason.
        return written ? 1 : problem.find ("File too large") != std::string::npos ? 0
                                                                                  : 2;
    });
    EXPECT_EQ (code, 0);
    EXPECT_EQ (readBytes (folder / "file"), "old bytes");
    EXPECT_TRUE (onlyTheseFilesIn (folder.path(), { "file" }));

    // Root ignores folder permissions, so the next failure could not be provoked there.
    if (! swivel_test::runningAsRoot())
    {
        // 0500 still allows listing and entering the folder but not creating files in it, so the
        // temporary file is what fails.
        std::filesystem::permissions (folder.path(), std::filesystem::perms (0500));
        std::string problem;
        EXPECT_FALSE (replaceFileAtomically (folder / "file", "new", &problem));
        EXPECT_NE (problem.find ("cannot create a temporary file"), std::string::npos) << problem;
        EXPECT_EQ (readBytes (folder / "file"), "old bytes");
    }
}

TEST (PrivateFolders, NewFoldersAreForTheOwnerOnlyAndExistingOnesAreLeftAlone)
{
    TempFolder folder;
    std::filesystem::create_directory (folder / "open");
    std::filesystem::permissions (folder / "open", std::filesystem::perms (0755));

    std::string problem;
    ASSERT_TRUE (makePrivateFolders (folder / "open" / "a" / "b", &problem)) << problem;
    EXPECT_EQ (swivel_test::permissionsOf (folder / "open"), 0755u);
    // The folder in between must be private too, not just the last one.
    EXPECT_EQ (swivel_test::permissionsOf (folder / "open" / "a"), 0700u);
    EXPECT_EQ (swivel_test::permissionsOf (folder / "open" / "a" / "b"), 0700u);

    writeBytes (folder / "file", "");
    // A regular file stands where a parent folder is needed, so nothing can be created below it.
    EXPECT_FALSE (makePrivateFolders (folder / "file" / "sub", &problem));
    EXPECT_NE (problem.find ("cannot create"), std::string::npos) << problem;
}
