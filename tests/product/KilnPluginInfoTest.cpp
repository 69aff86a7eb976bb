/*
 * Checks the plug-in's fixed data, from ranges, focus order and languages to channel counts,
 * window layout, names and paths, against literal values and against each other. The tests read
 * one shared constant object obtained at start-up, so none depends on another. Several prove a
 * relation instead of a value: one list is the inverse of another, buttons stay within their
 * toolbar, rectangles meet without gaps. Lookups with an unknown key must throw std::out_of_range,
 * which a common helper checks together with the message.
 */
#include "product/KilnLanguage.h"
#include "product/KilnPluginInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <numeric>
#include <set>
#include <string>
#include <utility>

namespace
{
const auto& info = KilnPluginInfo::get();

// Fails if the function returns or if the message differs; the two spaces after the colon are part
// of the expected text. The C++ standard does not fix the wording of std::map::at, so another
// standard library can change it.
template <typename Function>
void expectOutOfRangeWithMapMessage (Function&& function)
{
    try
    {
        function();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ (e.what(), "map::at:  key not found");
    }
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with one
// ending at x 97 and the next starting there, 97 < 97 is false.
bool overlap (const KilnRectF& a, const KilnRectF& b)
{
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}
} // namespace

TEST (KilnPluginInfo, RangeRecordsAgreeWithTheParameterTable)
{
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const auto& range = info.parameterRanges.at (static_cast<std::size_t> (record.index));
        EXPECT_EQ (range.index, record.index);
        EXPECT_EQ (range.minValue, record.minValue);
        EXPECT_EQ (range.maxValue, record.maxValue);
        EXPECT_EQ (range.defaultValue, record.defaultValue);
        EXPECT_EQ (range.fineStep, record.fineStep);
        EXPECT_EQ (range.coarseStep, record.coarseStep);
        EXPECT_EQ (range.normalStep, record.normalStep);
        EXPECT_STREQ (range.shortId, record.shortIds.at (0));
        EXPECT_EQ (range.extraDecimalBelowTen, record.extraDecimalBelowTen);
        EXPECT_EQ (range.rangeDivisor, -1.0f);

        // Pan Glide Time alone has two of the five step flags set; the other three are false for
        // all parameters.
        const bool isGlide = record.index == 24;
        EXPECT_FALSE (range.scaleStepsWithMagnitude);
        EXPECT_EQ (range.scaleStepsExceptFine, isGlide);
        EXPECT_EQ (range.tenthBelowOneAlt, isGlide);
        EXPECT_FALSE (range.tenthBelowOne);
        EXPECT_FALSE (range.powerOfTwoSteps);
    }
}

// A record's focusOrder is the position at which its index stands in focusSequence: position 16
// holds 0, so Master On/Off has focusOrder 16. Two records cannot share a focusOrder, as one
// position holds one index.
TEST (KilnPluginInfo, FocusSequenceIsTheInverseOfTheFocusOrder)
{
    ASSERT_EQ (info.focusSequence.size(), 28u);
    for (const auto& record : parameterInfoTable)
        EXPECT_EQ (info.focusSequence.at (static_cast<std::size_t> (record.focusOrder)), record.index) << record.name;

    EXPECT_EQ (info.focusSequence, (std::vector<int32_t> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                                                           15, 16, 0, 17, 18, 19, 20, 21, 25, 22, 23, 24, 26, 27 }));
}

TEST (KilnPluginInfo, Languages)
{
    EXPECT_EQ (info.languageOrder, (std::vector<int32_t> { 0, 6, 3, 4, 5, 1, 2, 7, 11, 8, 9, 10, 12 }));
    // Not just languageOrder with entries removed: 7 comes before 1 and 2 here but after them
    // there, so filtering one list cannot produce the other.
    EXPECT_EQ (info.offeredLanguages, (std::vector<int32_t> { 0, 6, 3, 4, 5, 7, 1, 2, 8, 9 }));

    // Sorting a copy and comparing it with 0, 1, 2 and so on proves that every language id occurs
    // exactly once; the order itself is checked above.
    std::vector<int32_t> sorted = info.languageOrder;
    std::sort (sorted.begin(), sorted.end());
    std::vector<int32_t> allIds (KilnLanguage::numLanguages);
    std::iota (allIds.begin(), allIds.end(), 0);
    EXPECT_EQ (sorted, allIds);

    using L = KilnLanguage::Language;
    for (auto left : { L::Asemic, L::Hebrew, L::None })
        EXPECT_EQ (std::count (info.offeredLanguages.begin(), info.offeredLanguages.end(), static_cast<int32_t> (left)), 0);
}

// Key -1 is a regular entry that gives -1, so looking it up does not throw. The keys -2 and 25 lie
// just outside the map and must throw.
TEST (KilnPluginInfo, ChannelCountsPerLayoutIndex)
{
    // clang-format off
    const std::map<int32_t, int32_t> expected {
        { -1, -1 }, { 0, 1 },   { 1, 2 },   { 2, 3 },   { 3, 4 },   { 4, 4 },   { 5, 5 },   { 6, 6 },   { 7, 8 },
        { 8, 10 },  { 9, 6 },   { 10, 7 },  { 11, 7 },  { 12, 7 },  { 13, 9 },  { 14, 11 }, { 15, 13 }, { 16, 8 },
        { 17, 8 },  { 18, 10 }, { 19, 12 }, { 20, 14 }, { 21, 13 }, { 22, 15 }, { 23, 14 }, { 24, 16 },
    };
    // clang-format on
    EXPECT_EQ (info.channelCountForLayout, expected);
    EXPECT_EQ (info.channelCount (0), 1); // mono
    EXPECT_EQ (info.channelCount (1), 2); // stereo
    expectOutOfRangeWithMapMessage ([] { (void) info.channelCount (25); });
    expectOutOfRangeWithMapMessage ([] { (void) info.channelCount (-2); });
}

TEST (KilnPluginInfo, HeaviestDefaultLayoutPairIsStereoInStereoOut)
{
    // The processor's choice: the heaviest candidate whose indices are both
    // below 2, replacing only on a strictly greater channel sum.
    const std::pair<int32_t, int32_t> candidates[] = { { 0, 1 }, { 1, 1 } };
    std::pair<int32_t, int32_t> chosen { -1, -1 };
    // Starts from twice the -1 entry, a sum of -2, which is below that of both candidates. Then {
    // 0, 1 } gives 1 + 2 = 3 and is taken, and { 1, 1 } gives 2 + 2 = 4 and replaces it.
    int32_t heaviest = info.channelCount (-1) + info.channelCount (-1);
    for (const auto& [in, out] : candidates)
    {
        const int32_t sum = info.channelCount (in) + info.channelCount (out);
        if (in < 2 && out < 2 && sum > heaviest)
        {
            chosen = { in, out };
            heaviest = sum;
        }
    }
    EXPECT_EQ (chosen, (std::pair<int32_t, int32_t> { 1, 1 }));
}

TEST (KilnPluginInfo, SketchAreas)
{
    struct Row
    {
        const char* name;
        const char* identifier;
        KilnRectF bounds;
        int parameter;
    };
    // The place in this array is the area's key. The four rectangles share their edges and fill
    // the width up to the sidebar: 0 + 97 = 97, 97 + 98 = 195, 195 + 98 = 293, 293 + 98 = 391.
    const Row indicators[] = {
        { "Level Indicator", "LevelIndicator", { 0, 116, 97, 198 }, 3 },
        { "Delay Indicator", "DelayIndicator", { 97, 116, 98, 198 }, 7 },
        { "Spectral Indicator", "SpectralIndicator", { 195, 116, 98, 198 }, 11 },
        { "Phase Indicator", "PhaseIndicator", { 293, 116, 98, 198 }, 14 },
    };

    ASSERT_EQ (info.sketchInfos.size(), 5u);
    for (int32_t key = 0; key < 4; ++key)
    {
        SCOPED_TRACE (key);
        const auto& area = info.sketchInfo (key);
        const auto& row = indicators[key];
        EXPECT_EQ (area.id, key);
        EXPECT_STREQ (area.name, row.name);
        EXPECT_STREQ (area.identifier, row.identifier);
        EXPECT_EQ (area.bounds, row.bounds);
        // The area and the parameter it shows cover the same rectangle, so moving one means moving
        // the other.
        EXPECT_EQ (area.bounds, parameterInfoTable.at (static_cast<std::size_t> (row.parameter)).bounds);
        EXPECT_EQ (area.parameter.get(), row.parameter);
        EXPECT_EQ (area.shownParameter.get(), row.parameter);
        EXPECT_FALSE (area.layerFlag);
        EXPECT_EQ (area.placement, 0);
        EXPECT_EQ (area.colourLight, KilnColourRGB::fromBytes (71, 60, 138));
        EXPECT_EQ (area.colourDark, KilnColourRGB::fromBytes (169, 162, 215));
        EXPECT_FALSE (info.sidebarBounds.contains (area.bounds));
    }

    const auto& sidebar = getSketchAreaInfo (4);
    EXPECT_STREQ (sidebar.name, "Sidebar");
    EXPECT_STREQ (sidebar.identifier, "Sidebar");
    EXPECT_EQ (sidebar.bounds, (KilnRectF { 395, 64, 54, 54 }));
    EXPECT_TRUE (sidebar.layerFlag);
    EXPECT_EQ (sidebar.placement, 1);
    // Unlike the four indicators, the sidebar shows a parameter without following one:
    // shownParameter holds 0 while parameter is empty, so its get throws below.
    EXPECT_EQ (sidebar.shownParameter.get(), 0);
    EXPECT_EQ (sidebar.colourDark, KilnColourRGB::fromBytes (255, 255, 255));
    EXPECT_TRUE (info.sidebarBounds.contains (sidebar.bounds)); // keeps its light colours in the dark scheme
    try
    {
        (void) sidebar.parameter.get();
        ADD_FAILURE() << "the sidebar follows no parameter";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "LYRChecked: value not valid");
    }

    for (const auto& [key, area] : info.sketchInfos)
    {
        EXPECT_STREQ (area.manualAnchor, "");
        EXPECT_TRUE (area.extraText.empty());
        EXPECT_TRUE (area.controlledParameters.empty());
        EXPECT_TRUE (area.extraTable.empty());
        EXPECT_EQ (area.extraIndex, -1);
        EXPECT_FALSE (area.inAdvancedPane);
    }

    expectOutOfRangeWithMapMessage ([] { (void) getSketchAreaInfo (5); });
    expectOutOfRangeWithMapMessage ([] { (void) getSketchAreaInfo (-1); });
}

TEST (KilnPluginInfo, TaskButtonsSitInsideTheirToolbarsWithoutOverlapping)
{
    ASSERT_EQ (info.taskButtonLayout.size(), 19u);
    // The order gives the meaning of button.toolbar: 0 is the sidebar, 1 the main toolbar, 2 the
    // bottom bar.
    const KilnRectF toolbars[] = { info.sidebarBounds, info.mainToolbarBounds, info.bottomBarBounds };

    for (const auto& [id, button] : info.taskButtonLayout)
    {
        SCOPED_TRACE (static_cast<int> (id));
        EXPECT_EQ (button.id, id);
        // The value indexes the array above, so one outside 0 to 2 must stop the test before the
        // array is read.
        ASSERT_GE (button.toolbar, 0);
        ASSERT_LE (button.toolbar, 2);
        EXPECT_TRUE (toolbars[button.toolbar].contains (button.bounds));

        for (const auto& [otherId, other] : info.taskButtonLayout)
        {
            if (otherId != id)
            {
                EXPECT_FALSE (overlap (button.bounds, other.bounds)) << static_cast<int> (otherId);
            }
        }
    }

    using Id = ForgeTaskButtonId;
    EXPECT_EQ (info.taskButton (Id::AdvancedControls).bounds, (KilnRectF { 402, 280, 40, 40 }));
    EXPECT_EQ (info.taskButton (Id::AdvancedControls).glyphSize, 26u);
    EXPECT_EQ (info.taskButton (Id::GetCurrentSettings).glyphSize, 62u);
    EXPECT_EQ (info.taskButton (Id::Presets).bounds, (KilnRectF { 85, 350, 217, 30 }));
    EXPECT_EQ (info.taskButton (Id::Undo).toolbar, 1);
    EXPECT_EQ (info.taskButton (Id::MidiLearn).toolbar, 2);
    EXPECT_GT (info.taskButton (Id::ZoomIn).bounds.x, info.taskButton (Id::ZoomOut).bounds.x);
    // Not every id has a button: 1 is absent from the layout, and PrereleaseVersion is a named id
    // without a place in it, so asking for it throws.
    EXPECT_EQ (info.taskButtonLayout.count (static_cast<Id> (1)), 0u);
    expectOutOfRangeWithMapMessage ([] { (void) info.taskButton (Id::PrereleaseVersion); });
}

// The edges must meet exactly: downwards 350 + 30 + 22 = 402, across 391 + 62 + 256 = 709. The
// preset browser takes the same rectangle as the main area and so adds no tile of its own.
TEST (KilnPluginInfo, EditorLayoutRectanglesTileTheWindow)
{
    EXPECT_EQ (info.mainAreaBounds, (KilnRectF { 0, 0, 391, 350 }));
    EXPECT_EQ (info.presetBrowserBounds, info.mainAreaBounds);
    EXPECT_EQ (info.mainToolbarBounds, (KilnRectF { 0, 350, 391, 30 }));
    EXPECT_EQ (info.bottomBarBounds, (KilnRectF { 0, 380, 391, 22 }));
    EXPECT_EQ (info.sidebarBounds, (KilnRectF { 391, 0, 62, 402 }));
    EXPECT_EQ (info.advancedPaneBounds, (KilnRectF { 453, 0, 256, 402 }));

    EXPECT_EQ (info.mainToolbarBounds.y, info.mainAreaBounds.bottom());
    EXPECT_EQ (info.bottomBarBounds.y, info.mainToolbarBounds.bottom());
    EXPECT_EQ (info.bottomBarBounds.bottom(), 402.0f);
    EXPECT_EQ (info.sidebarBounds.x, info.mainAreaBounds.right());
    EXPECT_EQ (info.advancedPaneBounds.x, info.sidebarBounds.right());
    EXPECT_EQ (info.advancedPaneBounds.right(), 709.0f);

    EXPECT_EQ (info.hudLayout.bounds, KilnRectF {});
    EXPECT_TRUE (info.hudLayout.cells.empty());
}

TEST (KilnPluginInfo, NamesCodesVersionAndAddresses)
{
    EXPECT_EQ (info.productCode, "RQ4M");
    EXPECT_EQ (info.productNumber, "0417");
    EXPECT_EQ (info.productName, "Swivel");
    EXPECT_EQ (info.versionString, "3.15.0");
    EXPECT_EQ (info.productSlugs, std::vector<std::string> { "swivel" });

    EXPECT_EQ (info.productUrl.rfind ("https://", 0), 0u);
    EXPECT_EQ (info.productUrl.substr (info.productUrl.size() - 7), "/swivel");
    // The manual's address uses only 3.15 of version 3.15.0, while the translations path further
    // down uses all three numbers, so a new version can change one and not the other.
    EXPECT_EQ (info.manualUrl, info.productUrl + "/manual/3.15");
    EXPECT_EQ (info.copyPasteHelpUrl, "https://swivel-audio.example/faq#copypaste");
    // The cast to unsigned char is needed because isalnum has undefined behaviour for most
    // negative values, which char can hold.
    for (char c : info.manualUrl) // opened through a shell on some systems: no characters it interprets
        EXPECT_TRUE (std::isalnum (static_cast<unsigned char> (c)) || std::string (":/.-").find (c) != std::string::npos) << c;

    EXPECT_EQ (info.textFontPath, "/opt/lyrmont/assets/textv.1");
    EXPECT_EQ (info.variableFontPath, "/opt/lyrmont/assets/text2v.1");
    EXPECT_EQ (info.translationsPath, "/opt/lyrmont/v3.15.0/0417_i18n.gz");
}

TEST (KilnPluginInfo, EightAlternateNamesLongestFirst)
{
    EXPECT_EQ (info.alternateDisplayNames,
               (std::vector<std::string> { "Lyr Swivel 3", "Swivel 3", "Swvl 3", "Swv 3", "Sw 3", "Sw3", "Sw", "S" }));

    // The lengths fall strictly, so the first name that fits a limit is also the longest that
    // fits: for 5 characters that is "Swv 3".
    const std::size_t lengths[] = { 12, 8, 6, 5, 4, 3, 2, 1 };
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ (info.alternateDisplayNames.at (i).size(), lengths[i]);
}

TEST (KilnPluginInfo, DefaultPresetIdIsALowerCaseUuid)
{
    const auto& uuid = info.defaultPresetUuid;
    EXPECT_EQ (uuid, "3f6c2a1e-8b4d-4c7a-9e21-5d0b7a41c9e3");
    // 32 hexadecimal digits in groups of 8, 4, 4, 4 and 12 plus four dashes make 36. The dash
    // positions below hold only for this length, so a wrong one stops the test.
    ASSERT_EQ (uuid.size(), 36u);
    for (std::size_t i = 0; i < uuid.size(); ++i)
    {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ (uuid[i], '-');
        else
            EXPECT_TRUE (std::isxdigit (static_cast<unsigned char> (uuid[i])) && ! std::isupper (static_cast<unsigned char> (uuid[i])));
    }
}
