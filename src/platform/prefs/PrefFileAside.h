#pragma once

#include <chrono>
#include <filesystem>
#include <string>

/** Keeps a damaged preference file: renames it aside, never deletes it.

    The new name is the old one followed by ".damaged-" and the time in UTC,
    for example "com.lyrmont.plugins.json.damaged-20240131T142501Z"; when a
    file of that name exists already, "-2", "-3", ... follows. The file keeps
    its contents and permissions, so the user can look at it or restore it. A
    symbolic link is renamed itself (its target stays where it is).

    Callers hold the domain's writer lock (FileLock), so no other writer
    renames or replaces the file meanwhile. Any thread.
*/

/** The name a damaged file gets when it is set aside at `when` (without the
    "-2", "-3" that a taken name adds). */
std::filesystem::path prefFileAsideName (const std::filesystem::path& file,
                                         std::chrono::system_clock::time_point when);

/** Renames the file aside; returns the new path, or an empty path and sets
    *problem when the file cannot be renamed. */
std::filesystem::path setPrefFileAside (const std::filesystem::path& file, std::string* problem);
