/*
 * Supplies the colour lists that fill the palette, and packs a parameter row's float colour into
 * opaque ARGB. One table holds the light and dark value of each scheme colour side by side and is
 * split once into two static lists. Both lists therefore carry the same ids in the same order, so
 * storing one over the other replaces every scheme colour and leaves none of the previous scheme
 * behind.
 */
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"

#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "product/KilnParameterTable.h"

namespace
{
// JUCE's ids of the colours in the lists (the values of its colour-id enums).
constexpr int32_t toggleTick = 0x01006502;
// The ids in this group, like toggleTick, are compared with JUCE's enums by static_asserts in
// KilnLookAndFeel.cpp, so a differing value stops the build there.
constexpr int32_t textEditorText = 0x01000201;
constexpr int32_t textEditorHighlight = 0x01000202;
constexpr int32_t textEditorOutline = 0x01000205;
constexpr int32_t textEditorFocusedOutline = 0x01000206;
constexpr int32_t scrollBarThumb = 0x01000400;
constexpr int32_t scrollBarTrack = 0x01000401;
constexpr int32_t popupMenuText = 0x01000600;
constexpr int32_t popupMenuBackground = 0x01000700;
constexpr int32_t popupMenuHighlightedText = 0x01000800;
constexpr int32_t popupMenuHighlightedBackground = 0x01000900;
constexpr int32_t tooltipBackground = 0x01001B00;
constexpr int32_t tooltipText = 0x01001C00;

using namespace KilnColourIds;

struct SchemeEntry
{
    int32_t id;
    uint32_t light;
    uint32_t dark;
};

// clang-format off
const SchemeEntry schemeTable[] = {
    { text,                           0xD9000000, 0xD9FFFFFF },
    { backgroundDeep,                 0xFFF2F2F2, 0xFF0D0D0D },
    { mainArea,                       0xFFF7F7F7, 0xFF1A1A1A },
    { accentTranslucent,              0x8CA899FF, 0x8C846EFF },
    { surfaceRaised,                  0xFFF2F2F2, 0xFF393939 },
    { advancedPane,                   0xFFF2F2F2, 0xFF2A2A2A },
    { popupMenuText,                  0xD9000000, 0xD9FFFFFF },
    { popupMenuHighlightedText,       0xD9000000, 0xD9FFFFFF },
    { popupMenuHighlightedBackground, 0x4C3388FF, 0xA6408FFF },
    { popupMenuBackground,            0xFFF2F2F2, 0xFF2A2A2A },
    { tooltipBackground,              0xFFF2F2F2, 0xFF383838 },
    { tooltipText,                    0xD9000000, 0xD9FFFFFF },
    { scrollBarTrack,                 0x26000000, 0x26FFFFFF },
    { scrollBarThumb,                 0xFF737373, 0xFFA6A6A6 },
};
// clang-format on

std::vector<KilnColourSchemes::Pair> schemeList (bool darkScheme)
{
    std::vector<KilnColourSchemes::Pair> pairs;
    for (const auto& entry : schemeTable)
        pairs.emplace_back (entry.id, darkScheme ? entry.dark : entry.light);
    return pairs;
}
} // namespace

const std::vector<KilnColourSchemes::Pair>& KilnColourSchemes::fixedColours()
{
    // clang-format off
    static const std::vector<Pair> colours {
        { brand,                    0xFF483C8B },
        { brandDeep,                0xFF362D68 },
        { textOnBrand,              0xF2FFFFFF },
        { textOnBrandDim,           0xBFFFFFFF },
        { toggleTick,               0xFFFFFFFF },
        { textEditorOutline,        0xFF6C63A2 },
        { textEditorFocusedOutline, 0xFFFFFFFF },
        { textEditorText,           0xFFFFFFFF },
        { textEditorHighlight,      0x6642A1C7 },
    };
    // clang-format on
    return colours;
}

const std::vector<KilnColourSchemes::Pair>& KilnColourSchemes::schemeColours (int scheme)
{
    // Both lists are built on the first call, whichever scheme is asked for, and live until the
    // program ends, so the returned reference stays valid.
    static const std::vector<Pair> lightColours = schemeList (false);
    static const std::vector<Pair> darkColours = schemeList (true);
    return scheme == dark ? darkColours : lightColours;
}

std::vector<KilnColourSchemes::Pair> KilnColourSchemes::allColours (int scheme)
{
    // `auto` makes a copy here, so the append below does not grow the shared static list. The two
    // lists have no id in common, so neither overrides a colour of the other.
    auto pairs = fixedColours();
    const auto& schemeList = schemeColours (scheme);
    pairs.insert (pairs.end(), schemeList.begin(), schemeList.end());
    return pairs;
}

uint32_t KilnColourSchemes::parameterColour (std::size_t parameterIndex, int scheme)
{
    // at() checks the index, which is where the out_of_range exception comes from.
    return parameterColour (parameterInfoTable.at (parameterIndex), scheme);
}

uint32_t KilnColourSchemes::parameterColour (const KilnParameterInfo& row, int scheme)
{
    const auto& colour = scheme == dark ? row.colourDark : row.colourLight;
    // fromUnit() never exceeds 255, so no channel spills into its neighbour: red 0.5, green 0,
    // blue 1 gives 0xFF8000FF.
    return 0xFF000000u | (KilnColourBytes::fromUnit (colour.red) << 16) | (KilnColourBytes::fromUnit (colour.green) << 8)
           | KilnColourBytes::fromUnit (colour.blue);
}
