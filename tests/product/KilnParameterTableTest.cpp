/*
 * Checks the product's parameter table, field by field, against two hand-written reference tables.
 * Rows are matched to parameterInfoTable by position alone, so row n describes parameter n. The
 * first two tests make the plain comparison; later ones check rules that tie fields together, such
 * as value counts that follow from ranges, texts joined from names, and the controls a switch
 * disables at a given value. The last two cover access past the end and the independence of
 * copies. The tests only read the shared table, so they can run in any order.
 */
#include "product/KilnParameterConversions.h"
#include "product/KilnParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
using Step = KilnParameterInfo::Step;

// Names, range and steps expected of one parameter. A row carries no index; its place in
// identityRows is the index, so a row inserted in the middle shifts the expectation for every row
// below it.
struct IdentityRow
{
    const char* name;
    const char* identifier;
    const char* shortId;
    float minValue, maxValue, defaultValue;
    int valueKind;
    // Number of distinct settings with both ends included: Master Pan runs from -100 to 100 in
    // steps of 1, so 200 / 1 + 1 = 201.
    float valueCount;
    // Each step is a numerator and a denominator, so a hundredth can be written without rounding:
    // { 1, 100 } is 0.01 and { 25, 1 } is 25. Fine is not smaller than normal in every row; many
    // use one unit for both.
    Step normal, fine, coarse;
};

constexpr Step u { 1, 1 };

// clang-format off
const IdentityRow identityRows[] = {
    { "Master On/Off",           "MasterOnOff",           "power",   0,    1,    1, 1,    2, u, u, u },
    { "Master Pan",              "MasterPan",             "mp",   -100,  100,    0, 0,  201, u, u, { 10, 1 } },
    { "Level Pan On/Off",        "LevelPanOnOff",         "lpoo",    0,    1,    1, 1,    2, u, u, u },
    { "Level Pan Amt",           "LevelPanAmt",           "lpa",     0,  100,  100, 0,  101, u, u, { 10, 1 } },
    { "Level Pan Flip",          "LevelPanFlip",          "lpf",     0,    1,    0, 1,    2, u, u, u },
    { "Level Pan Mode",          "LevelPanMode",          "lpm",     0,    1,    0, 1,    2, u, u, u },
    { "Delay Pan On/Off",        "DelayPanOnOff",         "dpoo",    0,    1,    1, 1,    2, u, u, u },
    { "Delay Pan Amt",           "DelayPanAmt",           "dpa",     0,  100,    0, 0,  101, u, u, { 10, 1 } },
    { "Delay Pan Flip",          "DelayPanFlip",          "dpf",     0,    1,    0, 1,    2, u, u, u },
    { "Delay Pan Mult",          "DelayPanMult",          "dpm",     0,    5,    0, 1,    6, u, u, u },
    { "Spectral Pan On/Off",     "SpectralPanOnOff",      "spoo",    0,    1,    1, 1,    2, u, u, u },
    { "Spectral Pan Amt",        "SpectralPanAmt",        "spa",     0,  100,    0, 0,  101, u, u, { 10, 1 } },
    { "Spectral Pan Flip",       "SpectralPanFlip",       "spf",     0,    1,    0, 1,    2, u, u, u },
    { "Phase Pan On/Off",        "PhasePanOnOff",         "ppoo",    0,    1,    1, 1,    2, u, u, u },
    { "Phase Pan Amt",           "PhasePanAmt",           "ppa",     0,  100,    0, 0,  101, u, u, { 10, 1 } },
    { "Phase Pan Flip",          "PhasePanFlip",          "ppf",     0,    1,    0, 1,    2, u, u, u },
    { "Phase Pan Mult",          "PhasePanMult",          "ppm",     0,    1,    0, 1,    2, u, u, u },
    { "Left Trim",               "LeftTrim",              "lt",    -24,   12,    0, 0, 3601, { 1, 10 }, { 1, 100 }, u },
    { "Right Trim",              "RightTrim",             "rt",    -24,   12,    0, 0, 3601, { 1, 10 }, { 1, 100 }, u },
    { "Left Polarity",           "LeftPolarity",          "lph",     0,    1,    0, 1,    2, u, u, u },
    { "Right Polarity",          "RightPolarity",         "rph",     0,    1,    0, 1,    2, u, u, u },
    { "Flip L/R",                "FlipLR",                "flp",     0,    1,    0, 1,    2, u, u, u },
    { "Level Pan Law",           "LevelPanLaw",           "lpl",     0,    4,    2, 1,    5, u, u, u },
    { "Level Pan Vol Comp",      "LevelPanVolComp",       "lpvc",    0,    1,    1, 1,    2, u, u, u },
    { "Pan Glide Time",          "PanGlideTime",          "pgt",    10, 2500,  250, 0,  499, { 25, 1 }, { 5, 1 }, { 50, 1 } },
    { "Stereo Width",            "StereoWidth",           "sw",      0,  200,  100, 0,  201, { 10, 1 }, u, { 25, 1 } },
    { "Preprocess Input Gain",   "PreprocessInputGain",   "ppig",  -30,   30,    0, 0,  601, { 1, 2 }, { 1, 10 }, { 3, 1 } },
    { "Postprocess Output Gain", "PostprocessOutputGain", "ppog",  -30,   30,    0, 0,  601, { 1, 2 }, { 1, 10 }, { 3, 1 } },
};
// clang-format on

struct DisplayRow
{
    // Compared with the record's enum after a cast to int, so these numbers pin the enumerators'
    // values too; renumbering an enumerator used here fails the test.
    int displayKind;
    const char* unit; // null: no unit
    const char* format;
    // Position equals the plain value, which works because every row with texts has a range that
    // starts at 0: Delay Pan Mult at 3 is "8x". Continuous parameters have none.
    std::vector<std::string> valueStrings;
};

const std::vector<std::string> offOn { "Off", "On" };
const std::vector<std::string> panDirection { "L | R", "R | L" };
const std::vector<std::string> polarity { "Normal", "Inverted" };

// Runs parallel to identityRows, so both need the same change when a parameter is added or moved.
// Row 24, with kind 8 and "ms", belongs to Pan Glide Time.
const DisplayRow displayRows[] = {
    { 2, nullptr, "%1.0f", offOn },
    { 7, "%", "%1.0f", {} },
    { 2, nullptr, "%1.0f", offOn },
    { 1, "%", "%1.0f", {} },
    { 0, nullptr, "%1.0f", panDirection },
    { 0, nullptr, "%1.0f", { "Stereo", "Dual Mono" } },
    { 2, nullptr, "%1.0f", offOn },
    { 1, "%", "%1.0f", {} },
    { 0, nullptr, "%1.0f", panDirection },
    { 0, nullptr, "%1.0f", { "1x", "2x", "4x", "8x", "16x", "32x" } },
    { 2, nullptr, "%1.0f", offOn },
    { 1, "%", "%1.0f", {} },
    { 0, nullptr, "%1.0f", panDirection },
    { 2, nullptr, "%1.0f", offOn },
    { 1, "%", "%1.0f", {} },
    { 0, nullptr, "%1.0f", panDirection },
    { 0, nullptr, "%1.0f", { "1x", "2x" } },
    { 4, "dB", "%0.2f", {} },
    { 4, "dB", "%0.2f", {} },
    { 0, nullptr, "%1.0f", polarity },
    { 0, nullptr, "%1.0f", polarity },
    { 0, nullptr, "%1.0f", { "Left | Right", "Right | Left" } },
    { 0, nullptr, "%1.0f", { "Stereo Balancer", "-2.5 dB", "-3.0 dB", "-4.5 dB", "-6.0 dB" } },
    { 2, nullptr, "%1.0f", offOn },
    { 8, "ms", "%1.0f", {} },
    { 1, "%", "%1.0f", {} },
    { 4, nullptr, "+%0.1f", {} },
    { 4, nullptr, "+%0.1f", {} },
};

// Turns C strings into std::strings, so that comparing two lists compares characters and not
// addresses. No entry may be null, since a std::string cannot be built from a null pointer.
std::vector<std::string> texts (const std::vector<const char*>& pointers)
{
    return { pointers.begin(), pointers.end() };
}

std::vector<int32_t> rangeOf (int32_t first, int32_t last)
{
    std::vector<int32_t> values;
    for (int32_t i = first; i <= last; ++i)
        values.push_back (i);
    return values;
}

// Looks up which parameters a record disables at one plain value. Null means there is no rule for
// that value, which differs from a rule with an empty list. The pointer leads into the record's
// own map, so it is valid only while that record lives and the entry stays.
const std::vector<int32_t>* disabledAt (const KilnParameterInfo& record, float plain)
{
    const auto found = record.disables.find (plain);
    return found == record.disables.end() ? nullptr : &found->second;
}
} // namespace

TEST (KilnParameterTable, EveryRowHasItsNameIdentifierShortIdRangeDefaultAndSteps)
{
    // Stops the test on a wrong size, because the loop below reads 28 rows from the reference
    // table and from the record table.
    ASSERT_EQ (parameterInfoTable.size(), 28u);

    for (std::size_t i = 0; i < 28; ++i)
    {
        SCOPED_TRACE ("parameter " + std::to_string (i));
        const auto& row = identityRows[i];
        const auto& record = parameterInfoTable.at (i);

        EXPECT_EQ (record.index, static_cast<int32_t> (i));
        EXPECT_STREQ (record.name, row.name);
        EXPECT_STREQ (record.identifier, row.identifier);
        ASSERT_EQ (record.shortIds.size(), 1u);
        EXPECT_STREQ (record.shortIds[0], row.shortId);
        // Exact comparison suits these floats: the bounds and defaults are whole numbers that
        // float holds without rounding.
        EXPECT_EQ (record.minValue, row.minValue);
        EXPECT_EQ (record.maxValue, row.maxValue);
        EXPECT_EQ (record.defaultValue, row.defaultValue);
        EXPECT_EQ (record.valueKind, row.valueKind);
        EXPECT_EQ (record.valueCount, row.valueCount);
        EXPECT_EQ (record.normalStep, row.normal);
        EXPECT_EQ (record.fineStep, row.fine);
        EXPECT_EQ (record.coarseStep, row.coarse);
    }
}

TEST (KilnParameterTable, EveryRowHasItsDisplayKindUnitFormatAndValueTexts)
{
    for (std::size_t i = 0; i < 28; ++i)
    {
        SCOPED_TRACE ("parameter " + std::to_string (i));
        const auto& row = displayRows[i];
        const auto& record = parameterInfoTable.at (i);

        EXPECT_EQ (static_cast<int> (record.displayKind), row.displayKind);
        if (row.unit == nullptr)
            EXPECT_EQ (record.unit, nullptr);
        else
            EXPECT_STREQ (record.unit, row.unit);
        EXPECT_STREQ (record.format, row.format);
        EXPECT_EQ (texts (record.valueStrings), row.valueStrings);
        EXPECT_TRUE (record.translations.empty());
    }
}

// Builds the expected text from the name and each value text, for example "Left Polarity:
// Inverted". Where a parameter has no value texts the expected list is empty, so nameValueStrings
// must be empty too.
TEST (KilnParameterTable, NameValueTextsJoinNameAndValueTextExceptForTheTwoMults)
{
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        // Delay Pan Mult (9) and Phase Pan Mult (16) describe the multiplier in words where their
        // value texts say "1x" or "2x"; the literal lists after the loop cover them.
        if (record.index == 9 || record.index == 16)
            continue;

        std::vector<std::string> expected;
        for (const char* value : record.valueStrings)
            expected.push_back (std::string (record.name) + ": " + value);
        EXPECT_EQ (texts (record.nameValueStrings), expected);
    }

    EXPECT_EQ (texts (parameterInfoTable.at (9).nameValueStrings),
               (std::vector<std::string> { "Delay Pan Mult: Lifelike", "Delay Pan Mult: Less lifelike",
                                           "Delay Pan Mult: Even less lifelike", "Delay Pan Mult: Not very lifelike",
                                           "Delay Pan Mult: Definitely not lifelike", "Delay Pan Mult: Unrealistic" }));
    EXPECT_EQ (texts (parameterInfoTable.at (16).nameValueStrings),
               (std::vector<std::string> { "Phase Pan Mult: Mono compatible", "Phase Pan Mult: Not mono compatible" }));
}

TEST (KilnParameterTable, RowsAreConsistent)
{
    std::set<std::string> shortIds;
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        // insert reports false when the id is already in the set. A record without a short id
        // makes at (0) throw, which fails the test as well.
        EXPECT_TRUE (shortIds.insert (record.shortIds.at (0)).second) << "short id used twice";

        EXPECT_LT (record.minValue, record.maxValue);
        EXPECT_GE (record.defaultValue, record.minValue);
        EXPECT_LE (record.defaultValue, record.maxValue);

        // Continuous parameters count fine steps; discrete ones whole numbers.
        const float step = record.valueKind == 1 ? 1.0f : record.fineStep.value();
        // Both ends count, hence the + 1. Left Trim: (12 - -24) / 0.01 + 1 = 3601; Pan Glide Time:
        // (2500 - 10) / 5 + 1 = 499. The comparison allows a little rounding because 0.01 has no
        // exact float form.
        EXPECT_FLOAT_EQ (record.valueCount, (record.maxValue - record.minValue) / step + 1.0f);

        if (! record.valueStrings.empty())
        {
            EXPECT_EQ (record.valueKind, 1);
            EXPECT_EQ (record.valueStrings.size(), static_cast<std::size_t> (record.valueCount));
            EXPECT_EQ (record.nameValueStrings.size(), record.valueStrings.size());
        }
    }
}

TEST (KilnParameterTable, DefaultsShowTheDocumentedTexts)
{
    EXPECT_EQ (parameterInfoTable.at (3).defaultValue, 100.0f); // Level Pan Amt
    for (int amount : { 7, 11, 14 })
        EXPECT_EQ (parameterInfoTable.at (static_cast<std::size_t> (amount)).defaultValue, 0.0f);

    const auto& law = parameterInfoTable.at (22);
    EXPECT_STREQ (law.valueStrings.at (static_cast<std::size_t> (law.defaultValue)), "-3.0 dB");
}

TEST (KilnParameterTable, SwitchesDisableTheirControlsAtOff)
{
    const auto& master = parameterInfoTable.at (0);
    ASSERT_NE (disabledAt (master, 0.0f), nullptr);
    EXPECT_EQ (*disabledAt (master, 0.0f), rangeOf (1, 27));
    EXPECT_EQ (disabledAt (master, 1.0f), nullptr);
    // Holds the same 27 indices as the rule for 0 but in an order of its own. Vectors compare
    // element by element, so a sorted list would fail.
    EXPECT_EQ (master.disableTargets, (std::vector<int32_t> { 7, 8, 9, 6, 21, 19, 17, 3, 4, 22, 5, 2, 23, 1,
                                                              24, 14, 15, 16, 13, 27, 26, 20, 18, 11, 12, 10, 25 }));
    EXPECT_EQ (master.hidesSketchControls, (std::map<float, std::vector<int32_t>> { { 0.0f, { 4 } } }));
    EXPECT_EQ (master.sketchHideTargets, std::vector<int32_t> { 4 });

    // clang-format off
    const std::map<int, std::vector<int32_t>> methodSwitches {
        { 2, { 3, 4, 5 } }, { 6, { 7, 8, 9 } }, { 10, { 11, 12 } }, { 13, { 14, 15, 16 } }
    };
    // clang-format on
    for (const auto& [index, targets] : methodSwitches)
    {
        SCOPED_TRACE ("switch " + std::to_string (index));
        const auto& record = parameterInfoTable.at (static_cast<std::size_t> (index));
        // Comparing the whole map also proves that there is a rule for 0 only and none for 1.
        EXPECT_EQ (record.disables, (std::map<float, std::vector<int32_t>> { { 0.0f, targets } }));
        EXPECT_EQ (record.disableTargets, targets);
        EXPECT_TRUE (record.hidesSketchControls.empty());
    }

    for (const auto& record : parameterInfoTable)
    {
        if (record.index == 0 || methodSwitches.count (record.index) > 0)
            continue;
        SCOPED_TRACE (record.name);
        EXPECT_TRUE (record.disables.empty());
        EXPECT_TRUE (record.disableTargets.empty());
        EXPECT_TRUE (record.hidesSketchControls.empty());
        EXPECT_TRUE (record.sketchHideTargets.empty());
    }
}

TEST (KilnParameterTable, DisableRuleFindsItsKeyForSnappedValuesOfEitherZeroSign)
{
    // The editor snaps the normalised value and looks the plain value up by float equality.
    const auto& master = parameterInfoTable.at (0);
    EXPECT_NE (disabledAt (master, parameterFromNormalised (0, 0.0f)), nullptr);
    // The map orders its keys with <, under which -0.0 and 0.0 are equivalent, so one key at 0
    // serves both signs.
    EXPECT_NE (disabledAt (master, parameterFromNormalised (0, -0.0f)), nullptr);
    EXPECT_NE (disabledAt (master, -0.0f), nullptr);
    EXPECT_NE (disabledAt (master, parameterFromNormalised (0, 0.3f)), nullptr); // snaps to 0
    EXPECT_EQ (disabledAt (master, parameterFromNormalised (0, 0.7f)), nullptr); // snaps to 1
}

TEST (KilnParameterTable, ParameterSpecificMembers)
{
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        const int i = record.index;

        EXPECT_EQ (record.extraDecimalBelowTen, i == 1);
        EXPECT_EQ (record.versionHint, i <= 25 ? 0x030501 : 0x030C00);
        EXPECT_EQ (record.extraLayerIndex, (i >= 17 && i <= 25) ? 0 : -1);
        // By exclusion the labels are off for 0 to 3, 6, 7, 10, 11, 13, 14 and 23: the Off/On
        // switches, the four pan amounts and Master Pan.
        const bool popupLabels = i == 4 || i == 5 || i == 8 || i == 9 || i == 12 || (i >= 15 && i <= 22) || i >= 24;
        EXPECT_EQ (record.showsPopupLabels, popupLabels);
        EXPECT_EQ (record.layoutRules.empty(), i != 5);

        // Discrete parameters shown by name carry one flag for each value, all others none. The
        // check after it wants every flag false, so no value is excluded; it also passes on an
        // empty list.
        const bool hasExclusionFlags = record.valueKind == 1 && record.displayKind == KilnDisplayKind::namedValues;
        EXPECT_EQ (record.excludedValues.size(), hasExclusionFlags ? static_cast<std::size_t> (record.valueCount) : 0u);
        EXPECT_TRUE (std::none_of (record.excludedValues.begin(), record.excludedValues.end(), [] (bool b) { return b; }));

        if (i != 24)
        {
            EXPECT_TRUE (record.valueLabels.empty());
            EXPECT_EQ (record.tapScale, 0.0f);
            EXPECT_EQ (record.displayVariant, 0);
        }
    }

    const auto& glide = parameterInfoTable.at (24);
    ASSERT_EQ (glide.valueLabels.size(), 1u);
    EXPECT_EQ (glide.valueLabels[0].value, 10.0f);
    EXPECT_STREQ (glide.valueLabels[0].text, "Min");
    EXPECT_EQ (glide.tapScale, 1000.0f);
    EXPECT_EQ (glide.displayVariant, 3);

    const auto& rule = parameterInfoTable.at (5).layoutRules.at ({ 0, 1 });
    EXPECT_EQ (rule.mode, 0);
    EXPECT_EQ (rule.value.get(), 0.0f);
}

// Pins the resting state of members that no row uses. That state is not all zeros: rangePartner,
// rangeLeader, sketchId and linkFactor rest at -1, so a record filled with zeros would fail.
TEST (KilnParameterTable, NoParameterUsesLinksMirrorsRangePairsOrFrameworkOptions)
{
    for (const auto& record : parameterInfoTable)
    {
        SCOPED_TRACE (record.name);
        EXPECT_TRUE (record.linkedParameters.empty());
        EXPECT_TRUE (record.dspLinkedParameters.empty());
        EXPECT_EQ (record.rangePartner, -1);
        EXPECT_EQ (record.rangeLeader, -1);
        EXPECT_EQ (record.sketchId, -1);
        EXPECT_TRUE (record.linkMap.empty());
        EXPECT_FALSE (record.linkEnabled);
        EXPECT_TRUE (record.linkTargets.empty());
        EXPECT_FALSE (record.mirrorEnabled);
        EXPECT_EQ (record.linkInverted, 0);
        EXPECT_EQ (record.enableRule, 0);
        EXPECT_TRUE (record.valueShowsControls.empty());
        EXPECT_TRUE (record.valueHidesControls.empty());
        EXPECT_TRUE (record.coarseSnapValues.empty());
        EXPECT_TRUE (record.textEntryValues.empty());
        EXPECT_TRUE (record.textEntryPatterns.empty());
        EXPECT_FALSE (record.inverted);
        EXPECT_EQ (record.passiveControl, 0);
        EXPECT_EQ (record.momentary, 0);
        EXPECT_FALSE (record.noAnimation);
        EXPECT_TRUE (record.excludedRects.empty());
        EXPECT_EQ (record.forwardPreviousValue, 0);
        EXPECT_TRUE (record.availability.empty());
        EXPECT_EQ (record.linkFactor, -1.0f);
    }
}

TEST (KilnParameterTable, IndexAboveTheLastThrowsArrayAt)
{
    // 28 is the first index past the end. The last value is -1 converted to std::size_t, the
    // largest number of that type, so a negative index that has been cast is caught by the same
    // upper bound.
    for (std::size_t index : { std::size_t { 28 }, std::size_t { 1000 }, static_cast<std::size_t> (-1) })
    {
        try
        {
            (void) parameterInfoTable.at (index);
            ADD_FAILURE() << "no exception for index " << index;
        }
        catch (const std::out_of_range& e)
        {
            EXPECT_STREQ (e.what(), "array::at");
        }
    }
    // This table's operator[] is expected to check its index just as at does. Code may rely on the
    // exception, so a container with an unchecked operator[] cannot take its place.
    EXPECT_THROW ((void) parameterInfoTable[28], std::out_of_range);
    EXPECT_NO_THROW ((void) parameterInfoTable.at (27));
}

TEST (KilnParameterTable, CopiesShareTextsAndOwnTheirContainers)
{
    const auto& original = parameterInfoTable.at (0);
    {
        KilnParameterInfo copy = original;
        // Compares addresses, not characters, as both sides are pointers to C strings. The lists
        // of texts on the next line are compared by address too.
        EXPECT_EQ (copy.name, original.name); // same static text
        EXPECT_EQ (copy.valueStrings, original.valueStrings);
        EXPECT_EQ (copy.disables, original.disables);

        // Changes the copy's containers and then lets its scope end, so the checks after the block
        // would notice shared storage as well as storage released by the copy's destructor.
        copy.disables.clear();
        copy.valueStrings.push_back ("Maybe");
    }
    EXPECT_EQ (original.disables.at (0.0f).size(), 27u);
    EXPECT_EQ (original.valueStrings.size(), 2u);
}
