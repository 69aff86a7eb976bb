/*
 * Supplies the fixed look and placement of the 28 parameter controls and copies it into the
 * parameter records. Two constant tables, one for style and one for geometry, are read by
 * parameter index, while small switch functions supply the value rectangles, slider marks and
 * colours that only some parameters have or many share. One loop then joins these sources for each
 * record. The numbers depend on each other: value rectangles repeat positions from the geometry
 * table in editor pixels, and slider marks follow from the active areas, so moving or resizing a
 * control means updating them too.
 */
#include "product/KilnParameterLayout.h"

// clang-format off
namespace
{
/** Control, layer and value-text placement of one parameter's control. */
struct ControlStyle
{
    // The rows below fill these members by position, so a new or moved member needs the same
    // change in every row; two swapped integer columns would still compile.
    int32_t controlClass;
    int32_t drawStyle;
    int32_t pane;
    int32_t focusOrder;
    bool dragHorizontal;
    int32_t fontId;
    float fontSize;
    int32_t textAlignment;
    int32_t controlLength;
    float cornerRadius;
};

constexpr bool horizontal = true;
constexpr bool vertical = false;

// Rows are found by parameter index alone, and the names at their ends are only comments. The
// fourth column must remain a permutation of 0..27. It follows the screen rather than the index:
// Stereo Width, index 25, has focus place 22 because it sits beside Flip L/R, above Level Pan Law
// at place 23.
constexpr std::array<ControlStyle, kilnNumParameters> styles { {
    { 1, 5, 1, 16, horizontal, 4, 18.0f, 0,  46, 23.0f }, // Master On/Off
    { 0, 0, 0,  0, horizontal, 4, 17.0f, 0,  45,  4.0f }, // Master Pan
    { 7, 7, 0,  1, horizontal, 3, 14.0f, 0,  17,  6.0f }, // Level Pan On/Off
    { 0, 0, 0,  2, vertical,   4, 17.0f, 0,  40,  4.0f }, // Level Pan Amt
    { 1, 4, 0,  3, horizontal, 4, 18.0f, 0,  45,  0.0f }, // Level Pan Flip
    { 2, 0, 0,  4, horizontal, 4, 18.0f, 0,  36,  0.0f }, // Level Pan Mode
    { 7, 7, 0,  5, horizontal, 3, 14.0f, 0,  17,  6.0f }, // Delay Pan On/Off
    { 0, 0, 0,  6, vertical,   4, 17.0f, 0,  40,  4.0f }, // Delay Pan Amt
    { 1, 4, 0,  7, horizontal, 4, 18.0f, 0,  50,  0.0f }, // Delay Pan Flip
    { 2, 0, 0,  8, horizontal, 4, 18.0f, 0,  32,  0.0f }, // Delay Pan Mult
    { 7, 7, 0,  9, horizontal, 3, 14.0f, 0,  17,  6.0f }, // Spectral Pan On/Off
    { 0, 0, 0, 10, vertical,   4, 17.0f, 0,  40,  4.0f }, // Spectral Pan Amt
    { 1, 4, 0, 11, horizontal, 4, 18.0f, 0,  90,  0.0f }, // Spectral Pan Flip
    { 7, 7, 0, 12, horizontal, 3, 14.0f, 0,  17,  6.0f }, // Phase Pan On/Off
    { 0, 0, 0, 13, vertical,   4, 17.0f, 0,  40,  4.0f }, // Phase Pan Amt
    { 1, 4, 0, 14, horizontal, 4, 18.0f, 0,  50,  0.0f }, // Phase Pan Flip
    { 2, 0, 0, 15, horizontal, 4, 18.0f, 0,  32,  0.0f }, // Phase Pan Mult
    { 6, 1, 2, 17, horizontal, 4, 18.0f, 0,  60,  4.0f }, // Left Trim
    { 6, 1, 2, 18, horizontal, 4, 18.0f, 0,  60,  4.0f }, // Right Trim
    { 1, 2, 2, 19, horizontal, 4, 18.0f, 0, 112,  4.0f }, // Left Polarity
    { 1, 2, 2, 20, horizontal, 4, 18.0f, 0, 112,  4.0f }, // Right Polarity
    { 1, 2, 2, 21, horizontal, 4, 18.0f, 0, 112,  4.0f }, // Flip L/R
    { 3, 1, 2, 23, horizontal, 4, 18.0f, 0, 202, 13.0f }, // Level Pan Law
    { 7, 1, 2, 24, horizontal, 0, 15.0f, 0, 100,  2.0f }, // Level Pan Vol Comp
    { 6, 1, 2, 25, horizontal, 4, 18.0f, 0,  51,  4.0f }, // Pan Glide Time
    { 6, 1, 2, 22, horizontal, 4, 18.0f, 0,  42,  4.0f }, // Stereo Width
    { 6, 9, 2, 26, vertical,   5, 18.0f, 2,  38,  0.0f }, // Preprocess Input Gain
    { 6, 9, 2, 27, vertical,   5, 18.0f, 2,  38,  0.0f }, // Postprocess Output Gain
} };

/** Bounds (editor pixels), active area and hover frame (both relative to the bounds). */
struct Geometry
{
    KilnRectF bounds;
    KilnRectF activeArea;
    KilnRectF hoverMarkFrame;
};

// Same row order as the style table. Neighbouring bounds share edges: the four pan columns start
// at x = 0, 97, 195 and 293 and end at 391, the width of Master Pan above them. Changing one width
// therefore shifts its neighbours. Active areas and hover frames are relative, so they move along
// with their bounds.
constexpr std::array<Geometry, kilnNumParameters> geometries { {
    { { 396, 217,  52,  52 }, {  3,    3,  46,  46 }, { 1.5f, 1.5f,  49,    49    } },
    { {   0,   0, 391,  80 }, { 45,    0, 301,  80 }, { 1.5f, 2,    388,    76    } },
    { {   0,  80,  97,  36 }, { 78,    1,  17,  34 }, { 1.5f, 2,     93.5f, 32    } },
    { {   0, 116,  97, 198 }, {  0,   18,  97, 162 }, { 1.5f, 2,     93.5f, 194   } },
    { {   0, 314,  53,  36 }, {  4,    4,  45,  28 }, { 1.5f, 2,     49.5f, 32    } },
    { {  53, 314,  44,  36 }, {  4,    4,  36,  28 }, { 2,    2,     40,    32    } },
    { {  97,  80,  98,  36 }, { 79,    1,  17,  34 }, { 2,    2,     94,    32    } },
    { {  97, 116,  98, 198 }, {  0,   18,  98, 162 }, { 2,    2,     94,    194   } },
    { {  97, 314,  58,  36 }, {  4,    4,  50,  28 }, { 2,    2,     54,    32    } },
    { { 155, 314,  40,  36 }, {  4,    4,  32,  28 }, { 2,    2,     36,    32    } },
    { { 195,  80,  98,  36 }, { 79,    1,  17,  34 }, { 2,    2,     94,    32    } },
    { { 195, 116,  98, 198 }, {  0,   18,  98, 162 }, { 2,    2,     94,    194   } },
    { { 195, 314,  98,  36 }, {  4,    4,  90,  28 }, { 2,    2,     94,    32    } },
    { { 293,  80,  98,  36 }, { 79,    1,  17,  34 }, { 2,    2,     94.5f, 32    } },
    { { 293, 116,  98, 198 }, {  0,   18,  98, 162 }, { 2,    2,     94.5f, 194   } },
    { { 293, 314,  58,  36 }, {  4,    4,  50,  28 }, { 2,    2,     54,    32    } },
    { { 351, 314,  40,  36 }, {  4,    4,  32,  28 }, { 2,    2,     36.5f, 32    } },
    { { 453,  30, 128,  64 }, {  8,   10, 112,  29 }, { 1.5f, 2,    124.5f, 60    } },
    { { 581,  30, 128,  64 }, {  8,   10, 112,  29 }, { 2,    2,    124.5f, 60    } },
    { { 453,  94, 128,  65 }, {  8,   10, 112,  29 }, { 1.5f, 2,    124.5f, 61    } },
    { { 581,  94, 128,  65 }, {  8,   10, 112,  29 }, { 2,    2,    124.5f, 61    } },
    { { 453, 159, 128,  65 }, {  8,   10, 112,  29 }, { 1.5f, 2,    124.5f, 61    } },
    { { 453, 254, 256,  63 }, { 27, 12.5f, 202,  26 }, { 1.5f, 2,    253,    59    } },
    { { 453, 317, 128,  63 }, { 14, 11.5f, 100,  28 }, { 1.5f, 2,    124.5f, 59.5f } },
    { { 581, 317, 128,  63 }, { 12, 12.5f, 104,  26 }, { 2,    2,    124.5f, 59.5f } },
    { { 581, 159, 128,  65 }, {  8,   10, 112,  29 }, { 2,    2,    124.5f, 61    } },
    { { 539, 380,  42,  21 }, {  3,    3,  36,  15 }, { 1.5f, 1.5f,  38.5f, 18    } },
    { { 581, 380,  42,  21 }, {  3,    3,  36,  15 }, { 2,    1.5f,  38.5f, 18    } },
} };

/** One rectangle per value (editor pixels). The on/off switches show a 17 x 17
    square per value, "On" above "Off"; the others repeat one rectangle. */
std::vector<KilnRectF> valueRectsFor (int index)
{
    // Parentheses pick the vector constructor that takes a count and a value, giving that many
    // copies of the rectangle.
    const auto repeated = [] (KilnRectF rect, std::size_t count) { return std::vector<KilnRectF> (count, rect); };
    // Entries are in value order, so the lower square (Off, value 0) comes first. The squares
    // overlap by 4 pixels: On covers y 83.5 to 100.5 and Off 96.5 to 113.5. The x passed in is the
    // left edge of the bounds plus that of the active area, as in 97 + 79 = 176 for Delay Pan.
    const auto switchSquares = [] (float x) {
        return std::vector<KilnRectF> { { x, 96.5f, 17, 17 }, { x, 83.5f, 17, 17 } };
    };

    switch (index)
    {
        // A repeated rectangle is the active area moved into editor pixels: 396 + 3 = 399 and 217
        // + 3 = 220 here. The count is the number of values, so Delay Pan Mult, with plain values
        // 0 to 5, needs six.
        case KilnParam::MasterOnOff: return repeated ({ 399, 220, 46, 46 }, 2);
        case KilnParam::LevelPanOnOff: return switchSquares (78);
        case KilnParam::LevelPanFlip: return repeated ({ 4, 318, 45, 28 }, 2);
        case KilnParam::LevelPanMode: return repeated ({ 57, 318, 36, 28 }, 2);
        case KilnParam::DelayPanOnOff: return switchSquares (176);
        case KilnParam::DelayPanFlip: return repeated ({ 101, 318, 50, 28 }, 2);
        case KilnParam::DelayPanMult: return repeated ({ 159, 318, 32, 28 }, 6);
        case KilnParam::SpectralPanOnOff: return switchSquares (274);
        case KilnParam::SpectralPanFlip: return repeated ({ 199, 318, 90, 28 }, 2);
        case KilnParam::PhasePanOnOff: return switchSquares (372);
        case KilnParam::PhasePanFlip: return repeated ({ 297, 318, 50, 28 }, 2);
        case KilnParam::PhasePanMult: return repeated ({ 355, 318, 32, 28 }, 2);
        case KilnParam::LeftPolarity: return repeated ({ 461, 104, 112, 29 }, 2);
        case KilnParam::RightPolarity: return repeated ({ 589, 104, 112, 29 }, 2);
        case KilnParam::FlipLR: return repeated ({ 461, 169, 112, 29 }, 2);
        case KilnParam::LevelPanLaw: return repeated ({ 480, 266.5f, 202, 26 }, 5);
        // The two values lie side by side, value 0 on the left, with a 6 pixel gap. Together they
        // sit inside the active area, which starts at x = 453 + 14 = 467 and is 100 wide, leaving
        // 4 pixels free at either end.
        case KilnParam::LevelPanVolComp: return { { 471, 331.5f, 43, 22 }, { 520, 331.5f, 43, 22 } };
        // The remaining parameters are sliders and have no rectangles per value.
        default: return {};
    }
}

/** Slider marks in stored order: value at start..end along the drag axis. */
std::vector<KilnParameterInfo::TickMark> tickMarksFor (int index)
{
    switch (index)
    {
        case KilnParam::MasterPan:
            // Each mark reaches 8 pixels to either side of its value's position. The active area
            // starts at x = 45 and is 301 wide, so 0 sits at 45 + 150.5 = 195.5 and its mark runs
            // from 187.5 to 203.5.
            return { { -100, 37, 53 }, { 0, 187.5f, 203.5f }, { 100, 338, 354 },
                     { -50, 112.25f, 128.25f }, { 50, 262.75f, 278.75f } };
        case KilnParam::LevelPanAmt: case KilnParam::DelayPanAmt: case KilnParam::SpectralPanAmt: case KilnParam::PhasePanAmt: // vertical, 100 at the top
            // The same 8 pixel reach, measured downwards: the active area runs from y = 18 to 180,
            // so 25 sits at 180 - 0.25 * 162 = 139.5 and its mark runs from 131.5 to 147.5.
            return { { 0, 172, 188 }, { 100, 10, 26 }, { 50, 91, 107 },
                     { 25, 131.5f, 147.5f }, { 75, 50.5f, 66.5f } };
        default:
            return {};
    }
}

struct Colours
{
    KilnColourRGB light;
    KilnColourRGB dark;
};

/** White for the master switch and the gains; purple for the pan, the
    switches and the amounts; a lighter purple in the dark scheme for the rest. */
Colours coloursFor (int index)
{
    constexpr auto white = KilnColourRGB::fromBytes (255, 255, 255);
    constexpr auto purple = KilnColourRGB::fromBytes (71, 60, 138);

    // Both purple groups share one light-scheme colour and differ only in the dark scheme.
    switch (index)
    {
        case KilnParam::MasterOnOff: case KilnParam::PreprocessInputGain: case KilnParam::PostprocessOutputGain:
            return { white, white };
        case KilnParam::MasterPan: case KilnParam::LevelPanOnOff: case KilnParam::LevelPanAmt: case KilnParam::DelayPanOnOff: case KilnParam::DelayPanAmt: case KilnParam::SpectralPanOnOff: case KilnParam::SpectralPanAmt: case KilnParam::PhasePanOnOff: case KilnParam::PhasePanAmt:
            return { purple, KilnColourRGB::fromBytes (104, 91, 184) };
        default:
            return { purple, KilnColourRGB::fromBytes (137, 126, 199) };
    }
}
} // namespace

void applyParameterLayout (KilnParameterTable::Records& records)
{
    // The index counts as an int because the switch functions take one, and is converted once for
    // the array lookups. Records must already be in index order, since the slot alone decides
    // which parameter a row describes.
    for (int i = 0; i < static_cast<int> (kilnNumParameters); ++i)
    {
        const auto slot = static_cast<std::size_t> (i);
        const auto& style = styles[slot];
        const auto& geometry = geometries[slot];
        const auto colours = coloursFor (i);
        auto& record = records[slot];

        record.controlClass = style.controlClass;
        record.drawStyle = style.drawStyle;
        record.pane = style.pane;
        record.focusOrder = style.focusOrder;
        record.dragHorizontal = style.dragHorizontal;
        // Assigning the whole list leaves exactly one text style per record, whatever it held
        // before.
        record.textStyles = { { style.fontId, style.fontSize, { { "", 0 } } } };
        record.textAlignment = style.textAlignment;
        record.controlLength = style.controlLength;
        record.cornerRadius = style.cornerRadius;
        record.bounds = geometry.bounds;
        record.activeArea = geometry.activeArea;
        record.hoverMarkFrame = geometry.hoverMarkFrame;
        record.valueRects = valueRectsFor (i);
        record.tickMarks = tickMarksFor (i);
        record.colourLight = colours.light;
        record.colourDark = colours.dark;
    }
}
// clang-format on
