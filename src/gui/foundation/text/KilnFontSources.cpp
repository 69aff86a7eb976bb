#include "gui/foundation/text/KilnFontSources.h"

#include "product/KilnPluginInfo.h"

#include "BinaryData.h"

#include <filesystem>

namespace
{
KilnFontSources::Embedded embeddedResource (const char* name)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (name, size);
    if (data == nullptr || size <= 0)
        return {};
    return { data, static_cast<size_t> (size) };
}

std::string inFolder (const std::string& folder, const std::string& path)
{
    return (std::filesystem::path (folder) / std::filesystem::path (path).filename()).string();
}
} // namespace

KilnFontSources KilnFontSources::product()
{
    const auto& info = KilnPluginInfo::get();
    KilnFontSources sources;
    sources.textFontPath = info.textFontPath;
    sources.variableFontPath = info.variableFontPath;
    sources.numbers = embeddedResource ("LyrNumbersCompressed_ttf");
    sources.pluginSymbols = embeddedResource ("PluginSymbols_otf");
    sources.customEmbed = embeddedResource ("CustomEmbedFont_ttf");
    return sources;
}

KilnFontSources KilnFontSources::withInstalledFolder (const std::string& folder) const
{
    KilnFontSources moved = *this;
    moved.textFontPath = inFolder (folder, textFontPath);
    moved.variableFontPath = inFolder (folder, variableFontPath);
    return moved;
}
