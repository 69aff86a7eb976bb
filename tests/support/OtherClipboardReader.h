#pragma once

// Another X client reading the CLIPBOARD selection (xclip -o, started with
// posix_spawnp on the test's display), for tests of clipboard writers. The
// owner of the selection answers on its message thread, so pump messages
// while waiting:
//
//   swivel_test::OtherClipboardReader reader;
//   ASSERT_TRUE (swivel_test::pumpUntil ([&] { return reader.finished(); }));
//   EXPECT_EQ (reader.text(), "copied");

#include "support/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <string>

extern char** environ;

namespace swivel_test
{
class OtherClipboardReader
{
public:
    OtherClipboardReader()
    {
        const auto output = (folder.path() / "text").string();
        std::array<char*, 6> arguments { const_cast<char*> ("xclip"), const_cast<char*> ("-o"),
                                         const_cast<char*> ("-selection"), const_cast<char*> ("clipboard"), nullptr,
                                         nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        started = posix_spawnp (&pid, "xclip", &actions, nullptr, arguments.data(), environ) == 0;
        posix_spawn_file_actions_destroy (&actions);
    }

    ~OtherClipboardReader()
    {
        if (started && ! exited)
        {
            ::kill (pid, SIGTERM);
            int status = 0;
            ::waitpid (pid, &status, 0);
        }
    }

    OtherClipboardReader (const OtherClipboardReader&) = delete;
    OtherClipboardReader& operator= (const OtherClipboardReader&) = delete;

    /** Whether xclip has ended (false when it never started). */
    bool finished()
    {
        int status = 0;
        if (started && ! exited && ::waitpid (pid, &status, WNOHANG) == pid)
            exited = true;
        return exited;
    }

    /** What xclip printed. */
    std::string text() const { return readBytes (folder.path() / "text").value_or (""); }

    bool started = false;

private:
    TempFolder folder;
    pid_t pid = 0;
    bool exited = false;
};
} // namespace swivel_test
