/*
 * Builds one catalogue from several preset files. Each file is read, migrated in memory if its
 * layout is old, and turned into records; its sections and entries are then appended with their
 * indices shifted to fit the joined lists. Once the files are in, the expanded flags are carried
 * over by section name and the default entry is picked from the collected favourites. A file that
 * cannot be used adds nothing and does not stop the others.
 */
#include "model/presets/KilnPresetLoader.h"

#include "model/presets/KilnPresetDocument.h"
#include "model/presets/KilnPresetFile.h"
#include "platform/files/FileWarnings.h"

#include <algorithm>
#include <utility>

namespace
{
void reportUnusable (const std::filesystem::path& file, const std::string& problem)
{
    // The first argument is the key for warning once, so the same file with a different problem is
    // reported again.
    warnOnceOnStandardError (file.string() + "\n" + problem,
                             "Presets: " + file.string() + " " + problem + "; its presets are not loaded");
}

/** Rewrites the user file in the new layout, under the lock, when it still
    needs it and the result loads. */
void saveMigration (const std::filesystem::path& file)
{
    // Works on the document read afresh under the lock: if another process has migrated the file
    // by then, migrateOlderLayout returns false and nothing is written. The trial read keeps a
    // migrated document that would not load from replacing the old file.
    const auto migrateWhenUsable = [] (nlohmann::json& root) {
        KilnPresetFileContents ignored;
        std::string problem;
        return KilnPresetDocument::migrateOlderLayout (root)
               && KilnPresetDocument::read (root, 1, {}, &ignored, &problem);
    };

    std::string problem;
    // The key leaves the problem out, so a failed rewrite is reported once per file, whatever the
    // reason.
    if (KilnPresetFile (file).update (migrateWhenUsable, &problem) == KilnPresetFile::Outcome::failed)
        warnOnceOnStandardError (file.string() + "\nmigration",
                                 "Presets: cannot rewrite " + file.string() + " in the current layout (" + problem
                                     + "); its presets are loaded from memory");
}

void appendFile (KilnPresetCatalogue& catalogue, KilnPresetFileContents contents)
{
    // Both offsets are taken before the loops make the lists grow. With 2 sections and 5 entries
    // already there, a section with firstIndex 0 and endIndex 3 gets 5 and 8, and an entry's
    // sectionIndex 0 becomes 2.
    const auto sectionOffset = static_cast<int32_t> (catalogue.sections.size());
    const auto entryOffset = static_cast<int32_t> (catalogue.entries.size());

    for (auto& section : contents.sections)
    {
        section.firstIndex += entryOffset;
        section.endIndex += entryOffset;
        catalogue.sections.push_back (std::move (section));
    }

    for (auto& entry : contents.entries)
    {
        entry.sectionIndex += sectionOffset;
        catalogue.entries.push_back (std::move (entry));
    }
}

void keepExpandedFlags (std::vector<KilnPresetSectionRecord>& sections,
                        const std::vector<KilnPresetSectionRecord>& previous)
{
    for (auto& section : sections)
    {
        const auto same = std::find_if (previous.begin(), previous.end(),
                                        [&] (const auto& old) { return old.name == section.name; });
        // A section whose name was not listed before keeps the flag it was loaded with.
        if (same != previous.end())
            section.expanded = same->expanded;
    }
}

uint32_t chooseDefault (const std::vector<KilnPresetRecord>& entries, const std::vector<std::string>& favourites)
{
    // The order of the favourites wins over that of the entries: favourites a, b with entries b, a
    // give index 1.
    for (const auto& uuid : favourites)
    {
        const auto named = std::find_if (entries.begin(), entries.end(),
                                         [&] (const auto& entry) { return entry.uuid == uuid; });
        if (named != entries.end())
            return static_cast<uint32_t> (named - entries.begin());
    }

    const auto firstFactory = std::find_if (entries.begin(), entries.end(),
                                            [] (const auto& entry) { return entry.isUser == 0; });
    // The result is also 0 when there are no entries, so the index alone does not prove that one
    // exists.
    return firstFactory != entries.end() ? static_cast<uint32_t> (firstFactory - entries.begin()) : 0u;
}
} // namespace

namespace KilnPresetLoader
{
KilnPresetFileContents loadFile (const KilnPresetSourceFile& source, KilnChannelCounts busChannels)
{
    auto file = KilnPresetFile (source.path).read();

    if (file.status == KilnPresetFile::Status::missing)
        return {};

    if (file.status == KilnPresetFile::Status::unusable)
    {
        reportUnusable (source.path, file.problem);
        return {};
    }

    const bool migrated = KilnPresetDocument::migrateOlderLayout (file.root);

    KilnPresetFileContents contents;
    std::string problem;

    if (! KilnPresetDocument::read (file.root, source.isUser, busChannels, &contents, &problem))
    {
        reportUnusable (source.path, problem);
        return {};
    }

    if (migrated && source.isUser == 1)
        saveMigration (source.path);

    return contents;
}

KilnPresetCatalogue load (const std::vector<KilnPresetSourceFile>& sources, KilnChannelCounts busChannels,
                          const std::vector<KilnPresetSectionRecord>& previousSections)
{
    KilnPresetCatalogue catalogue;
    std::vector<std::string> favourites;

    for (const auto& source : sources)
    {
        if (source.isUser != 0 && source.isUser != 1)
            continue;

        auto contents = loadFile (source, busChannels);
        // Copied first, because the next line moves contents away.
        favourites.insert (favourites.end(), contents.favourites.begin(), contents.favourites.end());
        appendFile (catalogue, std::move (contents));
    }

    keepExpandedFlags (catalogue.sections, previousSections);
    catalogue.defaultIndex = chooseDefault (catalogue.entries, favourites);
    return catalogue;
}
} // namespace KilnPresetLoader
