#pragma once
// Faults of the user preset file for tests of the operations that write it:
// each puts one fault in place (a directory in place of the file, no read
// permission, a corrupt or oversize file, a read-only folder, a full disk,
// the lock held by another process) and returns what undoes it.
//
//   const auto undo = fault.arrange (files);
//   EXPECT_FALSE (controller.setDefaultPreset (1));
//   undo();

#include "platform/files/FileLock.h"
#include "model/presets/KilnPresetText.h"
#include "support/ChildProcess.h"
#include "support/PresetFixtures.h"

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>

namespace swivel_test
{
using namespace std::chrono_literals;

/** Puts a failure in place; undoes it when it goes. */
struct PresetFileFault
{
    const char* name;
    bool skipAsRoot;
    std::function<std::function<void()> (const PresetFiles&)> arrange;
};

inline void PrintTo (const PresetFileFault& f, std::ostream* out)
{
    *out << f.name;
}

inline const PresetFileFault presetFileFaults[] = {
    { "a directory in place of the file", false,
      [] (const PresetFiles& files) {
          std::filesystem::remove (files.user());
          std::filesystem::create_directory (files.user());
          return [] {};
      } },
    { "no read permission", true,
      [] (const PresetFiles& files) {
          std::filesystem::permissions (files.user(), std::filesystem::perms::none);
          return [] {};
      } },
    { "a corrupt file", false,
      [] (const PresetFiles& files) {
          files.writeUser (R"({"RQ4M": {"sections": [)");
          return [] {};
      } },
    { "an oversize file", false,
      [] (const PresetFiles& files) {
          std::filesystem::resize_file (files.user(), uintmax_t (KilnPresetText::maxFileBytes) + 1);
          return [] {};
      } },
    { "a read-only folder", true,
      [] (const PresetFiles& files) {
          std::filesystem::permissions (files.user().parent_path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
          return [] {};
      } },
    { "a full disk", false,
      [] (const PresetFiles& files) {
          rlimit previous {};
          ::getrlimit (RLIMIT_FSIZE, &previous);
          const auto previousHandler = ::signal (SIGXFSZ, SIG_IGN);
          rlimit small = previous;
          small.rlim_cur = rlim_t (std::filesystem::file_size (files.user()));
          ::setrlimit (RLIMIT_FSIZE, &small);
          return [previous, previousHandler] {
              ::setrlimit (RLIMIT_FSIZE, &previous);
              ::signal (SIGXFSZ, previousHandler);
          };
      } },
    { "the lock held by another process past the wait", false,
      [] (const PresetFiles& files) {
          int locked[2], done[2]; // child to test, test to child
          if (::pipe (locked) != 0 || ::pipe (done) != 0)
              return std::function<void()> ([] {});
          const auto holder = startChildProcess ([&] {
              const FileLock lock (FileLock::lockFileFor (files.user()), 1s);
              char byte = 1;
              [[maybe_unused]] auto written = ::write (locked[1], &byte, 1);
              [[maybe_unused]] auto released = ::read (done[0], &byte, 1);
              return 0;
          });
          char byte = 0;
          [[maybe_unused]] auto got = ::read (locked[0], &byte, 1);
          return std::function<void()> ([holder, locked, done] {
              char finished = 0;
              [[maybe_unused]] auto written = ::write (done[1], &finished, 1);
              waitForChildProcess (holder);
              for (int fd : { locked[0], locked[1], done[0], done[1] })
                  ::close (fd);
          });
      } },
};
} // namespace swivel_test
