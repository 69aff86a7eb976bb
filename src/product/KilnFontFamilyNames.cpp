#include "product/KilnFontFamilyNames.h"

namespace
{
// Build the names while the plug-in loads, so that no reader pays for it later.
[[maybe_unused]] const auto& namesBuiltAtLoad = KilnFontFamilyNames::get();
} // namespace

const std::array<std::string, KilnFontFamilyNames::numFontIds>& KilnFontFamilyNames::get()
{
    // clang-format off
    static const std::array<std::string, numFontIds> names {
        "KilnTextRegular",     "KilnTextItalic",       "KilnTextBold",      "KilnSymbols",
        "KilnNumbers",         "KilnNumbersNarrow",    "KilnPluginSymbols", "KilnTextBoldNarrow",
        "KilnTextBoldNumbers", "KilnTextNarrowest",    "KilnTextTableNumbers", "KilnSwissNumbers",
        "KilnCustomEmbed",     "KilnTextVariable",
    };
    // clang-format on
    return names;
}

const std::string& KilnFontFamilyNames::forFontId (int32_t fontId)
{
    const auto& names = get();
    if (fontId < 0 || fontId >= numFontIds)
        return names[0];
    return names[static_cast<std::size_t> (fontId)];
}
