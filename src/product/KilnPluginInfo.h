#pragma once

#include "product/ForgeTaskButtonId.h"
#include "product/KilnGeometry.h"
#include "product/KilnParameterRange.h"
#include "product/KilnParameterTable.h"
#include "core/types/LYRChecked.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/** One area of the editor drawn by a sketch: the four method indicators
    (keys 0 to 3) and the sidebar with the goniometer (key 4). */
struct KilnSketchInfo
{
    int32_t id = 0;                ///< equals its key in KilnPluginInfo::sketchInfos
    LYRChecked<int32_t> parameter; ///< the parameter the area's meter follows (none for the sidebar)
    const char* name = "";         ///< shown by the context menu of a sketch control
    const char* identifier = "";
    const char* manualAnchor = ""; ///< appended after "#" to the manual address
    KilnRectF bounds;              ///< editor pixels
    bool layerFlag = false;        ///< copied into every drawing layer: the layers draw only while metering
    KilnColourRGB colourLight;
    KilnColourRGB colourDark;
    bool inAdvancedPane = false; ///< drawn and hit-tested only while the advanced pane is open
    int32_t placement = 0;       ///< 4: shifted with the advanced pane's slide
    std::string extraText;
    std::vector<uint32_t> controlledParameters; ///< parameters the area's sketch controls stand for
    int32_t extraIndex = -1;
    std::map<std::string, std::vector<int32_t>> extraTable;
    LYRChecked<int32_t> shownParameter; ///< the parameter the sketch reports when asked
};

/** Where a task button sits and which strip or toolbar builds it. */
struct KilnTaskButtonInfo
{
    ForgeTaskButtonId id = ForgeTaskButtonId::AdvancedControls; ///< equals its key
    KilnRectF bounds;                                           ///< editor pixels
    uint32_t glyphSize = 0;                                     ///< symbol text size in the task-button strip
    int32_t toolbar = 0;                                        ///< 0 task-button strip, 1 main toolbar, 2 bottom toolbar
};

/** The heads-up row of multi-state parameter buttons (none in this product). */
struct KilnHUDLayout
{
    struct State
    {
        float plainValue = 0.0f;
        const char* label = nullptr;
    };

    struct Cell
    {
        bool remembersValue = false;
        int32_t parameterIndex = 0;
        KilnRectF bounds;
        std::vector<State> states;
    };

    KilnRectF bounds;
    std::vector<Cell> cells;
};

/** The product's compiled-in information besides the parameter table: range
    and step records, languages, channel counts, sketch areas, editor layout,
    task buttons, focus sequence, codes, names, version, web addresses,
    installed file locations and the default preset.

    There is one instance, built while the plug-in loads (or on first use) and
    never written afterwards; every thread reads it without locks.

    @code
    const auto& info = KilnPluginInfo::get();
    auto code = info.productCode;                                 // "RQ4M"
    auto& sidebar = info.sketchInfo (4);
    @endcode
*/
struct KilnPluginInfo
{
    std::array<KilnParameterRange, kilnNumParameters> parameterRanges;
    std::vector<int32_t> languageOrder;               ///< all 13 language ids, in parsing order
    std::map<int32_t, int32_t> channelCountForLayout; ///< channel-layout index -> channel count
    std::map<int32_t, KilnSketchInfo> sketchInfos;    ///< keys 0 to 4
    KilnRectF mainAreaBounds;
    KilnRectF advancedPaneBounds;
    KilnRectF sidebarBounds;
    KilnRectF presetBrowserBounds;
    KilnRectF mainToolbarBounds;
    KilnRectF bottomBarBounds;
    std::map<ForgeTaskButtonId, KilnTaskButtonInfo> taskButtonLayout;
    std::vector<int32_t> focusSequence;    ///< parameter indices in keyboard focus order
    std::vector<int32_t> offeredLanguages; ///< the language menu, in order
    KilnHUDLayout hudLayout;
    std::string productCode;
    std::string productUrl;
    std::string manualUrl;
    std::string copyPasteHelpUrl; ///< the maker's answer on copying and pasting preset URLs
    std::string productName;
    std::string versionString;
    std::string textFontPath;                       ///< typeface of font id 0 and its variations
    std::string variableFontPath;                   ///< typeface of font id 13
    std::string translationsPath;                   ///< optional gzip-compressed JSON texts
    std::string factoryPresetsPath;                 ///< the installed factory preset file
    std::string userPresetsFileName;                ///< the user preset file every product of the maker shares
    std::string makerFolderName;                    ///< the maker's folder in the per-user data folder
    std::vector<std::string> productSlugs;          ///< clipboard texts that offer pasting settings
    std::vector<std::string> alternateDisplayNames; ///< for hosts, longest first
    std::string defaultPresetUuid;                  ///< the preset in force when the plug-in state records none
    std::string productNumber;                      ///< key of the older preset-file layout

    //==============================================================================
    /** The one instance. */
    static const KilnPluginInfo& get();

    /** The sketch area of a key; an absent key throws std::out_of_range
        "map::at:  key not found". */
    const KilnSketchInfo& sketchInfo (int32_t key) const;

    /** The layout of a task button; a button without a place (PrereleaseVersion)
        throws std::out_of_range "map::at:  key not found". */
    const KilnTaskButtonInfo& taskButton (ForgeTaskButtonId id) const;

    /** The channel count of a channel-layout index (-1 to 24); any other index
        throws std::out_of_range "map::at:  key not found". */
    int32_t channelCount (int32_t layoutIndex) const;
};

/** The sketch area of a key: KilnPluginInfo::get().sketchInfo (key). */
const KilnSketchInfo& getSketchAreaInfo (int32_t key);
