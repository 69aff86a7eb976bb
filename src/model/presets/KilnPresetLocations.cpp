/*
 * Works out the paths of the user and factory preset files from the environment and the plugin
 * info. The user path stays empty when there is no data folder to put it in.
 */
#include "model/presets/KilnPresetLocations.h"

#include "platform/files/PerUserDataCopy.h"
#include "platform/files/XdgFolders.h"
#include "product/KilnPluginInfo.h"

#include <cstdlib>

namespace
{
std::filesystem::path factoryFileForCurrentUser()
{
    if (const char* named = std::getenv ("SWIVEL_FACTORY_PRESETS"); named != nullptr && named[0] != '\0')
        return named;

    const auto& info = KilnPluginInfo::get();
    return installedFileOrPerUserCopy (info.factoryPresetsPath, info.makerFolderName);
}
} // namespace

std::filesystem::path KilnPresetLocations::makerDataFolder()
{
    const auto dataHome = xdgDataHome();
    // Appending to an empty path would give a relative one, which would then resolve against the
    // process's working directory.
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
