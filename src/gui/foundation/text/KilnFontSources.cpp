/*
 * Assembles the list of places fonts can be loaded from; no font is opened or parsed here. The
 * product's sources combine file paths, taken from the product definition, with pointers to data
 * compiled into the binary. A copy of them can then be redirected to another folder without
 * changing the original.
 */
#include "gui/foundation/text/KilnFontSources.h"

#include "platform/files/PerUserDataCopy.h"
#include "product/KilnPluginInfo.h"

#include "BinaryData.h"
#include "BuiltInTextFonts.h"

#include <filesystem>

namespace
{
using Embedded = KilnFontSources::Embedded;

Embedded embedded (const char* data, int size)
{
    // A missing resource becomes an empty entry. The size check also stops a negative int from
    // turning into a huge size_t.
    if (data == nullptr || size <= 0)
        return {};
    return { data, static_cast<size_t> (size) };
}

Embedded embeddedResource (const char* name)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (name, size);
    return embedded (data, size);
}

/** The installed path, then its per-user copy (when a home folder is known). */
std::vector<std::string> installedAndPerUserFiles (const std::string& installed)
{
    // Order matters, since loading takes the first file that works: the installed path has to stay
    // in front.
    std::vector<std::string> files { installed };
    const auto perUser = perUserDataCopyOf (installed, KilnPluginInfo::get().makerFolderName);
    if (! perUser.empty())
        files.push_back (perUser.string());
    return files;
}

std::string inFolder (const std::string& folder, const std::string& path)
{
    // Just the file name survives: "/a/b/Text.ttf" moved to "/tmp/fonts" becomes
    // "/tmp/fonts/Text.ttf".
    return (std::filesystem::path (folder) / std::filesystem::path (path).filename()).string();
}
} // namespace

KilnFontSources KilnFontSources::product()
{
    const auto& info = KilnPluginInfo::get();
    KilnFontSources sources;
    sources.textFont = { installedAndPerUserFiles (info.textFontPath),
                         embedded (BuiltInTextFonts::InstalledTextVariable_ttf, BuiltInTextFonts::InstalledTextVariable_ttfSize) };
    // Mind the names: this field carries the built-in InstalledTextStatic data, while textFont
    // above carries InstalledTextVariable.
    sources.variableFont = { installedAndPerUserFiles (info.variableFontPath),
                             embedded (BuiltInTextFonts::InstalledTextStatic_ttf, BuiltInTextFonts::InstalledTextStatic_ttfSize) };
    sources.numbers = embeddedResource ("LyrNumbersCompressed_ttf");
    sources.pluginSymbols = embeddedResource ("PluginSymbols_otf");
    sources.customEmbed = embeddedResource ("CustomEmbedFont_ttf");
    return sources;
}

KilnFontSources KilnFontSources::withInstalledFolder (const std::string& folder) const
{
    KilnFontSources moved = *this;
    for (auto* font : { &moved.textFont, &moved.variableFont })
        if (! font->files.empty())
            font->files = { inFolder (folder, font->files.front()) };
    return moved;
}
