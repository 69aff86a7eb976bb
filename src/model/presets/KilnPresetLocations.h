#pragma once

#include <filesystem>

/** Where the two preset files are on Linux.

    - The user preset file, shared by every product of the maker:
      $XDG_DATA_HOME/lyrmont/LyrUserPresets.json (the XDG data folder,
      ~/.local/share when XDG_DATA_HOME is unset, empty or relative).
    - The factory preset file: the installed file beside the maker's other
      installed files, /opt/lyrmont/v3.15.0/0417_ForgePresets.json; when it
      does not exist, the per-user copy
      $XDG_DATA_HOME/lyrmont/v3.15.0/0417_ForgePresets.json. When the
      environment variable SWIVEL_FACTORY_PRESETS is set and not empty, it
      names the factory file instead (the tests use it).

    The names come from KilnPluginInfo. Finding them creates nothing. Any
    thread; reads the environment and looks whether the installed file exists.
*/
struct KilnPresetLocations
{
    std::filesystem::path userFile;
    std::filesystem::path factoryFile;

    /** The locations for the current user and environment. */
    static KilnPresetLocations forCurrentUser();

    /** The folder, inside the XDG data folder, that the user file and the
        per-user factory copy live in ("lyrmont"). */
    static std::filesystem::path makerDataFolder();
};
