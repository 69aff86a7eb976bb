/*
 * Checks that a FileLock held by one process keeps another out until it is released, and that a
 * failure leaves a reason. The parent holds the lock in an inner scope while a child process tries
 * for it, and a second child tries once that scope has ended. Each child reports through its exit
 * code.
 */
#include "platform/files/FileLock.h"

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace std::chrono_literals;

TEST (FileLock, AnotherProcessWaitsABoundedTimeAndTheLockFileStays)
{
    swivel_test::TempFolder folder;
    const auto lockFile = FileLock::lockFileFor (folder / "shared.json");
    EXPECT_EQ (lockFile, folder / "shared.json.lock");

    {
        const FileLock held (lockFile, 1000ms);
        ASSERT_TRUE (held.isLocked()) << held.getProblem();

        // The child returns 1 if it got the lock, 0 if it was refused with the expected reason and
        // 2 if refused for another.
        const int code = swivel_test::runInChildProcess ([&] {
            const FileLock other (lockFile, 50ms);
            return other.isLocked() ? 1 : other.getProblem().find ("cannot lock") != std::string::npos ? 0
                                                                                                       : 2;
        });
        EXPECT_EQ (code, 0) << "a lock held elsewhere is not obtained";
    }

    EXPECT_TRUE (std::filesystem::exists (lockFile));
    const int code = swivel_test::runInChildProcess ([&] { return FileLock (lockFile, 50ms).isLocked() ? 0 : 1; });
    EXPECT_EQ (code, 0) << "a released lock is obtained";
}

TEST (FileLock, ALockFileThatCannotBeOpenedIsReported)
{
    swivel_test::TempFolder folder;
    const FileLock lock (folder / "missing-folder" / "file.lock", 10ms);
    EXPECT_FALSE (lock.isLocked());
    EXPECT_NE (lock.getProblem().find ("cannot open"), std::string::npos) << lock.getProblem();
}
