#include "platform/browser/BrowserLauncher.h"

#include "support/StandInXdgOpen.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace
{
/** A stand-in `xdg-open` as the whole search path (swivel_test::StandInXdgOpen). */
class FakeOpener : public testing::Test, protected swivel_test::StandInXdgOpen
{
protected:
    // A fatal failure in SetUp skips the test body, so no test goes on without its temporary
    // folder.
    void SetUp() override { ASSERT_FALSE (folder.path().empty()); }
};

TEST_F (FakeOpener, StartsXdgOpenWithTheEncodedAddressAsItsOnlyArgumentAndLeavesNoChildBehind)
{
    installOpener();

    ASSERT_TRUE (launchInDefaultBrowser ("https://example.com/a b/$(touch pwned);`id`"));

    // The record holds the argument count, then the address. The space becomes %20 and the
    // backtick %60, while $( and ; pass through as plain text.
    EXPECT_EQ (waitForRecord(), "1\nhttps://example.com/a%20b/$(touch%20pwned);%60id%60\n");
    EXPECT_FALSE (std::filesystem::exists (folder / "pwned"));

    errno = 0;
    // -1 with ECHILD means there are no children at all; 0 would mean one still running, and a
    // process id one left unreaped.
    EXPECT_EQ (::waitpid (-1, nullptr, WNOHANG), -1) << "the launcher's process was left to the caller to reap";
    EXPECT_EQ (errno, ECHILD);
}

TEST_F (FakeOpener, RefusedAddressesStartNothing)
{
    installOpener();

    EXPECT_FALSE (launchInDefaultBrowser ("file:///etc/passwd"));
    EXPECT_FALSE (launchInDefaultBrowser ("http://example.com/"));
    EXPECT_FALSE (std::filesystem::exists (record()));
}

TEST_F (FakeOpener, AMissingOrUnstartableOpenerIsReportedAsAFailure)
{
    useOnlyFolderOnSearchPath();
    EXPECT_FALSE (launchInDefaultBrowser ("https://example.com/"));

    const auto notAProgram = folder / "xdg-open";
    std::ofstream (notAProgram) << "not a program";
    // The execute permission lets the search find the file, so the failure has to come from
    // starting it.
    std::filesystem::permissions (notAProgram, std::filesystem::perms::owner_all);
    EXPECT_FALSE (launchInDefaultBrowser ("https://example.com/"));
}

TEST_F (FakeOpener, AReplacedLaunchGetsTheEncodedAddressAndTheDefaultComesBack)
{
    installOpener();
    std::string received;
    const auto previous = replaceBrowserLaunch ([&received] (const std::string& address) {
        received = address;
        return true;
    });

    EXPECT_TRUE (launchInDefaultBrowser ("https://example.com/x y"));
    EXPECT_EQ (received, "https://example.com/x%20y");
    EXPECT_FALSE (std::filesystem::exists (record()));

    // The replacement refers to the local string, so it must be taken out before the test ends.
    replaceBrowserLaunch (previous);
    EXPECT_TRUE (launchInDefaultBrowser ("https://example.com/"));
    EXPECT_EQ (waitForRecord(), "1\nhttps://example.com/\n");
}
} // namespace
