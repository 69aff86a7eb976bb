#pragma once

#include <cstddef>
#include <string>
#include <vector>

/** Where the typefaces of the font ids come from: two text fonts installed
    as files outside the plug-in, and three fonts embedded in it.

    Each text font is looked for, in this order, in the product's
    system-wide assets folder (the path of the product definition), in the
    per-user copy of that folder in the XDG data folder
    ($XDG_DATA_HOME/lyrmont/assets, default ~/.local/share/lyrmont/assets,
    same file name), and last in the copy the plug-in carries built in: the
    first that loads is used. So the editor sets its text in the product's
    fonts wherever the plug-in was copied to, installed or not.

    Another folder is given only by constructing a KilnTypefaces with other
    sources, as the tests do.
*/
struct KilnFontSources
{
    /** Font bytes that stay in memory for the life of the process. */
    struct Embedded
    {
        const void* data = nullptr;
        size_t size = 0;
    };

    /** A text font installed as a file: the files it is looked for in, in
        order, and the copy built into the plug-in, used when none of the
        files loads. */
    struct InstalledFont
    {
        std::vector<std::string> files;
        Embedded builtIn;
    };

    InstalledFont textFont;     ///< the variable text font (axes "wght", "wdth", "slnt"): ids 0 to 2 and 7 to 11
    InstalledFont variableFont; ///< the second text font, at its default instance: id 13
    Embedded numbers;           ///< ids 3, 4 and 5
    Embedded pluginSymbols;     ///< id 6
    Embedded customEmbed;       ///< id 12

    /** The product's fonts: each text font at the product definition's path,
        then at the per-user copy of that path, then built in; and the
        embedded resources. */
    static KilnFontSources product();

    /** The same sources with each text font looked for only under its own
        file name in another folder (then built in). */
    KilnFontSources withInstalledFolder (const std::string& folder) const;
};
