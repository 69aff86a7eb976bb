#include "model/presets/KilnPresetLocations.h"

#include "platform/files/XdgFolders.h"
#include "product/KilnPluginInfo.h"

#include <cstdlib>

namespace
{
/** The per-user copy of the factory file: its version folder and name inside
    the maker's data folder. */
std::filesystem::path perUserFactoryCopy (const std::filesystem::path& installed)
{
    const auto dataFolder = KilnPresetLocations::makerDataFolder();

    if (dataFolder.empty())
        return {};

    return dataFolder / installed.parent_path().filename() / installed.filename();
}

std::filesystem::path factoryFileForCurrentUser()
{
    if (const char* named = std::getenv ("SWIVEL_FACTORY_PRESETS"); named != nullptr && named[0] != '\0')
        return named;

    const std::filesystem::path installed = KilnPluginInfo::get().factoryPresetsPath;
    std::error_code error;

    if (std::filesystem::exists (installed, error))
        return installed;

    return perUserFactoryCopy (installed);
}
} // namespace

std::filesystem::path KilnPresetLocations::makerDataFolder()
{
    const auto dataHome = xdgDataHome();
    return dataHome.empty() ? dataHome : dataHome / KilnPluginInfo::get().makerFolderName;
}

KilnPresetLocations KilnPresetLocations::forCurrentUser()
{
    KilnPresetLocations locations;
    const auto dataFolder = makerDataFolder();

    if (! dataFolder.empty())
        locations.userFile = dataFolder / KilnPluginInfo::get().userPresetsFileName;

    locations.factoryFile = factoryFileForCurrentUser();
    return locations;
}
