#pragma once

// A stand-in `xdg-open` in a fresh folder that becomes the whole search path:
// it writes its argument count and arguments, one per line, to a file beside
// it. The search path is restored when the stand-in goes.
//
//   swivel_test::StandInXdgOpen opener;
//   opener.installOpener();
//   launchInDefaultBrowser ("https://example.com/");
//   EXPECT_EQ (opener.waitForRecord(), "1\nhttps://example.com/\n");

#include "support/TempFolder.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace swivel_test
{
class StandInXdgOpen
{
public:
    StandInXdgOpen()
    {
        const char* path = std::getenv ("PATH");
        savedPath = path != nullptr ? path : "";
    }

    ~StandInXdgOpen() { ::setenv ("PATH", savedPath.c_str(), 1); }

    StandInXdgOpen (const StandInXdgOpen&) = delete;
    StandInXdgOpen& operator= (const StandInXdgOpen&) = delete;

    /** Writes the stand-in and makes its folder the search path. */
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

    /** The record once the stand-in has written it (empty after 30 s without). */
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

private:
    std::string savedPath;
};
} // namespace swivel_test
