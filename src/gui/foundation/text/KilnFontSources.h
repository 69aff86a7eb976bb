#pragma once

#include <cstddef>
#include <string>

/** Where the typefaces of the font ids come from: two text fonts installed
    as files in the product's system-wide assets folder, and three fonts
    embedded in the plug-in.

    The product's sources are fixed: the installed files are read only from
    the paths of the product definition (never from a folder the user can
    write to, nor from a path taken from the environment). Another folder is
    given only by constructing a KilnTypefaces with other sources, as the
    tests do.
*/
struct KilnFontSources
{
    /** Font bytes that stay in memory for the life of the process. */
    struct Embedded
    {
        const void* data = nullptr;
        size_t size = 0;
    };

    std::string textFontPath;     ///< the variable text font (axes "wght", "wdth", "slnt"): ids 0 to 2 and 7 to 11
    std::string variableFontPath; ///< the second text font, at its default instance: id 13
    Embedded numbers;             ///< ids 3, 4 and 5
    Embedded pluginSymbols;       ///< id 6
    Embedded customEmbed;         ///< id 12

    /** The product's fonts: the installed files at the product definition's
        paths and the embedded resources. */
    static KilnFontSources product();

    /** The same sources with each installed file looked for under its own
        file name in another folder. */
    KilnFontSources withInstalledFolder (const std::string& folder) const;
};
