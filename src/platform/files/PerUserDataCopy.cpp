/*
 * Maps an installed path into the user's data folder by keeping only its last folder and file
 * name.
 */
#include "platform/files/PerUserDataCopy.h"

#include "platform/files/XdgFolders.h"

std::filesystem::path perUserDataCopyOf (const std::filesystem::path& installed, const std::string& makerFolderName)
{
    const auto dataHome = xdgDataHome();

    if (dataHome.empty())
        return {};

    return dataHome / makerFolderName / installed.parent_path().filename() / installed.filename();
}

std::filesystem::path installedFileOrPerUserCopy (const std::filesystem::path& installed, const std::string& makerFolderName)
{
    std::error_code error;

    // A check that fails with an error counts as not existing and selects the per-user copy.
    if (std::filesystem::exists (installed, error))
        return installed;

    return perUserDataCopyOf (installed, makerFolderName);
}
