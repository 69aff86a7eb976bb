#pragma once

#include <filesystem>

/** The current user's XDG base folders on Linux.

    Each is the absolute path its environment variable names, or, when the
    variable is unset, empty or not an absolute path (as the XDG
    base-directory rules ask), a folder inside the home folder: $HOME, or
    the password database's entry when HOME is unusable. An empty path means
    that no home folder is known either.

    Any thread; reads the environment only.
*/

/** $XDG_CONFIG_HOME, default ~/.config: per-user settings. */
std::filesystem::path xdgConfigHome();

/** $XDG_DATA_HOME, default ~/.local/share: per-user data files. */
std::filesystem::path xdgDataHome();
