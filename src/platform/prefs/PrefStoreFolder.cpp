#include "platform/prefs/PrefStoreFolder.h"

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

    return std::filesystem::path (result->pw_dir);
}

std::filesystem::path configFolder()
{
    if (auto xdg = absolutePathFromEnvironment ("XDG_CONFIG_HOME"); ! xdg.empty())
        return xdg;

    auto home = absolutePathFromEnvironment ("HOME");

    if (home.empty())
        home = homeFromPasswordDatabase();

    if (home.empty())
        return {};

    return home / ".config";
}
} // namespace

std::filesystem::path prefStoreFolderForCurrentUser()
{
    auto folder = configFolder();

    if (folder.empty())
        return {};

    return folder / prefStoreMakerFolderName;
}

bool isUsablePrefDomain (const std::string& domain)
{
    constexpr size_t maxDomainBytes = 200;

    return ! domain.empty()
           && domain.size() <= maxDomainBytes
           && domain.front() != '.'
           && domain.find ('/') == std::string::npos
           && domain.find ('\0') == std::string::npos;
}

bool makePrefStoreFolder (const std::filesystem::path& folder, std::string* problem)
{
    std::error_code error;

    if (std::filesystem::is_directory (folder, error))
        return true;

    std::filesystem::path partial;

    for (const auto& part : folder)
    {
        partial /= part;

        if (std::filesystem::is_directory (partial, error))
            continue;

        std::filesystem::create_directory (partial, error);

        if (error)
        {
            *problem = "cannot create " + partial.string() + " (" + error.message() + ")";
            return false;
        }

        std::filesystem::permissions (partial, std::filesystem::perms::owner_all,
                                      std::filesystem::perm_options::replace, error);
    }

    return true;
}
