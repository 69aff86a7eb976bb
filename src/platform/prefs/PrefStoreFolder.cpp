/*
 * Joins the maker's folder to the XDG configuration folder and checks domain names before they
 * become file names.
 */
#include "platform/prefs/PrefStoreFolder.h"

#include "platform/files/PrivateFolders.h"
#include "platform/files/XdgFolders.h"

std::filesystem::path prefStoreFolderForCurrentUser()
{
    auto folder = xdgConfigHome();

    if (folder.empty())
        return {};

    return folder / prefStoreMakerFolderName;
}

bool isUsablePrefDomain (const std::string& domain)
{
    constexpr size_t maxDomainBytes = 200;

    // Refusing a leading dot also rules out "." and "..". At 200 bytes, ".json", ".damaged-", a
    // 16-character stamp and "-100" bring the name to 234, under Linux's usual 255.
    return ! domain.empty()
           && domain.size() <= maxDomainBytes
           && domain.front() != '.'
           && domain.find ('/') == std::string::npos
           && domain.find ('\0') == std::string::npos;
}

bool makePrefStoreFolder (const std::filesystem::path& folder, std::string* problem)
{
    return makePrivateFolders (folder, problem);
}
