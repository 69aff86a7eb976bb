#pragma once

#include "gui/controls/base/KilnControl.h"
#include "gui/foundation/text/KilnTextStyle.h"

/** The text styles of a control's value text, built once per control:
    building a style with axis coordinates opens its font again. Colours are
    set per layout on copies, which share the typefaces. */
struct KilnControl::ValueTextStyles
{
    /** The styles of the descriptor row's text styles; throws
        std::out_of_range when the row has none. */
    explicit ValueTextStyles (const KilnParameterInfo& row);

    KilnTextStyle value;  ///< the first text style
    KilnTextStyle label;  ///< the second text style (the first when there is none), for labels
    KilnTextStyle space;  ///< the value's font at a quarter of its size
    KilnTextStyle unit;   ///< font 4 at the value's size (one smaller for font 13)
    bool spaceBeforeUnit; ///< false for font 13
    int unitGlyphTable;   ///< the unitToSymbolText table of the value's font
};
