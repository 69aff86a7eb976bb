#pragma once

#include "model/presets/KilnPresetRecords.h"

#include <cstdint>
#include <filesystem>
#include <vector>

/** One preset file to load: the user file (isUser 1) or the factory file (0). */
struct KilnPresetSourceFile
{
    int32_t isUser = 0;
    std::filesystem::path path;
};

/** The presets of all files, ready for the preset controller. */
struct KilnPresetCatalogue
{
    std::vector<KilnPresetSectionRecord> sections;
    std::vector<KilnPresetRecord> entries;
    uint32_t defaultIndex = 0;
};

/** Loads the preset files into one catalogue.

    Files in order (the user file first), each all or nothing:
    - A missing or empty file contributes nothing. A file that cannot be used
      (unreadable, too large, too deep, not UTF-8, not strict JSON, not an
      object, or breaking a rule of KilnPresetDocument) contributes nothing
      either, and one line on standard error names it and the reason, once
      per file and reason in a process.
    - A file of the older layout is migrated in memory and its presets load.
      The user file is then rewritten in the new layout under the file lock
      (KilnPresetFile::update); when that fails the presets still load from
      memory and the failure is reported on standard error. The factory file
      is never written.

    Sections are in file order, those of the user file first; every section
    whose name was listed before keeps the first such section's `expanded`
    flag. The default preset is the first entry named by the first favourite
    (the user file's before the factory file's) that names any loaded entry,
    whichever file that entry came from; with none, the first factory entry,
    or entry 0.

    Message thread (the files may be shared with other processes).
*/
namespace KilnPresetLoader
{
KilnPresetCatalogue load (const std::vector<KilnPresetSourceFile>& sources, KilnChannelCounts busChannels,
                          const std::vector<KilnPresetSectionRecord>& previousSections);

/** What one file contributes (see load). */
KilnPresetFileContents loadFile (const KilnPresetSourceFile& source, KilnChannelCounts busChannels);
} // namespace KilnPresetLoader
