#pragma once

// The project's own installed text fonts (resources/fonts) copied into a
// temporary folder under the file names of the product definition, and
// typefaces read from that folder, or with no text font at all (an empty
// folder and no built-in copies).
// Needs the compile definition SWIVEL_RESOURCES_DIR.

#include "gui/foundation/text/KilnTypefaces.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace swivel_test
{
/** A new, empty folder under the system's temporary folder, removed with
    everything in it when the object goes. */
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swivel-fonts-XXXXXX").string();
        if (mkdtemp (pattern.data()) == nullptr)
            throw std::runtime_error ("cannot make a temporary folder");
        folder = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }
    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

inline std::filesystem::path projectFontFile (const std::string& name)
{
    return std::filesystem::path (SWIVEL_RESOURCES_DIR) / "fonts" / name;
}

/** The product's installed file names (from its definition) in a folder. */
inline std::filesystem::path installedTextFontIn (const std::filesystem::path& folder)
{
    return KilnFontSources::product().withInstalledFolder (folder.string()).textFont.files.front();
}

inline std::filesystem::path installedVariableFontIn (const std::filesystem::path& folder)
{
    return KilnFontSources::product().withInstalledFolder (folder.string()).variableFont.files.front();
}

/** Copies the project's two installed text fonts into the folder. */
inline void installProjectFonts (const std::filesystem::path& folder)
{
    std::filesystem::copy_file (projectFontFile ("InstalledTextVariable.ttf"), installedTextFontIn (folder));
    std::filesystem::copy_file (projectFontFile ("InstalledTextStatic.ttf"), installedVariableFontIn (folder));
}

/** The typefaces of the project's fonts, installed into a temporary folder
    (one per test program, kept until it ends). */
inline const KilnTypefaces& projectTypefaces()
{
    static const TemporaryFolder folder;
    static const KilnTypefaces typefaces ([] {
        installProjectFonts (folder.path());
        return KilnFontSources::product().withInstalledFolder (folder.path().string());
    }());
    return typefaces;
}

/** The product's sources with the text fonts looked for only in a folder,
    and without their built-in copies. */
inline KilnFontSources sourcesWithTextFontsOnlyIn (const std::filesystem::path& folder)
{
    auto sources = KilnFontSources::product().withInstalledFolder (folder.string());
    sources.textFont.builtIn = {};
    sources.variableFont.builtIn = {};
    return sources;
}

/** The typefaces with both text fonts missing (an empty folder, no built-in
    copies): the system's fonts stand in for them. */
inline const KilnTypefaces& typefacesWithoutTextFonts()
{
    static const TemporaryFolder folder;
    static const KilnTypefaces typefaces (sourcesWithTextFontsOnlyIn (folder.path()));
    return typefaces;
}
} // namespace swivel_test
