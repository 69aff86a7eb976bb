// The look and feel's colour lists: a few ids per scheme, fixed colours that
// do not change, the parameter colours with ties rounded to even, and the
// window drawing's palette, which must use the same numbers.

#include "gui/foundation/lookandfeel/KilnColourBytes.h"
#include "gui/foundation/lookandfeel/KilnColourSchemes.h"
#include "product/KilnParameterIndex.h"
#include "product/KilnParameterTable.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace
{
// A map keeps one entry per key, so an id listed twice shows up as a smaller size in the tests
// below. Lookups with at() throw on an id that is not there, which fails the test.
std::map<int32_t, uint32_t> asMap (const std::vector<KilnColourSchemes::Pair>& pairs)
{
    return { pairs.begin(), pairs.end() };
}
} // namespace

TEST (ColourSchemes, ATableOfIdsPerScheme)
{
    const struct
    {
        int32_t id;
        uint32_t light;
        uint32_t dark;
    } cases[] = {
        { 0x01000600, 0xD9000000, 0xD9FFFFFF }, // popup-menu text
        { 0x01000900, 0x4C3388FF, 0xA6408FFF }, // popup-menu highlighted background
        { 0x01001B00, 0xFFF2F2F2, 0xFF383838 }, // tooltip background
        { 0x01000401, 0x26000000, 0x26FFFFFF }, // scroll bar track
        { KilnColourIds::accentTranslucent, 0x8CA899FF, 0x8C846EFF },
        { KilnColourIds::mainArea, 0xFFF7F7F7, 0xFF1A1A1A },
        { KilnColourIds::brandDeep, 0xFF362D68, 0xFF362D68 }, // fixed
        { 0x01000202, 0x6642A1C7, 0x6642A1C7 },               // fixed: text editor highlight
    };

    // Automatic and the unknown value 7 must both give the light colours; only the dark scheme
    // selects the dark column of the table.
    for (const auto scheme : { KilnColourSchemes::light, KilnColourSchemes::dark, KilnColourSchemes::automatic, 7 })
    {
        const auto colours = asMap (KilnColourSchemes::allColours (scheme));
        EXPECT_EQ (colours.size(), 23u) << "9 fixed and 14 per scheme";
        for (const auto& c : cases)
            EXPECT_EQ (colours.at (c.id), scheme == KilnColourSchemes::dark ? c.dark : c.light)
                << std::hex << "id 0x" << c.id << ", scheme " << std::dec << scheme;
    }

    // The two lists must not overlap: allColours would otherwise hold an id twice, and switching
    // the scheme could change a colour that is meant to stay.
    for (const auto& [id, colour] : KilnColourSchemes::fixedColours())
        EXPECT_EQ (asMap (KilnColourSchemes::schemeColours (KilnColourSchemes::dark)).count (id), 0u)
            << "a fixed colour is never a scheme colour";
}

TEST (ColourSchemes, ChannelBytesRoundTiesToEven)
{
    EXPECT_EQ (KilnColourBytes::fromUnit (0.5f), 128u) << "127.5 goes to the even 128";
    // 0.925 * 255 is 235.875, which rounds up to 236.
    EXPECT_EQ (KilnColourBytes::fromUnit (0.925f), 236u);
    EXPECT_EQ (KilnColourBytes::fromUnit (0.0f), 0u);
    // Input outside 0..1 is clamped, so -1 gives 0 and, below, 7 gives 255 instead of wrapping
    // into another byte.
    EXPECT_EQ (KilnColourBytes::fromUnit (-1.0f), 0u);
    EXPECT_EQ (KilnColourBytes::fromUnit (1.0f), 255u);
    EXPECT_EQ (KilnColourBytes::fromUnit (7.0f), 255u);
    // Only the top byte changes and the colour bytes 362D68 stay: 0.5 becomes 128, which is 0x80,
    // and 0.925 becomes 236, which is 0xEC.
    EXPECT_EQ (KilnColourBytes::withAlpha (0xFF362D68, 0.5f), 0x80362D68u);
    EXPECT_EQ (KilnColourBytes::withAlpha (0xFF362D68, 0.925f), 0xEC362D68u);
}

TEST (ColourSchemes, ParameterColoursFollowTheSchemeAndRefuseAnIndexPastTheTable)
{
    const struct
    {
        KilnParam::Index parameter;
        int scheme;
        uint32_t argb;
    } cases[] = {
        { KilnParam::MasterPan, KilnColourSchemes::light, 0xFF473C8A },
        { KilnParam::MasterPan, KilnColourSchemes::dark, 0xFF685BB8 },
        { KilnParam::MasterPan, KilnColourSchemes::automatic, 0xFF473C8A },
        { KilnParam::LevelPanFlip, KilnColourSchemes::dark, 0xFF897EC7 },
        { KilnParam::MasterOnOff, KilnColourSchemes::dark, 0xFFFFFFFF },
    };
    for (const auto& c : cases)
        EXPECT_EQ (KilnColourSchemes::parameterColour (c.parameter, c.scheme), c.argb)
            << "parameter " << c.parameter << ", scheme " << c.scheme;

    // The exception is caught by hand because its text is checked as well as its type. The index
    // used is the parameter count, one past the last valid index.
    try
    {
        KilnColourSchemes::parameterColour (kilnNumParameters, KilnColourSchemes::light);
        // FAIL returns from the test, so a call that does not throw is reported here.
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ (error.what(), "array::at");
    }
}

TEST (ColourSchemes, TheWindowDrawingPaintsWithTheSameNumbers)
{
    std::ifstream file (std::string (SWIVEL_PRODUCT_DATA_TOOLS_DIR) + "/palette.json");
    // The test stops here when the file cannot be opened, since parsing an unreadable stream would
    // only give a less helpful JSON error.
    ASSERT_TRUE (file) << "tools/productdata/palette.json";
    const auto roles = nlohmann::json::parse (file).at ("roles");
    const auto light = asMap (KilnColourSchemes::allColours (KilnColourSchemes::light));
    const auto dark = asMap (KilnColourSchemes::allColours (KilnColourSchemes::dark));

    // Counts the roles really compared; without it a palette with no roles, or with "none" for
    // each of them, would pass without checking a colour.
    int checked = 0;
    for (const auto& [role, entry] : roles.items())
    {
        // A role may have no counterpart in the look and feel. It has to be skipped before the
        // conversion below, as stoul throws on the text "none".
        const auto idText = entry.at ("colourId").get<std::string>();
        if (idText == "none")
            continue;
        const auto id = static_cast<int32_t> (std::stoul (idText, nullptr, 16));
        SCOPED_TRACE (role);
        // Asserted, not expected, so that a missing id ends the test with its name instead of an
        // exception from at() on the next line.
        ASSERT_EQ (light.count (id), 1u) << "the look and feel has no colour " << idText;
        EXPECT_EQ (light.at (id), std::stoul (entry.at ("light").get<std::string>(), nullptr, 16));
        EXPECT_EQ (dark.at (id), std::stoul (entry.at ("dark").get<std::string>(), nullptr, 16));
        ++checked;
    }
    EXPECT_GT (checked, 0);
}
