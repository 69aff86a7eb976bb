#pragma once

#include <filesystem>
#include <string>

/** Creates a folder and any missing parents, each new one with mode 0700
    (existing folders keep theirs). Returns true when the folder exists
    afterwards; otherwise false with *problem set ("cannot create <path>
    (<reason>)"). Any thread. */
bool makePrivateFolders (const std::filesystem::path& folder, std::string* problem);
