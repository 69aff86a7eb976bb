/*
 * Holds the product's fixed data besides the parameter records and hands it out through one
 * shared, read-only instance. buildPluginInfo() fills the object from the constant `ranges` table,
 * from helpers that make the sketch and button maps, and from literals. get() keeps it in a
 * function-local static, which a namespace-scope reference triggers at load time. The keyed
 * accessors share lookUp(), so an absent key throws. Positions, indices and version texts recur
 * across the literals, so related values have to be edited together.
 */
#include "product/KilnPluginInfo.h"

#include "product/KilnLanguage.h"

#include <stdexcept>

namespace
{
using Step = KilnParameterInfo::Step;

constexpr Step one { 1, 1 };

/** A range record with only the plain flags (none set). */
constexpr KilnParameterRange range (int32_t index, const char* shortId, float lo, float hi, float def,
                                    Step fine = one, Step coarse = one, Step normal = one)
{
    KilnParameterRange r;
    r.index = index;
    r.minValue = lo;
    r.maxValue = hi;
    r.defaultValue = def;
    // The arguments arrive as fine, coarse, normal, unlike the normal, fine, coarse columns of the
    // parameter table: Left Trim is { 1, 100 }, one, { 1, 10 } here.
    r.fineStep = fine;
    r.coarseStep = coarse;
    r.normalStep = normal;
    // Not positive, so the snapping bounds stay the full range.
    r.rangeDivisor = -1.0f;
    r.shortId = shortId;
    return r;
}

// Changes a copy and returns it, so it can wrap a range() call inside the constant table.
constexpr KilnParameterRange withExtraDecimalBelowTen (KilnParameterRange r)
{
    r.extraDecimalBelowTen = true;
    return r;
}

constexpr KilnParameterRange withScaledStepsExceptFine (KilnParameterRange r)
{
    // The fine step stays out of the scaling, so Pan Glide Time keeps rounding to 5 up to its
    // maximum of 2500 while the two larger steps grow.
    r.scaleStepsExceptFine = true;
    r.tenthBelowOneAlt = true;
    return r;
}

constexpr Step ten { 10, 1 };

// clang-format off
constexpr std::array<KilnParameterRange, kilnNumParameters> ranges { {
    range (0,  "power",  0.0f,    1.0f,    1.0f),
    withExtraDecimalBelowTen (range (1, "mp", -100.0f, 100.0f, 0.0f, one, ten, one)),
    range (2,  "lpoo",   0.0f,    1.0f,    1.0f),
    range (3,  "lpa",    0.0f,    100.0f,  100.0f, one, ten, one),
    range (4,  "lpf",    0.0f,    1.0f,    0.0f),
    range (5,  "lpm",    0.0f,    1.0f,    0.0f),
    range (6,  "dpoo",   0.0f,    1.0f,    1.0f),
    range (7,  "dpa",    0.0f,    100.0f,  0.0f,   one, ten, one),
    range (8,  "dpf",    0.0f,    1.0f,    0.0f),
    range (9,  "dpm",    0.0f,    5.0f,    0.0f),
    range (10, "spoo",   0.0f,    1.0f,    1.0f),
    range (11, "spa",    0.0f,    100.0f,  0.0f,   one, ten, one),
    range (12, "spf",    0.0f,    1.0f,    0.0f),
    range (13, "ppoo",   0.0f,    1.0f,    1.0f),
    range (14, "ppa",    0.0f,    100.0f,  0.0f,   one, ten, one),
    range (15, "ppf",    0.0f,    1.0f,    0.0f),
    range (16, "ppm",    0.0f,    1.0f,    0.0f),
    range (17, "lt",    -24.0f,   12.0f,   0.0f,   { 1, 100 }, one, { 1, 10 }),
    range (18, "rt",    -24.0f,   12.0f,   0.0f,   { 1, 100 }, one, { 1, 10 }),
    range (19, "lph",    0.0f,    1.0f,    0.0f),
    range (20, "rph",    0.0f,    1.0f,    0.0f),
    range (21, "flp",    0.0f,    1.0f,    0.0f),
    range (22, "lpl",    0.0f,    4.0f,    2.0f),
    range (23, "lpvc",   0.0f,    1.0f,    1.0f),
    withScaledStepsExceptFine (range (24, "pgt", 10.0f, 2500.0f, 250.0f, { 5, 1 }, { 50, 1 }, { 25, 1 })),
    range (25, "sw",     0.0f,    200.0f,  100.0f, one, { 25, 1 }, ten),
    range (26, "ppig",  -30.0f,   30.0f,   0.0f,   { 1, 10 }, { 3, 1 }, { 1, 2 }),
    range (27, "ppog",  -30.0f,   30.0f,   0.0f,   { 1, 10 }, { 3, 1 }, { 1, 2 }),
} };
// clang-format on

std::map<int32_t, KilnSketchInfo> makeSketchInfos()
{
    constexpr auto purple = KilnColourRGB::fromBytes (71, 60, 138);
    constexpr auto lilac = KilnColourRGB::fromBytes (169, 162, 215);
    constexpr auto white = KilnColourRGB::fromBytes (255, 255, 255);

    // The same index fills the followed and the reported parameter, here the method's amount. The
    // four areas adjoin and fill the main area's width: 97 + 3 * 98 = 391.
    const auto indicator = [&] (int32_t id, const char* name, const char* identifier, KilnRectF bounds,
                                int32_t parameter) {
        KilnSketchInfo info;
        info.id = id;
        info.parameter = parameter;
        info.name = name;
        info.identifier = identifier;
        info.bounds = bounds;
        info.colourLight = purple;
        info.colourDark = lilac;
        info.shownParameter = parameter;
        return info;
    };

    KilnSketchInfo sidebar;
    // The master switch's rule in KilnParameterTable.cpp refers to this area by the same number.
    sidebar.id = 4;
    sidebar.name = "Sidebar";
    sidebar.identifier = "Sidebar";
    sidebar.bounds = { 395, 64, 54, 54 };
    sidebar.layerFlag = true;
    sidebar.colourLight = white;
    sidebar.colourDark = white;
    sidebar.placement = 1;
    // The area follows no parameter, yet it reports Master On/Off, the switch that hides it at
    // "Off".
    sidebar.shownParameter = 0;

    // The id is written twice in the indicator rows, as key and as argument, and both must match.
    return {
        { 0, indicator (0, "Level Indicator", "LevelIndicator", { 0, 116, 97, 198 }, 3) },
        { 1, indicator (1, "Delay Indicator", "DelayIndicator", { 97, 116, 98, 198 }, 7) },
        { 2, indicator (2, "Spectral Indicator", "SpectralIndicator", { 195, 116, 98, 198 }, 11) },
        { 3, indicator (3, "Phase Indicator", "PhaseIndicator", { 293, 116, 98, 198 }, 14) },
        { 4, sidebar },
    };
}

// Bounds are editor pixels, not offsets within a toolbar, so a button's place must fit the strip
// its last column names: Undo starts at y 350, the top of the main toolbar, and the bottom row at
// y 380. Moving a bar in buildPluginInfo() means moving its buttons here.
std::map<ForgeTaskButtonId, KilnTaskButtonInfo> makeTaskButtonLayout()
{
    using Id = ForgeTaskButtonId;
    // clang-format off
    const KilnTaskButtonInfo buttons[] = {
        { Id::AdvancedControls,   { 402, 280,  40, 40 }, 26, 0 },
        { Id::ShowPluginOptions,  { 395, 362,  54, 38 }, 46, 0 },
        { Id::GetCurrentSettings, { 391,   0,  62, 62 }, 62, 0 },
        { Id::Undo,               {   5, 350,  25, 30 }, 13, 1 },
        { Id::Redo,               {  30, 350,  25, 30 }, 13, 1 },
        { Id::PrevPreset,         {  60, 350,  25, 30 }, 15, 1 },
        { Id::Presets,            {  85, 350, 217, 30 }, 13, 1 },
        { Id::NextPreset,         { 302, 350,  25, 30 }, 15, 1 },
        { Id::ToggleA,            { 331, 353,  21, 24 }, 15, 1 },
        { Id::CopyAB,             { 352, 353,  14, 24 }, 15, 1 },
        { Id::ToggleB,            { 366, 353,  21, 24 }, 15, 1 },
        { Id::Preferences,        {  86, 380,  19, 22 }, 14, 2 },
        { Id::Diagnostics,        { 105, 380,  19, 22 }, 14, 2 },
        { Id::Manual,             { 124, 380,  19, 22 }, 14, 2 },
        { Id::Language,           { 162, 380,  19, 22 }, 14, 2 },
        { Id::SettingsURL,        { 143, 380,  19, 22 }, 14, 2 },
        { Id::ZoomIn,             { 363, 380,  24, 22 }, 14, 2 },
        { Id::ZoomOut,            { 339, 380,  24, 22 }, 14, 2 },
        { Id::MidiLearn,          { 181, 380,  19, 22 }, 14, 2 },
    };
    // clang-format on

    std::map<Id, KilnTaskButtonInfo> layout;
    // The key comes from the button itself, so key and id cannot differ. emplace() keeps the first
    // of two equal ids, so a duplicate row would be dropped without an error.
    for (const auto& button : buttons)
        layout.emplace (button.id, button);
    return layout;
}

// Keeps the order of the arguments, which matters for both lists made with it.
std::vector<int32_t> languageIds (std::initializer_list<KilnLanguage::Language> languages)
{
    std::vector<int32_t> ids;
    for (auto language : languages)
        ids.push_back (static_cast<int32_t> (language));
    return ids;
}

KilnPluginInfo buildPluginInfo()
{
    using L = KilnLanguage::Language;

    KilnPluginInfo info;
    info.parameterRanges = ranges;
    info.languageOrder = languageIds ({ L::English, L::Spanish, L::Portuguese, L::French, L::Italian, L::Korean,
                                        L::Japanese, L::Arabic, L::Hebrew, L::ChineseSimplified,
                                        L::ChineseTraditional, L::Asemic, L::None });
    // Index 0 is mono, 1 stereo; -1 stands for no layout.
    info.channelCountForLayout = { { -1, -1 }, { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 4 }, { 4, 4 }, { 5, 5 }, { 6, 6 }, { 7, 8 }, { 8, 10 }, { 9, 6 }, { 10, 7 }, { 11, 7 }, { 12, 7 }, { 13, 9 }, { 14, 11 }, { 15, 13 }, { 16, 8 }, { 17, 8 }, { 18, 10 }, { 19, 12 }, { 20, 14 }, { 21, 13 }, { 22, 15 }, { 23, 14 }, { 24, 16 } };
    info.sketchInfos = makeSketchInfos();
    // The areas tile the editor: 350 + 30 + 22 gives the height of 402, the sidebar starts at 391
    // where the main area ends, and the advanced pane starts at 391 + 62 = 453. The preset browser
    // has the main area's exact bounds.
    info.mainAreaBounds = { 0, 0, 391, 350 };
    info.advancedPaneBounds = { 453, 0, 256, 402 };
    info.sidebarBounds = { 391, 0, 62, 402 };
    info.presetBrowserBounds = { 0, 0, 391, 350 };
    info.mainToolbarBounds = { 0, 350, 391, 30 };
    info.bottomBarBounds = { 0, 380, 391, 22 };
    info.taskButtonLayout = makeTaskButtonLayout();
    // Holds each index from 0 to 27 once. The master switch follows the method controls, and
    // Stereo Width (25) precedes Level Pan Law (22). Being a vector, it does not fail to compile
    // when a new parameter is left out.
    info.focusSequence = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
                           15, 16, 0, 17, 18, 19, 20, 21, 25, 22, 23, 24, 26, 27 };
    // Ten of the thirteen ids in `languageOrder`, without Hebrew, Asemic and None; Arabic also
    // sits earlier here.
    info.offeredLanguages = languageIds ({ L::English, L::Spanish, L::Portuguese, L::French, L::Italian,
                                           L::Arabic, L::Korean, L::Japanese, L::ChineseSimplified,
                                           L::ChineseTraditional });
    info.hudLayout = {};
    info.productCode = "RQ4M";
    info.productUrl = SWIVEL_PRODUCT_URL;
    // Reads `productUrl`, so that field must be set first. The path ends in the first two parts of
    // the version.
    info.manualUrl = info.productUrl + "/manual/3.15";
    // The std::string wrapper makes + join text; two plain character pointers cannot be added.
    info.copyPasteHelpUrl = std::string (SWIVEL_MAKER_URL) + "/faq#copypaste";
    info.productName = "Swivel";
    // The same version is spelled out in the two installed file paths and shortened in the manual
    // address, so raising it means editing all four.
    info.versionString = "3.15.0";
    info.textFontPath = "/opt/lyrmont/assets/textv.1";
    info.variableFontPath = "/opt/lyrmont/assets/text2v.1";
    info.translationsPath = "/opt/lyrmont/v3.15.0/0417_i18n.gz";
    info.factoryPresetsPath = "/opt/lyrmont/v3.15.0/0417_ForgePresets.json";
    info.userPresetsFileName = "LyrUserPresets.json";
    info.makerFolderName = "lyrmont";
    info.productSlugs = { "swivel" };
    // Lengths fall from 12 to 1, so the first name that fits a limit is also the longest that
    // does; a limit of 5 characters lands on the fourth.
    info.alternateDisplayNames = { "Lyr Swivel 3", "Swivel 3", "Swvl 3", "Swv 3", "Sw 3", "Sw3", "Sw", "S" };
    // The "uuid" of the default entry of the factory preset file.
    info.defaultPresetUuid = "3f6c2a1e-8b4d-4c7a-9e21-5d0b7a41c9e3";
    // Also the prefix of the translations and factory preset file names.
    info.productNumber = "0417";
    return info;
}

// Uses find() so that the exception text is fixed here; the wording of std::map::at() differs
// between standard libraries. The returned reference points into the map.
template <typename Map, typename Key>
const typename Map::mapped_type& lookUp (const Map& map, const Key& key)
{
    const auto found = map.find (key);
    if (found == map.end())
        throw std::out_of_range ("map::at:  key not found");
    return found->second;
}

// Build the information while the plug-in loads, so that no reader pays for it later.
[[maybe_unused]] const auto& infoBuiltAtLoad = KilnPluginInfo::get();
} // namespace

const KilnPluginInfo& KilnPluginInfo::get()
{
    // Built once even when several threads ask at the same moment. If building throws, the next
    // call tries again.
    static const KilnPluginInfo info = buildPluginInfo();
    return info;
}

const KilnSketchInfo& KilnPluginInfo::sketchInfo (int32_t key) const
{
    return lookUp (sketchInfos, key);
}

const KilnTaskButtonInfo& KilnPluginInfo::taskButton (ForgeTaskButtonId id) const
{
    return lookUp (taskButtonLayout, id);
}

// -1 is a key of its own and returns -1, so a caller with no layout gets that value instead of an
// exception; 25 throws.
int32_t KilnPluginInfo::channelCount (int32_t layoutIndex) const
{
    return lookUp (channelCountForLayout, layoutIndex);
}

const KilnSketchInfo& getSketchAreaInfo (int32_t key)
{
    return KilnPluginInfo::get().sketchInfo (key);
}
