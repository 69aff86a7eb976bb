#pragma once

#include <filesystem>
#include <string>

/** Where this user's preference files live on Linux.

    Every preference domain is one JSON file in the maker's folder of the XDG
    configuration folder:

        $XDG_CONFIG_HOME/lyrmont/<domain>.json

    with $XDG_CONFIG_HOME defaulting to $HOME/.config when it is unset, empty
    or not an absolute path (as the XDG base-directory rules ask). Next to each
    file sits <domain>.json.lock, the file that writers lock with flock.

    Called on any thread; reads the environment only.
*/

/** The name of the maker's folder inside the configuration folder. */
inline constexpr char prefStoreMakerFolderName[] = "lyrmont";

/** The folder that holds the current user's preference files, or an empty
    path when neither XDG_CONFIG_HOME nor a home folder is known. */
std::filesystem::path prefStoreFolderForCurrentUser();

/** True when a domain name can safely name a file of its own: not empty, no
    path separator or NUL, not starting with a dot, at most 200 bytes. */
bool isUsablePrefDomain (const std::string& domain);

/** Creates a folder and any missing parents, each new one with mode 0700.
    Returns false and sets *problem when the folder cannot be made. */
bool makePrefStoreFolder (const std::filesystem::path& folder, std::string* problem);
