/*
 * Checks how BoundedFileRead::of tells loaded, missing and unusable paths apart under a limit of
 * 100 bytes. The first test builds one path of each kind in a temporary folder and compares
 * status, problem text and content. The second takes away the permission to read and expects the
 * system's reason in the problem text.
 */
#include "platform/files/BoundedFileRead.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using swivel_test::TempFolder;
using Status = BoundedFileRead::Status;

TEST (BoundedFileRead, TellsAMissingFileFromOneThatCannotBeUsed)
{
    TempFolder folder;
    swivel_test::writeBytes (folder / "small", "{}");
    swivel_test::writeBytes (folder / "large", std::string (101, 'x'));
    // The limit is inclusive: these 100 bytes load, while the 101 bytes of "large" are refused.
    swivel_test::writeBytes (folder / "limit", std::string (100, 'x'));
    std::filesystem::create_directory (folder / "folder");
    ::mkfifo ((folder / "fifo").c_str(), 0600);

    struct Case
    {
        const char* name;
        Status status;
        const char* problem;
    };
    const Case cases[] = {
        { "missing", Status::missing, "" },
        { "small", Status::loaded, "" },
        { "limit", Status::loaded, "" },
        { "large", Status::unusable, "is larger than 100 bytes" },
        { "folder", Status::unusable, "is not a regular file" },
        { "fifo", Status::unusable, "is not a regular file" },
    };
    for (const auto& c : cases)
    {
        // A plain blocking open of the FIFO would wait for a writer that never comes, so this call
        // must not wait.
        const auto read = BoundedFileRead::of (folder / c.name, 100);
        EXPECT_EQ (read.status, c.status) << c.name;
        EXPECT_EQ (read.problem, c.problem) << c.name;
        // The file is read back only for a loaded case, so the missing path and the FIFO are not
        // touched here.
        EXPECT_EQ (read.text, c.status == Status::loaded ? *swivel_test::readBytes (folder / c.name) : "") << c.name;
    }
}

TEST (BoundedFileRead, AFileWithoutReadPermissionCannotBeUsed)
{
    if (swivel_test::runningAsRoot())
        GTEST_SKIP() << "root reads any file";

    TempFolder folder;
    swivel_test::writeBytes (folder / "secret", "{}");
    std::filesystem::permissions (folder / "secret", std::filesystem::perms::none);

    const auto read = BoundedFileRead::of (folder / "secret", 100);
    EXPECT_EQ (read.status, Status::unusable);
    EXPECT_EQ (read.problem, "cannot be opened (Permission denied)");
}
