#pragma once

#include <filesystem>
#include <string>

/** Where a file that is installed system-wide, in a folder of the maker's
    folder (/opt/<maker>/<folder>/<name>), has its per-user copy: the same
    folder and file name in the maker's folder of the current user's XDG
    data folder, $XDG_DATA_HOME/<maker>/<folder>/<name> (default
    ~/.local/share). Empty when no home folder is known. Finding it creates
    nothing; any thread, reads the environment only.

    @code
    perUserDataCopyOf ("/opt/lyrmont/assets/textv.1", "lyrmont"); // ~/.local/share/lyrmont/assets/textv.1
    @endcode
*/
std::filesystem::path perUserDataCopyOf (const std::filesystem::path& installed, const std::string& makerFolderName);

/** The installed file when it exists, otherwise its per-user copy
    (perUserDataCopyOf), whether or not that exists. */
std::filesystem::path installedFileOrPerUserCopy (const std::filesystem::path& installed, const std::string& makerFolderName);
