/*
 * Builds the one shared array of parameter records from constant tables. The index joins
 * everything: makeRecord() reads the same position in `identities` and `displays`, then adds value
 * texts and index-based flags. buildRecords() does this for positions 0 to 27 and lets later
 * passes write rules and special cases into the finished records. The result lives in a
 * function-local static behind records(), which at() and the header's iterators go through, and a
 * namespace-scope reference forces the build at load time. Moving a row therefore means moving it
 * in both tables and adjusting the literal indices in the functions.
 */
#include "product/KilnParameterTable.h"

#include "core/types/KilnCheckedRow.h"
#include "product/KilnParameterLayout.h"

// clang-format off
namespace
{
using Step = KilnParameterInfo::Step;

/** Identity, range and steps of one parameter. */
struct Identity
{
    // The three texts are string literals, so the pointers copied into the records stay valid for
    // the whole run.
    const char* name;
    const char* identifier;
    const char* shortId;
    float minValue;
    float maxValue;
    float defaultValue;
    // 1 in the rows whose values textsFor() names one by one, 0 in the rows that move through a
    // numeric range.
    int32_t valueKind;
    // Number of positions at the fine step, both ends included: (max - min) / fine + 1. Left Trim
    // spans 36 in steps of 1/100, giving 3601; Pan Glide Time spans 2490 in steps of 5, giving
    // 499. Nothing here derives it, so a changed bound or fine step means recomputing it by hand.
    float valueCount;
    // Steps are numerator and denominator, so { 1, 10 } is a tenth. The order here is normal,
    // fine, coarse, while KilnParameterRange has fine, coarse, normal; all three share one type,
    // so swapped columns would still compile.
    Step normalStep;
    Step fineStep;
    Step coarseStep;
};

constexpr Step one { 1, 1 };

// The row position is the parameter index. A surplus row fails to compile, but a missing one does
// not: the array would end in a zeroed entry with null names and an empty range. Short ids,
// bounds, defaults and steps are repeated in the `ranges` table of KilnPluginInfo.cpp, and the two
// must change together.
constexpr std::array<Identity, kilnNumParameters> identities { {
    { "Master On/Off",           "MasterOnOff",           "power", 0.0f,    1.0f,    1.0f,   1, 2.0f,    one,        one,         one },
    { "Master Pan",              "MasterPan",             "mp",   -100.0f,  100.0f,  0.0f,   0, 201.0f,  one,        one,         { 10, 1 } },
    { "Level Pan On/Off",        "LevelPanOnOff",         "lpoo",  0.0f,    1.0f,    1.0f,   1, 2.0f,    one,        one,         one },
    { "Level Pan Amt",           "LevelPanAmt",           "lpa",   0.0f,    100.0f,  100.0f, 0, 101.0f,  one,        one,         { 10, 1 } },
    { "Level Pan Flip",          "LevelPanFlip",          "lpf",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Level Pan Mode",          "LevelPanMode",          "lpm",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Delay Pan On/Off",        "DelayPanOnOff",         "dpoo",  0.0f,    1.0f,    1.0f,   1, 2.0f,    one,        one,         one },
    { "Delay Pan Amt",           "DelayPanAmt",           "dpa",   0.0f,    100.0f,  0.0f,   0, 101.0f,  one,        one,         { 10, 1 } },
    { "Delay Pan Flip",          "DelayPanFlip",          "dpf",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Delay Pan Mult",          "DelayPanMult",          "dpm",   0.0f,    5.0f,    0.0f,   1, 6.0f,    one,        one,         one },
    { "Spectral Pan On/Off",     "SpectralPanOnOff",      "spoo",  0.0f,    1.0f,    1.0f,   1, 2.0f,    one,        one,         one },
    { "Spectral Pan Amt",        "SpectralPanAmt",        "spa",   0.0f,    100.0f,  0.0f,   0, 101.0f,  one,        one,         { 10, 1 } },
    { "Spectral Pan Flip",       "SpectralPanFlip",       "spf",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Phase Pan On/Off",        "PhasePanOnOff",         "ppoo",  0.0f,    1.0f,    1.0f,   1, 2.0f,    one,        one,         one },
    { "Phase Pan Amt",           "PhasePanAmt",           "ppa",   0.0f,    100.0f,  0.0f,   0, 101.0f,  one,        one,         { 10, 1 } },
    { "Phase Pan Flip",          "PhasePanFlip",          "ppf",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Phase Pan Mult",          "PhasePanMult",          "ppm",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Left Trim",               "LeftTrim",              "lt",   -24.0f,   12.0f,   0.0f,   0, 3601.0f, { 1, 10 },  { 1, 100 },  one },
    { "Right Trim",              "RightTrim",             "rt",   -24.0f,   12.0f,   0.0f,   0, 3601.0f, { 1, 10 },  { 1, 100 },  one },
    { "Left Polarity",           "LeftPolarity",          "lph",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Right Polarity",          "RightPolarity",         "rph",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Flip L/R",                "FlipLR",                "flp",   0.0f,    1.0f,    0.0f,   1, 2.0f,    one,        one,         one },
    { "Level Pan Law",           "LevelPanLaw",           "lpl",   0.0f,    4.0f,    2.0f,   1, 5.0f,    one,        one,         one },
    { "Level Pan Vol Comp",      "LevelPanVolComp",       "lpvc",  0.0f,    1.0f,    1.0f,   1, 2.0f,    one,        one,         one },
    { "Pan Glide Time",          "PanGlideTime",          "pgt",   10.0f,   2500.0f, 250.0f, 0, 499.0f,  { 25, 1 },  { 5, 1 },    { 50, 1 } },
    { "Stereo Width",            "StereoWidth",           "sw",    0.0f,    200.0f,  100.0f, 0, 201.0f,  { 10, 1 },  one,         { 25, 1 } },
    { "Preprocess Input Gain",   "PreprocessInputGain",   "ppig", -30.0f,   30.0f,   0.0f,   0, 601.0f,  { 1, 2 },   { 1, 10 },   { 3, 1 } },
    { "Postprocess Output Gain", "PostprocessOutputGain", "ppog", -30.0f,   30.0f,   0.0f,   0, 601.0f,  { 1, 2 },   { 1, 10 },   { 3, 1 } },
} };

/** How a value is shown. A null unit shows none. */
struct Display
{
    KilnDisplayKind displayKind;
    const char* unit;
    // Pattern for the number alone; the unit is kept apart from it.
    const char* format;
};

constexpr Display onOff { KilnDisplayKind::onOff, nullptr, "%1.0f" };
constexpr Display named { KilnDisplayKind::namedValues, nullptr, "%1.0f" };
constexpr Display percent { KilnDisplayKind::percent, "%", "%1.0f" };
// Two decimals match the trims' fine step of 1/100; with one, 0.01 and 0.02 would both read 0.0.
constexpr Display decibels { KilnDisplayKind::decibels, "dB", "%0.2f" };
constexpr Display signedGain { KilnDisplayKind::decibels, nullptr, "+%0.1f" };

// Runs parallel to `identities`, ten entries to a line, so the second line starts at index 10 and
// the third at 20; the milliseconds entry is index 24, Pan Glide Time.
constexpr std::array<Display, kilnNumParameters> displays { {
    onOff, { KilnDisplayKind::pan, "%", "%1.0f" }, onOff, percent, named, named, onOff, percent, named, named,
    onOff, percent, named, onOff, percent, named, named, decibels, decibels, named,
    named, named, named, onOff, { KilnDisplayKind::milliseconds, "ms", "%1.0f" }, percent, signedGain, signedGain,
} };

struct Texts
{
    // The position in the list is the plain value, so the length must equal the row's valueCount.
    std::vector<const char*> values;
    std::vector<const char*> nameAndValues;
};

/** Value texts by integer value, and the same prefixed with the display name.
    Every text is a static literal: records hand them out by pointer. */
Texts textsFor (int index)
{
    // The cases cover the rows with valueKind 1. The numeric rows reach the default and get two
    // empty lists.
    switch (index)
    {
        case KilnParam::MasterOnOff: return { { "Off", "On" }, { "Master On/Off: Off", "Master On/Off: On" } };
        case KilnParam::LevelPanOnOff: return { { "Off", "On" }, { "Level Pan On/Off: Off", "Level Pan On/Off: On" } };
        case KilnParam::LevelPanFlip: return { { "L | R", "R | L" }, { "Level Pan Flip: L | R", "Level Pan Flip: R | L" } };
        case KilnParam::LevelPanMode: return { { "Stereo", "Dual Mono" }, { "Level Pan Mode: Stereo", "Level Pan Mode: Dual Mono" } };
        case KilnParam::DelayPanOnOff: return { { "Off", "On" }, { "Delay Pan On/Off: Off", "Delay Pan On/Off: On" } };
        case KilnParam::DelayPanFlip: return { { "L | R", "R | L" }, { "Delay Pan Flip: L | R", "Delay Pan Flip: R | L" } };
        // The factor is two to the power of the plain value: 2 shows "4x" and 5 shows "32x". The
        // second list uses words of its own, so it cannot be made by prefixing the first, but it
        // needs the same six entries in the same order.
        case KilnParam::DelayPanMult:
            return { { "1x", "2x", "4x", "8x", "16x", "32x" },
                     { "Delay Pan Mult: Lifelike", "Delay Pan Mult: Less lifelike",
                       "Delay Pan Mult: Even less lifelike", "Delay Pan Mult: Not very lifelike",
                       "Delay Pan Mult: Definitely not lifelike", "Delay Pan Mult: Unrealistic" } };
        case KilnParam::SpectralPanOnOff: return { { "Off", "On" }, { "Spectral Pan On/Off: Off", "Spectral Pan On/Off: On" } };
        case KilnParam::SpectralPanFlip: return { { "L | R", "R | L" }, { "Spectral Pan Flip: L | R", "Spectral Pan Flip: R | L" } };
        case KilnParam::PhasePanOnOff: return { { "Off", "On" }, { "Phase Pan On/Off: Off", "Phase Pan On/Off: On" } };
        case KilnParam::PhasePanFlip: return { { "L | R", "R | L" }, { "Phase Pan Flip: L | R", "Phase Pan Flip: R | L" } };
        case KilnParam::PhasePanMult:
            return { { "1x", "2x" },
                     { "Phase Pan Mult: Mono compatible", "Phase Pan Mult: Not mono compatible" } };
        case KilnParam::LeftPolarity: return { { "Normal", "Inverted" }, { "Left Polarity: Normal", "Left Polarity: Inverted" } };
        case KilnParam::RightPolarity: return { { "Normal", "Inverted" }, { "Right Polarity: Normal", "Right Polarity: Inverted" } };
        case KilnParam::FlipLR: return { { "Left | Right", "Right | Left" }, { "Flip L/R: Left | Right", "Flip L/R: Right | Left" } };
        // The row's default of 2 selects the third text, -3.0 dB; a law inserted ahead of it would
        // shift the default to a different one.
        case KilnParam::LevelPanLaw:
            return { { "Stereo Balancer", "-2.5 dB", "-3.0 dB", "-4.5 dB", "-6.0 dB" },
                     { "Level Pan Law: Stereo Balancer", "Level Pan Law: -2.5 dB", "Level Pan Law: -3.0 dB",
                       "Level Pan Law: -4.5 dB", "Level Pan Law: -6.0 dB" } };
        case KilnParam::LevelPanVolComp: return { { "Off", "On" }, { "Level Pan Vol Comp: Off", "Level Pan Vol Comp: On" } };
        default: return {};
    }
}

/** Stepped parameters with value texts that are not on/off switches keep one
    (clear) exclusion flag per value. */
bool hasExclusionFlags (int index)
{
    // These are the same eleven parameters that `displays` marks as `named`, so a new named
    // parameter needs an entry here as well.
    switch (index)
    {
        case KilnParam::LevelPanFlip: case KilnParam::LevelPanMode: case KilnParam::DelayPanFlip: case KilnParam::DelayPanMult: case KilnParam::SpectralPanFlip: case KilnParam::PhasePanFlip: case KilnParam::PhasePanMult: case KilnParam::LeftPolarity: case KilnParam::RightPolarity: case KilnParam::FlipLR: case KilnParam::LevelPanLaw:
            return true;
        default:
            return false;
    }
}

/** Parameters whose choice menu shows drawn labels. */
bool showsPopupLabels (int index)
{
    // Bare indices, so they must follow a change in the row order. Left out are the on/off
    // switches, Master Pan and the four method amounts; the span 15 to 22 takes in the two trims.
    return index == 4 || index == 5 || index == 8 || index == 9 || index == 12
           || (index >= 15 && index <= 22) || index >= 24;
}

// Gathers what the tables and helpers hold about one parameter. The index is used unchecked and
// must lie in 0 to 27, which the loop in buildRecords() ensures. Rules that link parameters are
// left to the later passes.
KilnParameterInfo makeRecord (int index)
{
    const auto& id = identities[static_cast<std::size_t> (index)];
    const auto& display = displays[static_cast<std::size_t> (index)];

    KilnParameterInfo record;
    record.index = index;
    record.defaultValue = id.defaultValue;
    record.minValue = id.minValue;
    record.maxValue = id.maxValue;
    record.normalStep = id.normalStep;
    record.fineStep = id.fineStep;
    record.coarseStep = id.coarseStep;
    record.name = id.name;
    record.identifier = id.identifier;
    record.shortIds = { id.shortId };
    record.displayKind = display.displayKind;
    record.valueKind = id.valueKind;

    auto texts = textsFor (index);
    record.valueStrings = std::move (texts.values);
    record.nameValueStrings = std::move (texts.nameAndValues);
    record.unit = display.unit;
    record.format = display.format;
    record.valueCount = id.valueCount;

    // One cleared flag per value: Level Pan Law gets five, Level Pan Flip two.
    if (hasExclusionFlags (index))
        record.excludedValues.assign (static_cast<std::size_t> (id.valueCount), false);

    // Covers the block from Left Trim (17) to Stereo Width (25); the others get -1.
    record.extraLayerIndex = (index >= 17 && index <= 25) ? 0 : -1;
    record.showsPopupLabels = showsPopupLabels (index);
    // The input and output gains, 26 and 27, carry a higher hint than the 26 parameters before
    // them.
    record.versionHint = index <= 25 ? 0x030501 : 0x030C00;
    return record;
}

/** A switch that, at "Off" (plain 0), disables `targets`. */
void addSwitchRule (KilnParameterInfo& record, std::vector<int32_t> targets, std::vector<int32_t> storedOrder)
{
    // The key is the plain value that triggers the rule. Both lists are assigned, not appended, so
    // a second call for the same record would replace its first rule. `storedOrder` has to hold
    // the same indices as `targets`; only the order may differ.
    record.disables[0.0f] = std::move (targets);
    record.disableTargets = std::move (storedOrder);
}

void addDependencyRules (KilnParameterTable::Records& records)
{
    // This list grows with kilnNumParameters, but the hand-written order passed along with it does
    // not. That order names 1 to 27 once each, so a new parameter has to be added there too.
    std::vector<int32_t> allButMaster;
    for (int32_t i = 1; i < static_cast<int32_t> (kilnNumParameters); ++i)
        allButMaster.push_back (i);

    // The master switch greys out every other control and hides the goniometer
    // (sketch control 4).
    addSwitchRule (records[0], allButMaster,
                   { 7, 8, 9, 6, 21, 19, 17, 3, 4, 22, 5, 2, 23, 1, 24, 14, 15, 16, 13, 27, 26, 20, 18, 11, 12, 10, 25 });
    // 4 is the sidebar's key in makeSketchInfos(); renumbering that area would leave this rule
    // pointing elsewhere.
    records[0].hidesSketchControls[0.0f] = { 4 };
    records[0].sketchHideTargets = { 4 };

    // Each method's switch greys out its amount and options.
    addSwitchRule (records[2], { 3, 4, 5 }, { 3, 4, 5 });
    addSwitchRule (records[6], { 7, 8, 9 }, { 7, 8, 9 });
    // Two targets, because Spectral Pan has no multiplier.
    addSwitchRule (records[10], { 11, 12 }, { 11, 12 });
    addSwitchRule (records[13], { 14, 15, 16 }, { 14, 15, 16 });
}

void addParameterSpecifics (KilnParameterTable::Records& records)
{
    // The range record of index 1 carries the same flag, and the two must agree. With it, values
    // below magnitude 10 resolve to a tenth of the fine step: 5.3 is kept, while 25.3 rounds to
    // 25.
    records[1].extraDecimalBelowTen = true;

    // A mono-in, stereo-out instance fixes Level Pan Mode to "Stereo".
    records[5].layoutRules[{ 0, 1 }] = { 0, LYRChecked<float> (0.0f) };

    auto& glide = records[24];
    // The labelled value is the row's minimum of 10, so the two must change together.
    glide.valueLabels = { { 10.0f, "Min" } };
    // An interval of 0.5 gives 500; the range ends at 2500, which is 2.5 seconds.
    glide.tapScale = 1000.0f; // tap intervals in seconds become milliseconds
    glide.displayVariant = 3;
}

// The loop must come first, because each assignment replaces a whole record and would wipe what
// the passes add. The first two passes write different fields, so their order does not matter
// between themselves. The layout step receives records that already hold their rules.
KilnParameterTable::Records buildRecords()
{
    KilnParameterTable::Records records;
    for (int i = 0; i < static_cast<int> (kilnNumParameters); ++i)
        records[static_cast<std::size_t> (i)] = makeRecord (i);

    addParameterSpecifics (records);
    addDependencyRules (records);
    applyParameterLayout (records);
    return records;
}

// Build the table while the plug-in loads, so that no reader (the audio thread
// included) pays for it later.
[[maybe_unused]] const auto& tableBuiltAtLoad = KilnParameterTable::records();
} // namespace

const KilnParameterTable::Records& KilnParameterTable::records()
{
    // The language guarantees that one thread builds the table while others wait, and that callers
    // running during static initialisation get a complete one. The source tables are constexpr, so
    // they are ready even then.
    static const Records table = buildRecords();
    return table;
}

// The header's operator[] forwards here, so both are checked; the iterators do not pass through
// this function.
const KilnParameterInfo& KilnParameterTable::at (std::size_t index) const
{
    return kilnCheckedRow (records(), index);
}
// clang-format on
