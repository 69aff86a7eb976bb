/*
 * Looks up a base folder in a fixed order: the XDG variable, then HOME, then the password
 * database. An empty path means "no answer" at each stage and sends control on to the next.
 */
#include "platform/files/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace
{
std::filesystem::path absolutePathFromEnvironment (const char* name)
{
    const char* value = std::getenv (name);

    if (value == nullptr || value[0] != '/')
        return {};

    return std::filesystem::path (value);
}

std::filesystem::path homeFromPasswordDatabase()
{
    std::vector<char> buffer (16384);
    passwd entry {};
    passwd* result = nullptr;

    if (getpwuid_r (getuid(), &entry, buffer.data(), buffer.size(), &result) != 0
        || result == nullptr || result->pw_dir == nullptr || result->pw_dir[0] != '/')
        return {};

    // Copies the text out of buffer, which pw_dir points into and which ends with this function.
    return std::filesystem::path (result->pw_dir);
}

std::filesystem::path xdgBaseFolder (const char* variable, const std::filesystem::path& insideHome)
{
    if (auto xdg = absolutePathFromEnvironment (variable); ! xdg.empty())
        return xdg;

    auto home = absolutePathFromEnvironment ("HOME");

    if (home.empty())
        home = homeFromPasswordDatabase();

    // Without this check, joining an empty home with ".config" would give a relative path that
    // depends on the process's working directory.
    if (home.empty())
        return {};

    return home / insideHome;
}
} // namespace

std::filesystem::path xdgConfigHome()
{
    return xdgBaseFolder ("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path xdgDataHome()
{
    return xdgBaseFolder ("XDG_DATA_HOME", std::filesystem::path (".local") / "share");
}
