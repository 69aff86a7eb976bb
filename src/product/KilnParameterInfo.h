#pragma once

#include "product/KilnDisplayKind.h"
#include "product/KilnGeometry.h"
#include "core/types/LYRChecked.h"

#include <array>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

/** The description of one parameter of the product: index, range, default and
    steps, names and value texts, the colours, geometry and kind of its control,
    the rules by which it disables or hides other controls, and options of the
    plug-in framework.

    The product's 28 records live in `parameterInfoTable` (KilnParameterTable.h)
    and are never written after they are built. Consumers read members directly
    or keep a private copy: copying copies every container deeply and every
    `const char*` by pointer (the texts are static literals, never owned).

    Members are declared in a fixed order.
*/
struct KilnParameterInfo
{
    /** A step in plain units: numerator / denominator (a denominator of 100 means hundredths). */
    struct Step
    {
        int32_t numerator = 1;
        int32_t denominator = 1;

        constexpr float value() const noexcept
        {
            return static_cast<float> (numerator) / static_cast<float> (denominator);
        }

        constexpr bool operator== (const Step&) const = default;
    };

    /** Font and size of a text. `fontSettings` travels with the style into the
        text layout (OpenType feature tag -> value). */
    struct TextStyle
    {
        int32_t fontId = 0;    ///< one of the framework's font ids (0 to 13)
        float fontSize = 0.0f; ///< pixels
        std::map<std::string, int32_t> fontSettings;
    };

    /** A text shown instead of the number when the value lies within 0.01 of `value`. */
    struct ValueLabel
    {
        float value = 0.0f;
        const char* text = "";
    };

    /** A mark of a slider: a mouse-down strictly between `start` and `end`
        (pixels along the drag axis, control coordinates) sets `value`. */
    struct TickMark
    {
        float value = 0.0f;
        float start = 0.0f;
        float end = 0.0f;
    };

    /** A translation of the control, in pixels. */
    struct Offset
    {
        float x = 0.0f;
        float y = 0.0f;
    };

    /** A size in pixels. */
    struct Size
    {
        float width = 0.0f;
        float height = 0.0f;
    };

    /** Key of a layout rule: (input layout index, output layout index); -1 stands for any layout. */
    using LayoutKey = std::pair<int32_t, int32_t>;

    /** What a channel layout does to the parameter: mode `fixed` fixes it to
        `value` and disables it, `fixedAndHidden` also hides its control, other
        modes leave it available. */
    struct LayoutRule
    {
        enum Mode : int32_t
        {
            fixed = 0,
            fixedAndHidden = 2
        };

        int32_t mode = fixed;
        LYRChecked<float> value;
    };

    //==============================================================================
    int32_t index = 0;      ///< 0..27; position in the table and host parameter id ("0".."27")
    int32_t focusOrder = 0; ///< place in keyboard focus traversal (a permutation of 0..27)
    float defaultValue = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool dragHorizontal = true; ///< false: a drag follows vertical movement
    Step normalStep;
    Step fineStep; ///< also the resolution values are snapped to
    Step coarseStep;
    const char* name = "";       ///< display name, host parameter name, tooltip
    const char* identifier = ""; ///< camel-case identifier; the manual's anchor
    std::vector<int32_t> linkedParameters;
    std::vector<int32_t> dspLinkedParameters;
    KilnColourRGB colourLight;
    KilnColourRGB colourDark;
    KilnRectF bounds;         ///< editor pixels
    KilnRectF activeArea;     ///< relative to `bounds`
    KilnRectF hoverMarkFrame; ///< relative to `bounds`
    float cornerRadius = 0.0f;
    std::vector<const char*> shortIds; ///< keys in a parameter URL; the first is written
    int32_t rangePartner = -1;
    int32_t rangeLeader = -1;
    KilnDisplayKind displayKind = KilnDisplayKind::namedValues;
    int32_t controlClass = 0;
    int32_t drawStyle = 0;
    int32_t textAlignment = 0; ///< 0 centred, 1 left, 2 right
    std::vector<TextStyle> textStyles;
    int32_t passiveControl = 0;
    /** The values of `valueKind`. */
    enum ValueKind : int32_t
    {
        continuousKind = 0,
        discreteKind = 1,
        notAutomatableKind = 2
    };
    int32_t valueKind = continuousKind;
    int32_t displayVariant = 0;
    int32_t pane = 0; ///< 0 main controls, 1 master switch layer, 2 and 3 advanced pane, 4 and 5 further layers
    int32_t sketchId = -1;
    float tapScale = 0.0f;
    bool extraDecimalBelowTen = false;
    int32_t controlLength = 0;         ///< slider handle width in pixels
    std::vector<KilnRectF> valueRects; ///< editor pixels, one per value (toggles)
    std::vector<const char*> valueStrings;
    std::map<std::string, std::vector<std::string>> translations;
    std::vector<const char*> nameValueStrings; ///< "<name>: <value text>" per value
    const char* unit = nullptr;
    const char* format = nullptr; ///< printf format of the value
    std::vector<ValueLabel> valueLabels;
    std::vector<std::vector<int32_t>> valueShowsControls;
    std::vector<std::vector<int32_t>> valueHidesControls;
    std::map<float, std::vector<int32_t>> disables; ///< plain value -> parameters disabled at exactly that value
    std::vector<int32_t> disableTargets;
    int32_t enableRule = 0;
    std::vector<int32_t> enableSources;
    std::map<float, std::vector<int32_t>> hidesSketchControls; ///< plain value -> sketch control ids hidden
    std::vector<int32_t> sketchHideTargets;
    std::map<int32_t, std::vector<int32_t>> linkMap;
    int32_t linkSource = 0;
    bool linkEnabled = false;
    std::vector<int32_t> linkTargets;
    int32_t mirrorSource = 0;
    bool mirrorEnabled = false;
    int32_t mirrorSwitch = 0;
    int32_t linkInverted = 0;
    std::vector<float> coarseSnapValues;
    std::vector<TickMark> tickMarks;
    float valueCount = 0.0f; ///< number of distinct values
    std::vector<float> textEntryValues;
    std::vector<std::regex> textEntryPatterns;
    bool inverted = false;
    std::vector<bool> excludedValues; ///< one flag per integer plain value
    int32_t extraLayerIndex = -1;
    bool showsPopupLabels = false;
    std::map<LayoutKey, LayoutRule> layoutRules;
    int32_t versionHint = 0; ///< 0xMMmmpp
    std::map<std::string, Offset> languageOffsets;

    //==============================================================================
    // Options of the framework that no parameter of this product uses; they keep
    // their neutral values in every record.
    int32_t momentary = 0; ///< 1: returns to its default on release, cannot be locked
    bool useAlternativeSize = false;
    Size alternativeSize;                 ///< used instead of the bounds' size when set
    std::vector<KilnRectF> excludedRects; ///< control pixels that do not take the mouse
    bool noAnimation = false;
    std::array<int32_t, 3> controlGroups {};
    std::array<int32_t, 3> forwardingFields {};
    int32_t forwardPreviousValue = 0;
    std::map<uint32_t, std::vector<std::pair<int32_t, int32_t>>> availability; ///< value -> (inputs, outputs)
    float linkFactor = -1.0f;
};
