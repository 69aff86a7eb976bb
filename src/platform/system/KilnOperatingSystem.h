#pragma once

#include <filesystem>
#include <string>

/** The operating system as the diagnostics name it: "Linux", the
    distribution's PRETTY_NAME from os-release (etc/os-release, else
    usr/lib/os-release) and the kernel release (proc/sys/kernel/osrelease,
    the text uname reports as its release), all under a root folder.

    @code
    KilnOperatingSystem::describe ("/");  // "Linux Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)"
    @endcode

    Missing parts are left out: "Linux (6.1.0)" without a PRETTY_NAME,
    "Linux Debian GNU/Linux 12 (bookworm)" without a kernel release. Any
    thread; reads files only (KilnSystemText's bounds and cleaning).
*/
namespace KilnOperatingSystem
{
/** The value of an os-release assignment: the text after "=", with one
    pair of enclosing double or single quotes removed and, inside double
    quotes, backslash escapes resolved. */
std::string unquoteValue (const std::string& value);

/** PRETTY_NAME of the os-release text (the last assignment wins), or empty. */
std::string prettyNameOf (const std::string& osRelease);

/** PRETTY_NAME of the root's os-release file, cleaned, or empty. */
std::string readPrettyName (const std::filesystem::path& root);

/** The root's kernel release, cleaned, or empty. */
std::string readKernelRelease (const std::filesystem::path& root);

/** "Linux" + " " + PRETTY_NAME + " (" + kernel release + ")", missing parts left out. */
std::string describe (const std::filesystem::path& root);
} // namespace KilnOperatingSystem
