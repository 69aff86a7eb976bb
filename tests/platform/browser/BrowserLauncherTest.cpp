#include "platform/browser/BrowserLauncher.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace
{
using swivel_test::TempFolder;

/** Puts a stand-in `xdg-open` first on the search path: it writes its
    argument count and arguments, one per line, to a file beside it. */
class FakeOpener : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* path = std::getenv ("PATH");
        savedPath = path != nullptr ? path : "";
        ASSERT_FALSE (folder.path().empty());
    }

    void TearDown() override { ::setenv ("PATH", savedPath.c_str(), 1); }

    void installOpener()
    {
        const auto script = folder / "xdg-open";
        std::ofstream (script) << "#!/bin/sh\nPATH=/usr/bin:/bin\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \""
                               << (folder / "record.tmp").string() << "\"\nmv \"" << (folder / "record.tmp").string()
                               << "\" \"" << record().string() << "\"\n";
        std::filesystem::permissions (script, std::filesystem::perms::owner_all);
        useOnlyFolderOnSearchPath();
    }

    void useOnlyFolderOnSearchPath() { ::setenv ("PATH", folder.path().c_str(), 1); }

    std::filesystem::path record() const { return folder / "record"; }

    std::string waitForRecord() const
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        while (! std::filesystem::exists (record()) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for (std::chrono::milliseconds (5));

        std::ostringstream text;
        text << std::ifstream (record()).rdbuf();
        return text.str();
    }

    TempFolder folder;
    std::string savedPath;
};

TEST_F (FakeOpener, StartsXdgOpenWithTheEncodedAddressAsItsOnlyArgumentAndLeavesNoChildBehind)
{
    installOpener();

    ASSERT_TRUE (launchInDefaultBrowser ("https://example.com/a b/$(touch pwned);`id`"));

    EXPECT_EQ (waitForRecord(), "1\nhttps://example.com/a%20b/$(touch%20pwned);%60id%60\n");
    EXPECT_FALSE (std::filesystem::exists (folder / "pwned"));

    errno = 0;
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

    replaceBrowserLaunch (previous);
    EXPECT_TRUE (launchInDefaultBrowser ("https://example.com/"));
    EXPECT_EQ (waitForRecord(), "1\nhttps://example.com/\n");
}
} // namespace
