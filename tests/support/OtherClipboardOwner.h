#pragma once

// Another X client owning the CLIPBOARD selection (xclip, started with
// posix_spawnp on the test's display), for tests of clipboard readers.
//
//   swivel_test::OtherClipboardOwner other ("text");
//   ... wait until juce::SystemClipboard::getTextFromClipboard() == "text"
//   other.stopAnswering();      // owns the selection, answers nothing

#include "support/TempFolder.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <string>

extern char** environ;

namespace swivel_test
{
/** Another X client owning the CLIPBOARD selection with a text (xclip in
    the foreground); stopped, it owns the selection without answering. */
class OtherClipboardOwner
{
public:
    explicit OtherClipboardOwner (const std::string& text)
    {
        std::ofstream (file.path() / "text") << text;
        const auto path = (file.path() / "text").string();
        std::array<char*, 7> arguments { const_cast<char*> ("xclip"), const_cast<char*> ("-quiet"),
                                         const_cast<char*> ("-selection"), const_cast<char*> ("clipboard"),
                                         const_cast<char*> ("-i"), const_cast<char*> (path.c_str()), nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init (&actions);
        posix_spawn_file_actions_addopen (&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen (&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        started = posix_spawnp (&pid, "xclip", &actions, nullptr, arguments.data(), environ) == 0;
        posix_spawn_file_actions_destroy (&actions);
    }

    ~OtherClipboardOwner()
    {
        if (! started)
            return;
        ::kill (pid, SIGCONT);
        ::kill (pid, SIGTERM);
        int status = 0;
        ::waitpid (pid, &status, 0);
    }

    void stopAnswering() { ::kill (pid, SIGSTOP); }

    /** Whether xclip is installed (tools/install-deps.sh installs it). */
    static bool available() { return ::access ("/usr/bin/xclip", X_OK) == 0; }

    swivel_test::TempFolder file;
    pid_t pid = 0;
    bool started = false;
};
} // namespace swivel_test
